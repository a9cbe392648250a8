/*
 * Merges the keyboard's bound actions with the mouse and pad bits last given to setPointing into
 * one set of held controls.
 */
#include "game/shell/KeyboardSoldierInput.h"

#include "game/platform/InputSystem.h"

std::optional<HeldActions> KeyboardSoldierInput::heldActions() const {
    const InputSystem* input = keyboard_ ? keyboard_() : nullptr;
    // Without a keyboard the pointing bits are dropped too.
    if (input == nullptr) return std::nullopt;
    HeldActions held;
    for (int action = 0; action < Action::Count; ++action)
        held.set(action, input->isActionDown(action) || (pointingHeld_ >> action & 1u) != 0);
    return held;
}
