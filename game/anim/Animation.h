#pragma once

#include <vector>

#include "game/anim/LowerPose.h"
#include "game/anim/UpperPose.h"

// One keyframe animation of a body half: its keyframes in order and the blend units it gains
// per tick. A new animation has two default poses.
template <class Pose>
struct Animation {
    static constexpr float kDefaultSpeed = 0.008f;

    std::vector<Pose> frames = std::vector<Pose>(2);
    float speed = kDefaultSpeed;
};

using LowerAnimation = Animation<LowerPose>;
using UpperAnimation = Animation<UpperPose>;

// The animation's keyframes become two default poses; its speed stays.
template <class Pose>
void resetFrames(Animation<Pose>& animation) {
    animation.frames.assign(2, Pose{});
}
