#pragma once

#include <algorithm>
#include <cmath>

#include "game/platform/Geometry.h"

// The soldier's aim toward a map point: the angle of the line from its hand to the point,
// measured on the side the point is on, so the facing never decides it (only moving turns a
// soldier round): clamp(atan2(hand.y - target.y, |target.x - hand.x|), -60, 60) in degrees,
// positive upwards. A point on the hand, or one that is no number, gives the level aim 0.
// Every aim, pointed or turned by the aim keys, stays within kAimLimit degrees of level.
inline constexpr float kAimLimit = 60;

inline float aimAngleToward(Vec2 hand, Vec2 target) {
    const float up = hand.y - target.y, across = std::fabs(target.x - hand.x);
    if (!std::isfinite(up) || !std::isfinite(across) || (up == 0 && across == 0)) return 0;
    return std::clamp(std::atan2(up, across) * kRadToDeg, -kAimLimit, kAimLimit);
}
