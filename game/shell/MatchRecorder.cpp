/*
 * Collects a frame's key, mouse and line events in frame_ and passes the frame to the writer when
 * endFrame closes it. Saving takes its bytes from the writer alone, so events added since the last
 * endFrame are not in the file. Saving changes nothing in the recorder, and recording can go on
 * afterwards.
 */
#include "game/shell/MatchRecorder.h"

#include <filesystem>

#include "common/FileReplace.h"
#include "game/platform/Log.h"

namespace {

constexpr int kMaxNumberedRecordings = 256;

bool writeTo(const std::string& path, const std::string& bytes, Log& log) {
    std::string error;
    if (!replaceFileContents(path, bytes.data(), bytes.size(), &error)) {
        log.printf("Could not write the recording %s: %s.", path.c_str(), error.c_str());
        return false;
    }
    log.printf("Recorded the match to %s.", path.c_str());
    return true;
}

}  // namespace

void MatchRecorder::addKey(int scanCode, bool down) {
    // The code is stored in one byte, where 256 would turn into 0, so codes outside 0..255 are
    // dropped.
    if (scanCode >= 0 && scanCode < 256) player().keys.push_back({std::uint8_t(scanCode), down});
}

void MatchRecorder::addMouse(int button, bool down, float x, float y) {
    // Only where the mouse ends up counts between two button events: moves in a row keep the last.
    if (button == 0 && !frame_.mouse.empty() && frame_.mouse.back().button == 0) {
        frame_.mouse.back().x = x;
        frame_.mouse.back().y = y;
        return;
    }
    // Only the low three bits of the button are kept: 9 is stored as 1.
    frame_.mouse.push_back({button & 7, down, x, y});
}

void MatchRecorder::addLine(const std::string& line) {
    frame_.lines.push_back(line);
}

void MatchRecorder::endFrame(float step, float speedTarget, const std::array<std::uint8_t, 256>& held) {
    frame_.step = step;
    frame_.speedTarget = speedTarget;
    player().held = held;
    writer_.addFrame(frame_);
    // The frame's events and aim go; what is held stays for the next frame.
    player().keys.clear();
    player().aimAngle.reset();
    player().wheel = 0;
    frame_.mouse.clear();
    frame_.lines.clear();
}

bool MatchRecorder::save(const std::string& path, Log& log) const {
    const std::string data = bytes();
    if (!path.empty()) return writeTo(path, data, log);
    // The error code keeps a failure here from throwing; a folder that is still missing shows up
    // as a failed write in the log.
    std::error_code ignored;
    std::filesystem::create_directory("Demos", ignored);
    bool ok = writeTo("Demos/last.vtd", data, log);
    for (int number = 0; number < kMaxNumberedRecordings; ++number) {
        std::string numbered = "Demos/Demo" + std::to_string(number) + ".vtd";
        if (std::filesystem::exists(numbered, ignored)) continue;
        // writeTo stands before ok so that the numbered copy is tried even when last.vtd failed.
        ok = writeTo(numbered, data, log) && ok;
        break;
    }
    return ok;
}
