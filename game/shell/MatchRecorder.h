#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "game/replay/RecordingWriter.h"

class Log;

// Records the match that runs: the events of a frame are collected as they reach the game and
// the frame is closed when the world runs it.
class MatchRecorder final {
public:
    explicit MatchRecorder(RecordingHeader header) : writer_(std::move(header)) { frame_.persons.resize(1); }

    void addKey(int scanCode, bool down);
    void addMouse(int button, bool down, float x, float y);
    // A console line that did not come from the keyboard (--exec).
    void addLine(const std::string& line);
    // Closes the frame the world is about to run: the clock's step, the speed target the clock
    // moved toward and the keys held.
    void endFrame(float step, float speedTarget, const std::array<std::uint8_t, 256>& held);
    // The input of the player at this machine in the frame being collected (its aim, mouse
    // buttons, wheel and pad); its keys come from addKey and endFrame.
    RecordedPerson& player() { return frame_.persons[0]; }
    // A whole frame as it ran, for a network match: its step, its people's events and input.
    void addFrame(const RecordedFrame& frame) { writer_.addFrame(frame); }
    std::uint32_t frameCount() const { return writer_.frameCount(); }
    std::string bytes() const { return writer_.bytes(); }

    // Writes the recording to path, or with an empty path to "Demos/last.vtd" and to
    // "Demos/Demo%d.vtd" with the first free number 0..255 (only the first when all are taken).
    // Says in the log where it went or why it could not. False when a file was not written.
    bool save(const std::string& path, Log& log) const;

private:
    RecordingWriter writer_;
    RecordedFrame frame_;
};
