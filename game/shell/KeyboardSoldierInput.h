#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

#include "game/world/SoldierInput.h"

class InputSystem;

// The held controls of a keyboard's bound actions, with what the person's mouse and pad hold
// this frame added and the aim they set: the soldier of the person at this machine reads them.
// The keyboard is asked for on every read, so a playback that puts its recorded keyboard in
// place of the player's drives the soldier the same way.
class KeyboardSoldierInput final : public SoldierInput {
public:
    explicit KeyboardSoldierInput(std::function<const InputSystem*()> keyboard)
        : keyboard_(std::move(keyboard)) {}

    // None without a keyboard.
    std::optional<HeldActions> heldActions() const override;
    std::optional<float> aimAngle() const override { return aim_; }
    // What the mouse and the pad give the frame about to run: actions held (bits of the
    // actions) and the aim set by pointing.
    void setPointing(std::uint16_t heldActions, std::optional<float> aim) {
        pointingHeld_ = heldActions;
        aim_ = aim;
    }

private:
    std::function<const InputSystem*()> keyboard_;
    std::uint16_t pointingHeld_ = 0;
    std::optional<float> aim_;
};
