#pragma once

#include <cmath>

// An axis-aligned rectangle in map units: left, top, right, bottom, y growing downwards.
// Platforms may store left > right or top > bottom; nothing here reorders them.
struct Rect {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
};

// True when box lies inside outer, edges included; never for a NaN edge.
inline bool rectContains(const Rect& outer, const Rect& box) {
    return outer.left <= box.left && box.right <= outer.right && outer.top <= box.top &&
           box.bottom <= outer.bottom;
}

// True when the point lies inside r, edges included.
inline bool rectContainsPoint(const Rect& r, float x, float y) {
    return r.left <= x && x <= r.right && r.top <= y && y <= r.bottom;
}

inline Rect rectMoved(const Rect& r, float dx, float dy) {
    return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

// The smallest rectangle holding both; a NaN edge of one gives way to the other's.
inline Rect rectUnion(const Rect& a, const Rect& b) {
    return {std::fmin(a.left, b.left), std::fmin(a.top, b.top), std::fmax(a.right, b.right),
            std::fmax(a.bottom, b.bottom)};
}
