/*
 * Simulates a loose helmet one frame at a time: gravity, a traced step that ends outside any
 * platform, the bounce, then ageing, turning and drawing. The bounce uses the face reported by the
 * push-out, and age alone decides the fade and the end.
 */
#include "game/weapons/HelmetDebris.h"

#include <algorithm>
#include <cmath>

#include "game/platform/Random.h"
#include "game/weapons/Explosion.h"
#include "game/weapons/TracePush.h"
#include "game/weapons/WorldCamera.h"
#include "game/world/GameWorld.h"
#include "game/world/SegmentHit.h"

HelmetDebris::HelmetDebris(Vec2 position, Vec2 velocity)
    : position(position), velocity(velocity), spin(random(0.5f, 1)) {}

void HelmetDebris::update(GameWorld& world) {
    const float dt = world.services().frameDelta();
    velocity.y += dt * 0.07f;
    PushOutResult push = tracePush(world, position, velocity, dt, 4);
    if (push.platform != nullptr) {
        if (push.side == kHitTop || push.side == kHitBottom) {
            velocity.y = -velocity.y * random(0.4f, 0.6f);
            velocity.x *= random(0.5f, 0.8f);
            spin *= random(0.8f, 1);
            // Too slow sideways, the helmet stops bouncing and turning. This comes before bounceY
            // is added, so a bouncy platform still throws it up again.
            if (std::fabs(velocity.x) < 0.05f) spin = velocity.y = 0;
            if (push.side == kHitTop) velocity.y += push.platform->bounceY;
        } else {
            velocity.x = -velocity.x;
        }
    }
    age += dt;
    rotation += dt * spin * 10;
    if (age > 400) {
        kill();
        return;
    }
    draw(world);
}

void HelmetDebris::draw(GameWorld& world) const {
    // At 100 ticks past kBlastRadius alpha is 155; the lower limit of 0 keeps the byte cast from
    // receiving a negative number.
    float alpha = age < kBlastRadius ? 255 : std::max(0.0f, 255 - (age - kBlastRadius));
    world.camera().drawSprite(world.effectSprites().helmet, position.x, position.y, 1, 1,
                              std::uint8_t(int(alpha)), rotation);
}
