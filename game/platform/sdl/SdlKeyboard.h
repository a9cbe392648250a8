#pragma once

#include <vector>

#include "game/platform/KeyboardSource.h"

// The desktop keyboard. The main loop feeds it the window's key events; it keeps the state of
// every key and hands all events of a frame to the next poll, however many there were.
class SdlKeyboard final : public KeyboardSource {
public:
    // One key event of the window in the desktop's numbering. Auto-repeats of a held key are
    // not presses and are dropped, as are keys without a scan code of ours.
    void feed(int sdlScancode, bool down, bool repeat);

    bool acquire() override { return true; }
    void readState(State& state) override { state = state_; }
    bool readEvents(std::vector<KeyEvent>& events) override;

    // The set-1 scan code (extended keys + 128) of a desktop scan code, 0 for none.
    static int scanCodeOfSdl(int sdlScancode);

private:
    State state_{};
    std::vector<KeyEvent> events_;
};
