/*
 * Gathers frames of input with add until take hands them out as one. What is held is overwritten
 * by the newest frame, while key movements, wheel notches and new presses pile up until a take
 * removes them.
 */
#include "game/net/PendingInput.h"

#include <algorithm>

void PendingInput::add(const RecordedPerson& frame) {
    // Must come before input_.mouseButtons is overwritten below: a press is a bit set now but
    // clear before, so 01 followed by 11 latches 10.
    mousePressed_ = std::uint8_t(mousePressed_ | (frame.mouseButtons & ~input_.mouseButtons));
    padPressed_ = std::uint16_t(padPressed_ | (frame.padButtons & ~input_.padButtons));
    input_.held = frame.held;
    for (const RecordedKey& key : frame.keys)
        if (input_.keys.size() < kMaxKeys) input_.keys.push_back(key);
    if (frame.aimAngle) input_.aimAngle = frame.aimAngle;
    input_.mouseButtons = frame.mouseButtons;
    input_.wheel =
        std::clamp(input_.wheel + frame.wheel, -RecordedPerson::kMaxWheel, RecordedPerson::kMaxWheel);
    input_.padButtons = frame.padButtons;
    input_.padAxes = frame.padAxes;
}

RecordedPerson PendingInput::take(std::size_t maxKeys) {
    RecordedPerson out = input_;
    out.mouseButtons = std::uint8_t(out.mouseButtons | mousePressed_);
    out.padButtons = std::uint16_t(out.padButtons | padPressed_);
    // With 70 keys waiting and maxKeys 64, 64 go out and 6 stay at the front.
    const std::size_t n = std::min(maxKeys, input_.keys.size());
    out.keys.assign(input_.keys.begin(), input_.keys.begin() + std::ptrdiff_t(n));
    input_.keys.erase(input_.keys.begin(), input_.keys.begin() + std::ptrdiff_t(n));
    input_.aimAngle.reset();
    input_.wheel = 0;
    mousePressed_ = 0;
    padPressed_ = 0;
    return out;
}
