#pragma once

#include <array>
#include <cstdint>
#include <vector>

// One key movement: the key's scan code and whether it went down.
struct KeyEvent {
    int scanCode = 0;
    bool down = false;
};

// Where the input system gets the keyboard from: the desktop, a script or nothing. Scan codes
// are the classic PC set-1 codes, extended keys with 128 added (Up arrow 200, Right Control 157).
class KeyboardSource {
public:
    using State = std::array<std::uint8_t, 256>;

    virtual ~KeyboardSource() = default;
    // Takes hold of the keyboard; false when it cannot be used now.
    virtual bool acquire() = 0;
    // Starts a poll: the state of every key by scan code, bit 7 set while the key is down.
    virtual void readState(State& state) = 0;
    // Moves the events since the last poll into events, in order; false when they were lost
    // and the keyboard has to be acquired again.
    virtual bool readEvents(std::vector<KeyEvent>& events) = 0;
};
