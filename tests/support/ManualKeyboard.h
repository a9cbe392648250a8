/*
 * Keeps two views of the keys in step: a state table that holds until the next change, and a queue
 * of events that readEvents hands over once and then empties.
 */
#pragma once

#include <vector>

#include "game/platform/InputSystem.h"
#include "game/platform/KeyboardSource.h"

// A keyboard the test drives: press and release keys by KeyCode; the next poll reports them.
class ManualKeyboard final : public KeyboardSource {
public:
    bool acquire() override { return true; }
    void readState(State& out) override { out = state; }
    bool readEvents(std::vector<KeyEvent>& out) override {
        out.insert(out.end(), pending.begin(), pending.end());
        pending.clear();
        return true;
    }

    void press(int keyCode) { set(keyCode, true); }
    void release(int keyCode) { set(keyCode, false); }

    State state{};
    std::vector<KeyEvent> pending;

private:
    void set(int keyCode, bool down) {
        int scan = InputSystem::scanCodeOfKeyCode(keyCode);
        // The mask keeps the index within 0 to 255, while the queued event carries the unmasked
        // scan code.
        state[std::size_t(scan & 0xff)] = down ? 0x80 : 0;
        pending.push_back({scan, down});
    }
};
