/*
 * Bounces a grenade about until its fuse runs out. update adds gravity, lets tracePush move the
 * grenade, then answers the side struck: a top face bounces it, an underside stops its rise and a
 * wall turns it back at full speed. Contact alone does not set it off.
 */
#include "game/weapons/Grenade.h"

#include <cmath>

#include "game/platform/Random.h"
#include "game/weapons/Explosion.h"
#include "game/weapons/TracePush.h"
#include "game/weapons/WorldCamera.h"
#include "game/world/GameWorld.h"
#include "game/world/SegmentHit.h"

Grenade::Grenade(int owner, Vec2 position, Vec2 velocity)
    : owner(owner), position(position), velocity(velocity), spin(random(0.5f, 1)) {}

void Grenade::update(GameWorld& world) {
    const float dt = world.services().frameDelta();
    velocity.y += dt * 0.07f;
    PushOutResult push = tracePush(world, position, velocity, dt, 2);
    if (push.platform != nullptr) {
        if (push.side == kHitTop) {
            // Landing at 2 on a platform with a bounceY of 0 sends it up at 1.3, and a sideways
            // speed of 3 becomes 2.4.
            velocity.y = -0.65f * velocity.y + push.platform->bounceY;
            velocity.x *= 0.8f;
            // One slow axis is enough, so a grenade dropped straight down rests at its first
            // landing. Gravity still pulls at it each frame and is cancelled here again.
            if (std::fabs(velocity.y) < 0.2f || std::fabs(velocity.x) < 0.1f) {
                velocity = {0, 0};
                spin = 0;
            } else {
                spin *= random(0.6f, 1.2f);
                if (randomInt() % 2 == 1) spin = -spin;
            }
        } else if (push.side == kHitBottom) {
            velocity.y = 0;
        } else {
            velocity.x = -velocity.x;
        }
    }
    age += dt;
    rotation += dt * spin * 8;
    const bool below = position.y > world.bounds().bottom;
    if (age <= kFuse && !below) {
        draw(world);
        return;
    }
    kill();
    standardExplosion(world, position, owner, kDeathExplosion, below ? 20 : 5);
}

void Grenade::draw(GameWorld& world) const {
    world.camera().drawSprite(world.effectSprites().grenade, position.x, position.y, 1, 1, 255, rotation);
}
