#pragma once

#include <algorithm>
#include <cmath>

// Which primitives lie wholly outside the logical screen, so a back-end or the world camera
// may leave them out without changing a pixel. A primitive is wholly outside when the box of
// its corners (turned, for a turned quad), grown by half its line width plus one unit, lies
// outside (0, 0)-(width, height). A box with a coordinate that is not a number is never
// outside: such primitives go to the back-end as before.
struct ScreenBox {
    float left = 0, top = 0, right = 0, bottom = 0;
};

// The box of two points.
inline ScreenBox boxOf(float x1, float y1, float x2, float y2) {
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

// The box of the rectangle (x1, y1)-(x2, y2) turned by angle degrees about its centre, as
// drawTexturedQuad turns it.
inline ScreenBox turnedBoxOf(float x1, float y1, float x2, float y2, float angle) {
    if (angle == 0) return boxOf(x1, y1, x2, y2);
    const double theta = double(angle) * 0.017453292519444445;
    const float c = float(std::cos(theta)), s = float(std::sin(theta));
    const float cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
    // Half the turned box's size: the half sides projected on each axis.
    const float hw = std::fabs(x2 - x1) / 2, hh = std::fabs(y2 - y1) / 2;
    const float ex = hw * std::fabs(c) + hh * std::fabs(s), ey = hw * std::fabs(s) + hh * std::fabs(c);
    return {cx - ex, cy - ey, cx + ex, cy + ey};
}

// True when the box, grown by margin + 1 on every side, lies outside (0, 0)-(width, height).
inline bool offScreen(const ScreenBox& box, float width, float height, float margin = 0) {
    const float grow = margin + 1;
    return box.right + grow < 0 || box.bottom + grow < 0 || box.left - grow > width ||
           box.top - grow > height;
}
