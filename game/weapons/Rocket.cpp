/*
 * Flies a rocket that accelerates, traces each step against platforms and soldiers, and explodes
 * on a hit or when its flight time runs out. Both cases meet in the age test, so there is one
 * explosion path. While it flies it leaves smoke by distance covered and draws a flickering
 * exhaust.
 */
#include "game/weapons/Rocket.h"

#include <memory>

#include "game/platform/Random.h"
#include "game/weapons/Explosion.h"
#include "game/weapons/Particle.h"
#include "game/weapons/ParticleRecipes.h"
#include "game/weapons/TracePush.h"
#include "game/weapons/WorldCamera.h"
#include "game/world/Collision.h"
#include "game/world/GameWorld.h"
#include "game/world/SegmentHit.h"

void Rocket::update(GameWorld& world) {
    const float dt = world.services().frameDelta();
    // Both parts grow by the same factor, so the direction holds while the speed compounds: at one
    // tick per frame it is about 2.65 times as high after 20 ticks.
    velocity.x *= 1 + dt * 0.05f;
    velocity.y *= 1 + dt * 0.05f;
    Segment step{position.x, position.y, position.x + dt * velocity.x, position.y + dt * velocity.y};
    TraceResult trace = world.traceSegment(step, kTracePlatforms | kTraceSoldiers);
    position = {trace.endX, trace.endY};
    if (!trace.hit()) {
        smokeDistance += distance(step.x1, step.y1, step.x2, step.y2);
        // Counting distance, not time, keeps the puffs from crowding while the rocket is slow. A
        // frame adds at most one.
        if (smokeDistance > 10) {
            recipes::Smoke trail;
            trail.fade = {3, 5};
            trail.lifetime = {40, 60};
            trail.scale = 0.3f;
            trail.growth = {0.02f, 0.05f};
            trail.spin = 4;
            recipes::smoke(world, position, trail, 0);
            smokeDistance = 0;
        }
    } else {
        // Steps 0.1 back out of the face that was hit, so that the blast is centred just outside
        // the platform. A soldier hit needs no such step.
        if (trace.platform != nullptr) {
            switch (trace.side) {
                case kHitLeft:
                    position.x -= 0.1f;
                    break;
                case kHitTop:
                    position.y -= 0.1f;
                    break;
                case kHitRight:
                    position.x += 0.1f;
                    break;
                case kHitBottom:
                    position.y += 0.1f;
                    break;
                default:
                    break;
            }
        }
        // Pushes the age past the limit so that the test below sets off the explosion in this same
        // frame.
        age = kFlightTime + 1;
    }
    age += dt;
    const Rect& b = world.bounds();
    // Tested before the explosion, so a rocket that leaves the world vanishes without sound, smoke
    // or damage.
    if (position.x < b.left || position.x > b.right || position.y < b.top || position.y > b.bottom) {
        kill();
        return;
    }
    if (age > kFlightTime) {
        world.services().playSoundAt("Explode.wav", false, position);
        world.addShake(5);
        // position and owner are still read after kill(), so it must not destroy the rocket on the
        // spot.
        kill();
        recipes::explosionSmoke(world, position, 5, 0.5f, {0.03f, 0.04f});
        recipes::explosionFire(world, position, 3, {0.25f, 0.3f});
        splashDamage(world, position, owner, kDeathExplosion, kSplashRadius, false);
        return;
    }
    draw(world);
    // The exhaust flickers, so only a flying rocket draws it.
    const EffectSprites& s = world.effectSprites();
    Vec2 dir = unitOrZero(velocity);
    // The exhaust sits 6 units behind the rocket, against its direction of flight.
    world.camera().drawSprite(s.explosion, position.x - 6 * dir.x, position.y - 6 * dir.y, random(0.4f, 0.6f),
                              random(0.4f, 0.6f), 150, random(0, 360));
}

void Rocket::draw(GameWorld& world) const {
    world.camera().drawSprite(world.effectSprites().rocket, position.x, position.y, 1, 1, 200,
                              rotation + 180);
}
