/*
 * Turns pad snapshots into held actions, fresh presses and an aim direction. read folds buttons,
 * left stick and triggers into one bit set, finds presses by comparing it with the set of the call
 * before, then takes the held actions from that set or straight from the buttons. Only last_ is
 * carried between calls, so each snapshot should be passed once and in order: the same one read
 * twice gives no presses the second time.
 */
#include "game/platform/PadReader.h"

#include <cmath>

#include "game/platform/InputSystem.h"

namespace {

std::uint16_t bit(int n) {
    return std::uint16_t(1u << n);
}

}  // namespace

std::uint16_t PadReader::pressBits(const PadState& s) {
    const int x = s.axes[PadAxis::LeftX], y = s.axes[PadAxis::LeftY];
    std::uint16_t bits = 0;
    // Stick and cross share one bit per direction, so pushing the stick while the cross is already
    // held that way is no new press.
    if (s.isDown(PadButton::DpadUp) || y <= -kHalf) bits |= bit(PadPress::Up);
    if (s.isDown(PadButton::DpadDown) || y >= kHalf) bits |= bit(PadPress::Down);
    if (s.isDown(PadButton::DpadLeft) || x <= -kHalf) bits |= bit(PadPress::Left);
    if (s.isDown(PadButton::DpadRight) || x >= kHalf) bits |= bit(PadPress::Right);
    const std::pair<int, int> buttons[] = {{PadButton::A, PadPress::A},
                                           {PadButton::B, PadPress::B},
                                           {PadButton::X, PadPress::X},
                                           {PadButton::Y, PadPress::Y},
                                           {PadButton::Start, PadPress::Start},
                                           {PadButton::LeftShoulder, PadPress::LeftShoulder},
                                           {PadButton::RightShoulder, PadPress::RightShoulder}};
    for (auto [button, press] : buttons)
        if (s.isDown(button)) bits |= bit(press);
    if (s.axes[PadAxis::LeftTrigger] >= kHalf) bits |= bit(PadPress::LeftTrigger);
    if (s.axes[PadAxis::RightTrigger] >= kHalf) bits |= bit(PadPress::RightTrigger);
    return bits;
}

PadReading PadReader::read(const PadState& state) {
    PadReading r;
    const std::uint16_t now = pressBits(state);
    // A press is a bit set now but clear last time: with Left held before (4) and Left and A held
    // now (20), only A is reported.
    for (int press = PadPress::Up; press <= PadPress::RightTrigger; ++press)
        if ((now & bit(press)) != 0 && (last_ & bit(press)) == 0) r.presses.push_back(press);
    last_ = now;

    auto hold = [&r](int action, bool on) {
        if (on) r.heldActions = std::uint16_t(r.heldActions | bit(action));
    };
    hold(Action::MoveLeft, (now & bit(PadPress::Left)) != 0);
    hold(Action::MoveRight, (now & bit(PadPress::Right)) != 0);
    hold(Action::Jump, state.isDown(PadButton::A));
    hold(Action::Jet, (now & bit(PadPress::LeftTrigger)) != 0);
    hold(Action::FirePrimary, (now & bit(PadPress::RightTrigger)) != 0);
    hold(Action::FireSecondary, state.isDown(PadButton::X));

    r.aiming = stickAim(state, r.aimX, r.aimY);
    return r;
}

bool PadReader::stickAim(const PadState& state, float& x, float& y) {
    const float ax = float(state.axes[PadAxis::RightX]) / 32768.0f;
    const float ay = float(state.axes[PadAxis::RightY]) / 32768.0f;
    const float deadZone = float(kAimDeadZone) / 32768.0f;
    // Testing the length makes the dead zone round: (6000, 6000) is about 8485 long and aims,
    // though neither axis passes 8192. On false x and y are left untouched.
    if (ax * ax + ay * ay <= deadZone * deadZone) return false;
    x = ax;
    y = ay;
    return true;
}
