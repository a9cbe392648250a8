/*
 * Encodes frames into a recording's byte stream. Each frame becomes a flags byte followed by just
 * the parts its flags name; the step and the speed target are left out while they repeat the
 * previous frame's. The encoded frames pile up in frames_, and bytes() puts the header and the
 * frame count in front of a copy, so asking for the bytes doesn't end the recording.
 */
#include "game/replay/RecordingWriter.h"

#include <algorithm>
#include <bit>

#include "game/replay/ByteCursor.h"

namespace {

using namespace bytewrite;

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
    // The flags byte goes out ahead of the body but is known only once the body is built, so the
    // body is put together apart.
    std::string body;
    unsigned flags = 0;
    // The first frame always carries its step and target, so a reader needs no start value.
    if (frameCount_ == 0 || std::bit_cast<std::uint32_t>(frame.step) != std::bit_cast<std::uint32_t>(step_)) {
        flags |= kNewStep;
        f32(body, frame.step);
    }
    // Comparing bits rather than values writes a change from 0 to -0 and leaves out a NaN that
    // repeats.
    if (frameCount_ == 0 ||
        std::bit_cast<std::uint32_t>(frame.speedTarget) != std::bit_cast<std::uint32_t>(speedTarget_)) {
        flags |= kNewSpeedTarget;
        f32(body, frame.speedTarget);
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
    // A network match numbers its people by peer, up to 255.
    const std::size_t limit = header_.network ? 256 : std::size_t(std::max(header_.players, 0));
    const std::size_t persons = std::min(frame.persons.size(), limit);
    // The list never shrinks: a person's encoder lasts from frame to frame, also through frames
    // with fewer people.
    if (persons_.size() < persons) persons_.resize(persons);
    // The count stands before the records and is known only after the loop, so they are gathered
    // here first.
    std::string records;
    std::size_t recorded = 0;
    for (std::size_t person = 0; person < persons; ++person) {
        std::string record;
        if (!persons_[person].encode(frame.persons[person], record)) continue;
        // People without a record are skipped, so each record needs its person's number in front.
        u8(records, unsigned(person));
        records += record;
        ++recorded;
    }
    if (recorded) {
        flags |= kPersonInputs;
        count(body, recorded);
        body += records;
    }
    if (header_.network && !frame.events.empty()) {
        flags |= kEvents;
        const std::size_t n = std::min(frame.events.size(), kMaxEvents);
        count(body, n);
        for (std::size_t i = 0; i < n; ++i) RecordedEventCodec::write(body, frame.events[i]);
    }
    u8(frames_, flags);
    frames_ += body;
    step_ = frame.step;
    speedTarget_ = frame.speedTarget;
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
    // Six switches share one byte: bot chat in a network match gives 2 + 32 = 34.
    u8(out, (h.dynamicEffectsScaling ? 1u : 0u) | (h.botChat ? 2u : 0u) | (h.arcadeMode ? 4u : 0u) |
                (h.consoleOpen ? 8u : 0u) | (h.firstFrameInStartTick ? 16u : 0u) | (h.network ? 32u : 0u));
    shortText(out, h.playerName);
    u8(out, RecordingFormat::kActionCount);
    for (std::uint8_t key : h.keyOfAction) u8(out, key);
    // Only network recordings have this byte; a peer outside 0 to 254 is stored as 255.
    if (h.network) u8(out, h.ownPeer >= 0 && h.ownPeer < 255 ? unsigned(h.ownPeer) : 255u);
    f32(out, h.startSpeed);
    f32(out, h.startSpeedTarget);
    f32(out, h.startStep);
    f32(out, h.startMouseX);
    f32(out, h.startMouseY);
    u32(out, frameCount_);
    return out + frames_;
}
