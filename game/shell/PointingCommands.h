#pragma once

#include <cstdint>
#include <cstdlib>

#include "game/platform/InputSystem.h"
#include "game/platform/PadReader.h"
#include "game/world/KeyCommand.h"

// What the mouse and the pad give a person's soldier beside its keys, the same for the person
// at this machine and for one across the network.

// The command a pad's press gives the soldier of its person in a match: the cross's or the left
// stick's Down crouches, X fires the second function, the right trigger fires, the shoulders
// change the weapon. KeyCommand::None for the rest.
inline int padPressCommand(int press) {
    switch (press) {
        case PadPress::Down:
            return KeyCommand::Crouch;
        case PadPress::X:
            return KeyCommand::FireSecondary;
        case PadPress::RightTrigger:
            return KeyCommand::FirePrimary;
        case PadPress::LeftShoulder:
            return KeyCommand::PrevWeapon;
        case PadPress::RightShoulder:
            return KeyCommand::NextWeapon;
        default:
            return KeyCommand::None;
    }
}

// The actions held with the pad's: the left mouse button holds FirePrimary, the right
// FireSecondary.
inline std::uint16_t pointingHeldActions(std::uint16_t padHeld, std::uint8_t mouseButtons) {
    std::uint16_t held = padHeld;
    if (mouseButtons & 1) held = std::uint16_t(held | 1u << Action::FirePrimary);
    if (mouseButtons & 2) held = std::uint16_t(held | 1u << Action::FireSecondary);
    return held;
}

// The commands of a frame's mouse, in order: each button pressed since lastButtons fires once
// (the left first), then one weapon change a notch of the wheel. lastButtons becomes this
// frame's buttons.
template <class Run>
void runMouseCommands(std::uint8_t buttons, int wheel, std::uint8_t& lastButtons, Run run) {
    const unsigned pressed = buttons & ~lastButtons;
    lastButtons = buttons;
    if (pressed & 1) run(KeyCommand::FirePrimary);
    if (pressed & 2) run(KeyCommand::FireSecondary);
    for (int n = 0; n < std::abs(wheel); ++n)
        run(wheel > 0 ? KeyCommand::NextWeapon : KeyCommand::PrevWeapon);
}
