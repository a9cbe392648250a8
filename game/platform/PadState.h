#pragma once

#include <array>
#include <cstdint>

// The buttons of a game pad, as bits of PadState::buttons (the usual pad's layout: A at the
// bottom of the four face buttons, B right, X left, Y top).
namespace PadButton {
constexpr int A = 0;
constexpr int B = 1;
constexpr int X = 2;
constexpr int Y = 3;
constexpr int Back = 4;
constexpr int Guide = 5;
constexpr int Start = 6;
constexpr int LeftStick = 7;
constexpr int RightStick = 8;
constexpr int LeftShoulder = 9;
constexpr int RightShoulder = 10;
constexpr int DpadUp = 11;
constexpr int DpadDown = 12;
constexpr int DpadLeft = 13;
constexpr int DpadRight = 14;
constexpr int Count = 15;
}  // namespace PadButton

// The axes of a game pad: the sticks from -32768 (left, up) to 32767 (right, down), the
// triggers from 0 (released) to 32767.
namespace PadAxis {
constexpr int LeftX = 0;
constexpr int LeftY = 1;
constexpr int RightX = 2;
constexpr int RightY = 3;
constexpr int LeftTrigger = 4;
constexpr int RightTrigger = 5;
constexpr int Count = 6;
}  // namespace PadAxis

// A game pad as it stands at one moment. Plain data, so a recording can carry it as it is.
struct PadState {
    std::uint16_t buttons = 0;
    std::array<std::int16_t, PadAxis::Count> axes{};

    bool isDown(int button) const { return button >= 0 && button < 16 && (buttons >> button & 1u) != 0; }
    void set(int button, bool down) {
        if (button < 0 || button >= 16) return;
        buttons = std::uint16_t(down ? buttons | 1u << button : buttons & ~(1u << button));
    }
    bool operator==(const PadState&) const = default;
};

// Where the game reads its pad from: the desktop's controllers, or a test's.
class PadSource {
public:
    virtual ~PadSource() = default;
    // The pad as it stands now; all released, sticks centred, when none is plugged in.
    virtual PadState read() = 0;
};
