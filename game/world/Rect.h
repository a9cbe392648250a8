#pragma once

// An axis-aligned rectangle in map units: left, top, right, bottom, y growing downwards.
// Platforms may store left > right or top > bottom; nothing here reorders them.
struct Rect {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
};
