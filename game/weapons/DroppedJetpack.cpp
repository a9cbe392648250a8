/*
 * Drops a jetpack under gravity and blows it up at first contact. update lets tracePush move it;
 * touching a platform on whichever side, or passing the map's bottom, ends it.
 */
#include "game/weapons/DroppedJetpack.h"

#include "game/platform/Random.h"
#include "game/weapons/Explosion.h"
#include "game/weapons/TracePush.h"
#include "game/weapons/WorldCamera.h"
#include "game/world/GameWorld.h"

DroppedJetpack::DroppedJetpack(int owner, Vec2 position, Vec2 velocity)
    : owner(owner), position(position), velocity(velocity), spin(random(0.5f, 1)) {}

void DroppedJetpack::update(GameWorld& world) {
    const float dt = world.services().frameDelta();
    velocity.y += dt * 0.07f;
    PushOutResult push = tracePush(world, position, velocity, dt, 2);
    // A spin of 0.5 to 1 turns the sprite by 4 to 8 degrees a tick.
    rotation += dt * spin * 8;
    const bool below = position.y > world.bounds().bottom;
    if (push.platform == nullptr && !below) {
        draw(world);
        return;
    }
    kill();
    standardExplosion(world, position, owner, kDeathJetpack, below ? 20 : 10);
}

void DroppedJetpack::draw(GameWorld& world) const {
    world.camera().drawSprite(world.effectSprites().jetpack, position.x, position.y, 1, 1, 255, rotation);
}
