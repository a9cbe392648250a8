#pragma once

#include <cstdint>
#include <vector>

#include "game/platform/PadState.h"

// The movements of a pad that count once, when they happen: a button going down, a stick or
// the pad's cross pushed past half its travel in a direction, a trigger pulled past half.
namespace PadPress {
constexpr int Up = 0;
constexpr int Down = 1;
constexpr int Left = 2;
constexpr int Right = 3;
constexpr int A = 4;
constexpr int B = 5;
constexpr int X = 6;
constexpr int Y = 7;
constexpr int Start = 8;
constexpr int LeftShoulder = 9;
constexpr int RightShoulder = 10;
constexpr int LeftTrigger = 11;
constexpr int RightTrigger = 12;
}  // namespace PadPress

// What a pad says in one frame: the actions it holds (bits of the key bindings' actions), where
// the right stick points when it is pushed, and what it pressed since the frame before.
struct PadReading {
    std::uint16_t heldActions = 0;
    bool aiming = false;
    // The right stick's direction, x to the right and y downwards, each -1..1.
    float aimX = 0, aimY = 0;
    std::vector<int> presses;
};

// Turns successive pad states into readings. Rules:
// - the left stick (past half its travel) or the cross moves left and right; A holds Jump, the
//   left trigger Jet, the right trigger FirePrimary and X FireSecondary;
// - the right stick aims once it is pushed past a quarter of its travel;
// - a press is reported on the frame it starts, each direction of the left stick and the cross
//   counting as one (so holding the stick down presses Down once).
class PadReader final {
public:
    static constexpr int kHalf = 16384;
    static constexpr int kAimDeadZone = 8192;

    PadReading read(const PadState& state);
    // Where the right stick points when it is pushed past the dead zone (x right, y down,
    // each -1..1); false otherwise.
    static bool stickAim(const PadState& state, float& x, float& y);
    // Forgets what was held, so what is held now presses again.
    void reset() { last_ = {}; }

private:
    // The press bits of a state: bit i is PadPress i held.
    static std::uint16_t pressBits(const PadState& state);
    std::uint16_t last_ = 0;
};
