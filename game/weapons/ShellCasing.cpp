/*
 * Lets a spent case fall, bounce and spin, drawing it from update for as long as it lives.
 * tracePush moves the position and reports the side touched, which decides how velocity and spin
 * change.
 */
#include "game/weapons/ShellCasing.h"

#include <cmath>

#include "game/platform/Random.h"
#include "game/weapons/TracePush.h"
#include "game/weapons/WorldCamera.h"
#include "game/world/GameWorld.h"
#include "game/world/SegmentHit.h"

ShellCasing::ShellCasing(Vec2 position, Vec2 velocity, bool shotgun)
    : shotgun(shotgun), position(position), velocity(velocity), spin(random(0.5f, 1)) {}

void ShellCasing::update(GameWorld& world) {
    const float dt = world.services().frameDelta();
    velocity.y += dt * 0.07f;
    PushOutResult push = tracePush(world, position, velocity, dt, shotgun ? 3.0f : 2.0f);
    if (push.platform != nullptr) {
        if (push.side == kHitTop || push.side == kHitBottom) {
            velocity.y = -velocity.y * random(0.4f, 0.7f);
            velocity.x *= 0.4f;
            // Each floor or ceiling contact keeps between half and all of the spin, so repeated
            // bounces bring it under the 0.05 limit below.
            spin *= random(0.5f, 1);
            if (randomInt() % 2 == 1) spin = -spin;
        } else {
            velocity.x = -velocity.x;
        }
    }
    turn += dt * spin;
    // The turn limit ends a case that touches nothing: at spin 1 it lasts about 500 ticks. A
    // negative spin lowers turn, so such a case ends through the spin test unless a bounce
    // reverses it again.
    if (turn <= 500 && std::fabs(spin) >= 0.05f)
        draw(world);
    else
        kill();
}

void ShellCasing::draw(GameWorld& world) const {
    const EffectSprites& s = world.effectSprites();
    float scale = shotgun ? 0.75f : 1.0f;
    world.camera().drawSprite(shotgun ? s.shotgunShell : s.rifleShell, position.x, position.y, scale, scale,
                              255, turn * 10);
}
