#pragma once

#include <algorithm>
#include <cmath>

#include "game/platform/Geometry.h"

// How loud a sound is in each ear, 0..1. A sound of the screen (menus, messages) sounds in
// both at full gain.
struct SoundPlacement {
    float left = 1;
    float right = 1;
};

// Where a sound at a map point is heard by a listener at the camera's centre, on a screen of
// 800 x 600 units around it:
// - pan = clamp((x - centre.x) / 400, -1, 1): a sound at the screen's left edge is all left, at
//   its right edge all right; the far ear loses the pan's share, the near one keeps full gain;
// - gain is full on the screen and falls linearly to 0 at 800 units beyond its edge (the
//   distance from the screen's rectangle, so a corner counts its diagonal).
inline SoundPlacement placeSound(Vec2 at, Vec2 centre) {
    constexpr float kHalfWidth = 400, kHalfHeight = 300, kFadeDistance = 800;
    const float dx = at.x - centre.x, dy = at.y - centre.y;
    if (!std::isfinite(dx) || !std::isfinite(dy)) return {0, 0};
    const float pan = std::clamp(dx / kHalfWidth, -1.0f, 1.0f);
    const float outX = std::max(0.0f, std::fabs(dx) - kHalfWidth);
    const float outY = std::max(0.0f, std::fabs(dy) - kHalfHeight);
    const float gain = std::clamp(1 - std::sqrt(outX * outX + outY * outY) / kFadeDistance, 0.0f, 1.0f);
    return {gain * std::min(1.0f, 1 - pan), gain * std::min(1.0f, 1 + pan)};
}
