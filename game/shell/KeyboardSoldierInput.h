#pragma once

#include <functional>
#include <optional>
#include <utility>

#include "game/world/SoldierInput.h"

class InputSystem;

// The held controls of a keyboard's bound actions: the soldier of the person at this machine
// reads them. The keyboard is asked for on every read, so a playback that puts its recorded
// keyboard in place of the player's drives the soldier the same way.
class KeyboardSoldierInput final : public SoldierInput {
public:
    explicit KeyboardSoldierInput(std::function<const InputSystem*()> keyboard)
        : keyboard_(std::move(keyboard)) {}

    // None without a keyboard.
    std::optional<HeldActions> heldActions() const override;

private:
    std::function<const InputSystem*()> keyboard_;
};
