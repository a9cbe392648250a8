#pragma once

#include <cstdint>

// The controls a person holds down in one frame to drive a soldier: one flag for each action
// of the key bindings (Action::AimUp .. Action::DropJetpack, game/platform/InputSystem.h).
// Plain data, so a recording or a message can carry it as it stands.
struct HeldActions {
    std::uint16_t bits = 0;

    // Out-of-range actions are never down and cannot be set.
    bool isDown(int action) const { return action >= 0 && action < 16 && (bits >> action & 1u) != 0; }
    void set(int action, bool down) {
        if (action < 0 || action >= 16) return;
        if (down)
            bits = std::uint16_t(bits | 1u << action);
        else
            bits = std::uint16_t(bits & ~(1u << action));
    }
};
