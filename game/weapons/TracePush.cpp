/*
 * Moves small objects in two steps: a trace first, so that a fast one cannot skip over a thin
 * platform, then a box push that makes room for its size. Both steps change the caller's position
 * in place.
 */
#include "game/weapons/TracePush.h"

#include <cmath>

#include "game/world/Collision.h"
#include "game/world/GameWorld.h"

PushOutResult pushOut(GameWorld& world, Vec2& position, float h) {
    Rect box{position.x - h, position.y - h, position.x + h, position.y + h};
    PushOutResult result = world.pushOutBox(box);
    // The push shifts the box, so its centre becomes the new position.
    position = {box.left + (box.right - box.left) / 2, box.top + (box.bottom - box.top) / 2};
    return result;
}

PushOutResult tracePush(GameWorld& world, Vec2& position, const Vec2& velocity, float dt, float h) {
    Vec2 next{position.x + dt * velocity.x, position.y + dt * velocity.y};
    TraceResult trace = world.traceSegment({position.x, position.y, next.x, next.y}, kTracePlatforms);
    position = {trace.endX, trace.endY};
    return pushOut(world, position, h);
}

Vec2 unitOrZero(Vec2 v) {
    float length = std::sqrt(v.x * v.x + v.y * v.y);
    // The negated test also catches NaN, so no division by zero, NaN or infinity gets through; (3,
    // 4) gives (0.6, 0.8).
    if (!(length > 0) || !std::isfinite(length)) return {0, 0};
    return {v.x / length, v.y / length};
}
