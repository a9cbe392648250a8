#pragma once

#include <optional>

#include "game/world/HeldActions.h"

// Where the soldier of one person reads the controls held this frame. The world is given one
// for each soldier a person drives (the keyboard of this machine for soldier 0 today); a
// recording played back or a person across a network is one more source of the same kind.
// Soldiers without a source are the bots', which their controllers drive.
class SoldierInput {
public:
    virtual ~SoldierInput() = default;
    // The controls held now; none when the source has nothing to say this frame (no keyboard),
    // and then the soldier goes on as it was, as a test that drives it itself wants.
    virtual std::optional<HeldActions> heldActions() const = 0;
    // The aim angle the person set this frame by pointing (the mouse, a pad's stick), in
    // degrees as the soldier's aim rule gives it; none on frames they did not, when the aim
    // actions turn the aim instead.
    virtual std::optional<float> aimAngle() const { return std::nullopt; }
};
