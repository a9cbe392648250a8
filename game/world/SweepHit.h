#pragma once

#include "game/world/Platform.h"

// A moving box against one platform: where along the move it touched (t), on which side, and
// the box centre at that moment.
struct SweepHit {
    const Platform* platform = nullptr;
    int side = 0;
    float t = 1;
    float x = 0;
    float y = 0;
};
