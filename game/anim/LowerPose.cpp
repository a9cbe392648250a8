#include "game/anim/LowerPose.h"

#include <algorithm>

void LowerPose::computeBounds() {
    // Folded from the first point rather than from fixed seeds, so the box stays true for a
    // figure placed anywhere on a map, also left of or above the map origin.
    bounds = {point[0].x, point[0].y, point[0].x, point[0].y};
    for (const Vec2& p : point) {
        bounds.minX = std::min(bounds.minX, p.x);
        bounds.minY = std::min(bounds.minY, p.y);
        bounds.maxX = std::max(bounds.maxX, p.x);
        bounds.maxY = std::max(bounds.maxY, p.y);
    }
}
