#pragma once

#include "game/world/Platform.h"

// Sides of a platform a test can hit.
constexpr int kHitNone = 0;
constexpr int kHitLeft = 1;
constexpr int kHitTop = 2;
constexpr int kHitRight = 3;
constexpr int kHitBottom = 4;

// One segment against one platform. With no hit: side 0, the segment's end point, t = 1 and no
// platform.
struct SegmentHit {
    int side = kHitNone;
    float x = 0;
    float y = 0;
    float t = 1;
    const Platform* platform = nullptr;
};
