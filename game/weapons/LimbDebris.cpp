/*
 * Simulates a rigid line by its midpoint: each frame traces the midpoint to its next place, pushes
 * it out of platforms, bounces it and turns the line about it. Only the midpoint meets platforms,
 * so the ends may overlap them. Leaving the world bounds ends the piece at once, without a draw.
 */
#include "game/weapons/LimbDebris.h"

#include <cmath>

#include "game/platform/Random.h"
#include "game/platform/Renderer.h"
#include "game/weapons/TracePush.h"
#include "game/weapons/WorldCamera.h"
#include "game/world/Collision.h"
#include "game/world/GameWorld.h"
#include "game/world/SegmentHit.h"

LimbDebris::LimbDebris(Vec2 a, Vec2 b, Vec2 velocity)
    : spin(random(-10, 10)), centre{(a.x + b.x) / 2, (a.y + b.y) / 2}, velocity(velocity) {
    // Only one half vector is kept; draw() mirrors it to get the other end, so the length cannot
    // change as the piece turns.
    half = {b.x - centre.x, b.y - centre.y};
}

void LimbDebris::update(GameWorld& world) {
    const float dt = world.services().frameDelta();
    velocity.y += dt * 0.07f * 0.8f;
    Vec2 next{centre.x + dt * velocity.x, centre.y + dt * velocity.y};
    TraceResult trace = world.traceSegment({centre.x, centre.y, next.x, next.y}, kTracePlatforms);
    centre = {trace.endX, trace.endY};
    const Rect& b = world.bounds();
    if (centre.x < b.left || centre.x > b.right || centre.y < b.top || centre.y > b.bottom) {
        kill();
        return;
    }
    PushOutResult push = pushOut(world, centre, 2);
    if (push.platform != nullptr) {
        spin = random(-10, 10);
        // Slow contacts damp the new spin: at a vertical speed of 0.5 it lies within 5 instead of
        // 10 either way.
        if (std::fabs(velocity.y) < 1) spin *= velocity.y;
        // Ends a piece that has almost stopped, and otherwise about one contact in three. There is
        // no return, so the bounce and this frame's draw still follow.
        if ((std::fabs(velocity.y) < 0.1f && std::fabs(velocity.x) < 0.1f) || randomInt() % 3 == 1) kill();
        if (push.side == kHitTop) {
            velocity.y = -velocity.y * random(0.6f, 0.8f) + push.platform->bounceY;
            velocity.x *= random(0.8f, 0.9f);
        } else if (push.side == kHitBottom) {
            velocity.y = 0;
        } else {
            velocity.x = -velocity.x * random(0.7f, 1);
        }
    }
    angle += dt * spin;
    draw(world);
}

void LimbDebris::draw(GameWorld& world) const {
    Vec2 a = rotatePoint(half, angle, centre);
    Vec2 c = rotatePoint({-half.x, -half.y}, angle, centre);
    const Colour black = makeColour(0, 0, 0, 255);
    Renderer& renderer = world.camera().renderer();
    renderer.setLineSmoothing(true);
    world.camera().drawLine(a.x, a.y, c.x, c.y, black, black);
    renderer.setLineSmoothing(false);
}
