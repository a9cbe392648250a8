#include "game/anim/LowerPose.h"

#include <algorithm>

void LowerPose::computeBounds() {
    bounds = PoseBounds{};
    for (const Vec2& p : point) {
        bounds.minX = std::min(bounds.minX, p.x);
        bounds.minY = std::min(bounds.minY, p.y);
        bounds.maxX = std::max(bounds.maxX, p.x);
        bounds.maxY = std::max(bounds.maxY, p.y);
    }
}
