#pragma once

#include <array>

#include "game/anim/Bone.h"
#include "game/platform/Geometry.h"

// One keyframe or blended pose of the upper body (the arms), relative to the shoulder, which
// is hung from the lower body's torso top. Authored facing left.
struct UpperPose {
    static constexpr int kPointCount = 5;
    static constexpr int kShoulder = 0;
    static constexpr int kElbowA = 1;
    static constexpr int kElbowB = 2;
    static constexpr int kHandA = 3;  // the weapon hand
    static constexpr int kHandB = 4;  // the other hand, where cases are ejected
    // Drawing order: both upper arms, both forearms.
    static constexpr std::array<Bone, 4> kBones{{{0, 1}, {0, 2}, {1, 3}, {2, 4}}};

    std::array<Vec2, kPointCount> point{{{0, 0}, {-5, 5}, {5, 5}, {-10, 8}, {3, 8}}};
};
