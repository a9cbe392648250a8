#pragma once

#include <array>

#include "game/anim/Bone.h"
#include "game/anim/PoseBounds.h"
#include "game/platform/Geometry.h"

// One keyframe or blended pose of the lower body (torso and legs), in map units relative to
// the figure's origin, authored facing left.
struct LowerPose {
    static constexpr int kPointCount = 6;
    static constexpr int kTorsoTop = 0;  // the upper body hangs here
    static constexpr int kHip = 1;
    static constexpr int kKneeA = 2;
    static constexpr int kKneeB = 3;
    static constexpr int kFootA = 4;
    static constexpr int kFootB = 5;
    // Drawing order: torso, both thighs, both shins.
    static constexpr std::array<Bone, 5> kBones{{{0, 1}, {1, 2}, {1, 3}, {2, 4}, {3, 5}}};

    // The box of the points at construction; not stored in files and not kept up to date
    // by editing, only by computeBounds.
    PoseBounds bounds;
    std::array<Vec2, kPointCount> point{{{0, -14}, {0, -2}, {-5, 5}, {5, 5}, {-5, 12}, {5, 12}}};

    LowerPose() { computeBounds(); }

    // Rebuilds bounds from the current points.
    void computeBounds();
};

// Point index of a lower pose (0 torso top .. 5 second foot); the upper body hangs at point 0.
inline Vec2 point(const LowerPose& pose, int index) {
    return pose.point[std::size_t(index)];
}
