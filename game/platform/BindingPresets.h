#pragma once

#include <array>

#include "game/platform/InputSystem.h"

// Whole sets of action keys the player can choose from: the key of every action, in action
// order. Crouch (the unnamed action) stays on Right Control in each.
namespace BindingPresets {

using Keys = std::array<int, Action::Count>;

// The game's own default keys, with the weapon changes on Numpad 3 and 2 (they have no default).
inline constexpr Keys kClassic = {
    KeyCode::UpArrow,     KeyCode::DownArrow,    KeyCode::LeftArrow,   KeyCode::RightArrow,
    KeyCode::Numpad0,     KeyCode::Space,        KeyCode::RightAlt,    KeyCode::Numpad0 + 3,
    KeyCode::Numpad0 + 2, KeyCode::RightControl, KeyCode::Numpad0 + 1, KeyCode::Enter,
};

// For a keyboard without a numpad and a mouse: A and D move, W jumps, Space jets, K and L fire
// (the mouse's buttons fire too), Q and E change weapon, the arrows aim. No key the game uses
// for itself (N, X, Y, G, V, U, P, Tab, F5) is among them.
inline constexpr Keys kKeyboardAndMouse = {
    KeyCode::UpArrow, KeyCode::DownArrow,    letterKey('A'), letterKey('D'),
    letterKey('W'),   letterKey('K'),        letterKey('L'), letterKey('E'),
    letterKey('Q'),   KeyCode::RightControl, KeyCode::Space, KeyCode::Enter,
};

}  // namespace BindingPresets
