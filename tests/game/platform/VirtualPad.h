#pragma once

#include "game/platform/PadState.h"

// A game controller on SDL's virtual joystick, plugged in while it lives: tests drive the
// desktop's pad layer with it, no hardware needed. Buttons and axes use the game's numbering.
class VirtualPad final {
public:
    VirtualPad();
    ~VirtualPad();
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    bool attached() const { return stick_ != nullptr; }
    void setButton(int button, bool down);
    // Sticks -32768..32767; triggers the same range, -32768 released (SDL's virtual axes).
    void setAxis(int axis, int value);

private:
    int index_ = -1;
    void* stick_ = nullptr;
};
