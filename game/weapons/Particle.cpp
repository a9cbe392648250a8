/*
 * Carries a sprite through its frame: move() applies gravity and platform contact, ageStep()
 * changes its look and tests its lifetime, and draw() shows what is left. All of them work on the
 * one parameter block p, which the creator fills in.
 */
#include "game/weapons/Particle.h"

#include <algorithm>

#include "game/weapons/WorldCamera.h"
#include "game/world/Collision.h"
#include "game/world/GameWorld.h"

void Particle::move(GameWorld& world, bool topAddsBounceVector) {
    const float dt = world.services().frameDelta();
    p.velocity.y += dt * p.gravity * 0.07f;
    Vec2 next{p.position.x + dt * p.velocity.x, p.position.y + dt * p.velocity.y};
    if (!p.collides) {
        p.position = next;
        return;
    }
    // The trace stops a fast particle at the first platform in its way; the box push-out then
    // makes room for its size.
    TraceResult trace = world.traceSegment({p.position.x, p.position.y, next.x, next.y}, kTracePlatforms);
    p.position = {trace.endX, trace.endY};
    Rect box{p.position.x - p.size.x / 2, p.position.y - p.size.y / 2, p.position.x + p.size.x / 2,
             p.position.y + p.size.y / 2};
    PushOutResult push = world.pushOutBox(box);
    // The push-out shifts the box, so the position is read back from its centre.
    p.position = {box.left + (box.right - box.left) / 2, box.top + (box.bottom - box.top) / 2};
    if (push.platform == nullptr) return;
    if (push.side == kHitLeft || push.side == kHitRight) {
        p.velocity.x = -p.velocity.x;
    } else if (push.side == kHitTop || push.side == kHitBottom) {
        // With a bounce of 0.3, landing at 2 gives 0.6 upwards, and the sideways speed also drops
        // to 0.3 of its value.
        p.velocity.y = -p.velocity.y * p.bounce;
        p.velocity.x *= p.bounce;
        if (topAddsBounceVector && push.side == kHitTop) p.velocity.y += push.platform->bounceY;
    }
}

bool Particle::ageStep(float dt) {
    p.age += dt;
    p.scale += dt * p.growth;
    // Stopping at 0 keeps the alpha valid for the byte cast in draw(), as a particle can outlive
    // its fade.
    p.alpha = std::max(0.0f, p.alpha - dt * p.fade);
    p.rotation += dt * p.spin;
    return !(p.age > p.lifetime);
}

void Particle::draw(GameWorld& world) const {
    world.camera().drawSprite(p.sprite, p.position.x, p.position.y, p.scale, p.scale,
                              std::uint8_t(int(p.alpha)), p.rotation);
}

void Particle::update(GameWorld& world) {
    move(world, false);
    if (!ageStep(world.services().frameDelta())) {
        kill();
        return;
    }
    draw(world);
}
