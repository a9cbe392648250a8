#pragma once

#include "game/platform/PadReader.h"
#include "game/world/KeyCommand.h"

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
