#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/platform/KeyListener.h"
#include "game/platform/Log.h"
#include "game/replay/RecordingReader.h"
#include "game/shell/NetPeople.h"
#include "game/shell/Preferences.h"

class InputSystem;

// A recorded match that plays back. While it plays, the viewer's own keys only choose the
// speed (1, 2, 4), end the playback (Escape) or reach the console (the console key, and typing
// while it is open); the recorded keys drive the game through an input system of their own.
class MatchPlayback final : public KeyListener {
public:
    // Offers a key press of the viewer to the console (its key, typing while it is open); true
    // when the console took it.
    using ViewerKey = std::function<bool(int keyCode)>;

    MatchPlayback(RecordingReader reader, std::string path, ViewerKey viewerKey);
    ~MatchPlayback() override;

    RecordingReader& reader() { return reader_; }
    const RecordingHeader& header() const { return reader_.header(); }
    const std::string& path() const { return path_; }
    // The input system the recorded keys play through, bound as the recording's player had it.
    // The application swaps it with its own while the playback runs.
    std::unique_ptr<InputSystem>& input() { return input_; }

    // Recorded frames per drawn frame: 1, 2 or 4.
    int speed() const { return speed_; }
    bool stopRequested() const { return stopRequested_; }
    // Whether the recording's console is open: the recorded keys type into it then, and the
    // world ignores the recorded player's held keys.
    bool consoleOpen = false;

    // A network match's people, who drive their soldiers from their records.
    std::unique_ptr<NetPeople> people;

    // What the playback replaced while it runs, given back at its end.
    Preferences savedPreferences;
    std::string savedPlayerName;

    void keyDown(int keyCode, int scanCode) override;
    void keyUp(int, int) override {}

private:
    RecordingReader reader_;
    std::string path_;
    ViewerKey viewerKey_;
    MemoryLog inputLog_;
    std::unique_ptr<InputSystem> input_;
    int speed_ = 1;
    bool stopRequested_ = false;
};
