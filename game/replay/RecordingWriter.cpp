#include "game/replay/RecordingWriter.h"

#include <bit>

namespace {

void u8(std::string& out, unsigned v) {
    out.push_back(char(std::uint8_t(v)));
}
void u16(std::string& out, unsigned v) {
    u8(out, v & 0xff);
    u8(out, (v >> 8) & 0xff);
}
void u32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) u8(out, (v >> (8 * i)) & 0xff);
}
void u64(std::string& out, std::uint64_t v) {
    u32(out, std::uint32_t(v));
    u32(out, std::uint32_t(v >> 32));
}
void f32(std::string& out, float v) {
    u32(out, std::bit_cast<std::uint32_t>(v));
}
void count(std::string& out, std::size_t v) {
    while (v >= 0x80) {
        u8(out, unsigned(v & 0x7f) | 0x80);
        v >>= 7;
    }
    u8(out, unsigned(v));
}
// Names longer than a length byte holds are cut; no file name or player name is that long.
void shortText(std::string& out, const std::string& text) {
    std::size_t n = text.size() < 255 ? text.size() : 255;
    u8(out, unsigned(n));
    out.append(text, 0, n);
}

}  // namespace

RecordingWriter::RecordingWriter(RecordingHeader header) : header_(std::move(header)) {}

void RecordingWriter::addFrame(const RecordedFrame& frame) {
    using namespace RecordingFormat;
    std::string body;
    std::uint8_t flags = 0;
    // The first frame always carries its step and target, so a reader needs no start value.
    if (frameCount_ == 0 || std::bit_cast<std::uint32_t>(frame.step) != std::bit_cast<std::uint32_t>(step_)) {
        flags |= kNewStep;
        f32(body, frame.step);
    }
    if (frameCount_ == 0 ||
        std::bit_cast<std::uint32_t>(frame.speedTarget) != std::bit_cast<std::uint32_t>(speedTarget_)) {
        flags |= kNewSpeedTarget;
        f32(body, frame.speedTarget);
    }
    std::string changes;
    std::size_t changed = 0;
    for (std::size_t scan = 0; scan < held_.size(); ++scan) {
        if ((frame.held[scan] & 0x80) == (held_[scan] & 0x80)) continue;
        u8(changes, unsigned(scan));
        ++changed;
    }
    if (changed) {
        flags |= kHeldChanges;
        count(body, changed);
        body += changes;
    }
    if (!frame.keys.empty()) {
        flags |= kKeyEvents;
        count(body, frame.keys.size());
        for (const RecordedKey& key : frame.keys) {
            u8(body, key.scanCode);
            u8(body, key.down ? 1 : 0);
        }
    }
    if (!frame.mouse.empty()) {
        flags |= kMouseEvents;
        count(body, frame.mouse.size());
        for (const RecordedMouse& m : frame.mouse) {
            u8(body, unsigned(m.button) & 0xff);
            u8(body, m.down ? 1 : 0);
            f32(body, m.x);
            f32(body, m.y);
        }
    }
    if (!frame.lines.empty()) {
        flags |= kConsoleLines;
        count(body, frame.lines.size());
        for (const std::string& line : frame.lines) {
            std::size_t n = line.size() < kMaxLineLength ? line.size() : kMaxLineLength;
            u16(body, unsigned(n));
            body.append(line, 0, n);
        }
    }
    u8(frames_, flags);
    frames_ += body;
    step_ = frame.step;
    speedTarget_ = frame.speedTarget;
    for (std::size_t scan = 0; scan < held_.size(); ++scan) held_[scan] = frame.held[scan] & 0x80;
    ++frameCount_;
}

std::string RecordingWriter::bytes() const {
    std::string out(RecordingFormat::kMagic, sizeof RecordingFormat::kMagic);
    const RecordingHeader& h = header_;
    u16(out, unsigned(h.version));
    u32(out, h.seed);
    shortText(out, h.mapName);
    u32(out, h.mapSize);
    u64(out, h.mapHash);
    u8(out, unsigned(h.gameType));
    u16(out, unsigned(h.players));
    u32(out, std::uint32_t(h.fragLimit));
    u8(out, unsigned(h.graphicsQuality));
    u8(out, (h.dynamicEffectsScaling ? 1u : 0u) | (h.botChat ? 2u : 0u) | (h.arcadeMode ? 4u : 0u) |
                (h.consoleOpen ? 8u : 0u) | (h.firstFrameInStartTick ? 16u : 0u));
    shortText(out, h.playerName);
    u8(out, RecordingFormat::kActionCount);
    for (std::uint8_t key : h.keyOfAction) u8(out, key);
    f32(out, h.startSpeed);
    f32(out, h.startSpeedTarget);
    f32(out, h.startStep);
    f32(out, h.startMouseX);
    f32(out, h.startMouseY);
    u32(out, frameCount_);
    return out + frames_;
}
