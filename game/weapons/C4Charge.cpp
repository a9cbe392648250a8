/*
 * Moves a thrown charge until it sticks, then waits for its fuse, a kill or the detonator.
 * tracePush does the moving, and contact zeroes speed, gravity and spin so that the charge stays
 * put. Each of these triggers, like a fall below the map, ends in detonate.
 */
#include "game/weapons/C4Charge.h"

#include "game/platform/Random.h"
#include "game/weapons/Explosion.h"
#include "game/weapons/TracePush.h"
#include "game/weapons/WorldCamera.h"
#include "game/world/GameWorld.h"
#include "game/world/SegmentHit.h"

C4Charge::C4Charge(int owner, Vec2 position, Vec2 velocity)
    : owner(owner), position(position), velocity(velocity), spin(random(0.5f, 1)) {}

void C4Charge::detonate(GameWorld& world) {
    if (dead) return;
    // Set directly, because kill here only raises detonating. Together with the test above it
    // makes a second detonate do nothing.
    dead = true;
    standardExplosion(world, position, owner, kDeathExplosion, position.y > world.bounds().bottom ? 20 : 5);
}

void C4Charge::update(GameWorld& world) {
    if (detonating) {
        detonate(world);
        return;
    }
    const float dt = world.services().frameDelta();
    velocity.y += dt * 0.07f * gravityScale;
    PushOutResult push = tracePush(world, position, velocity, dt, 2);
    if (push.platform != nullptr) {
        gravityScale = 0;
        velocity = {0, 0};
        spin = 0;
        // With spin at 0 the angle for the face it stuck to stays as set here.
        rotation = push.side == kHitLeft ? 270 : push.side == kHitTop ? 0 : push.side == kHitRight ? 90 : 180;
    }
    age += dt;
    rotation += dt * spin * 8;
    if (age <= kFuse && position.y <= world.bounds().bottom) {
        draw(world);
        return;
    }
    detonate(world);
}

void C4Charge::draw(GameWorld& world) const {
    world.camera().drawSprite(world.effectSprites().c4charge, position.x, position.y, 1, 1, 255, rotation);
}
