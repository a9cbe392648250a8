/*
 * Moves one flame, burns the soldiers near it and fades it out. update traces against platforms
 * only, so a flame passes through soldiers, and burnSoldier is called for each living one in
 * reach. Reach, platform clearance and drawn size all follow scale, which grows by 0.05 a tick.
 */
#include "game/weapons/Flame.h"

#include <algorithm>
#include <memory>

#include "game/platform/Random.h"
#include "game/weapons/Particle.h"
#include "game/weapons/TracePush.h"
#include "game/weapons/WorldCamera.h"
#include "game/world/Collision.h"
#include "game/world/GameWorld.h"
#include "game/world/SegmentHit.h"

namespace {

float towardZero(float v, float amount) {
    return v > 0 ? v - amount : v + amount;
}

}  // namespace

Flame::Flame(int owner, Vec2 position, Vec2 velocity)
    : owner(owner),
      position(position),
      velocity(velocity),
      spin(random(-10, 10)),
      rotation(random(0, 360)),
      lifetime(random(50, 60)),
      fade(random(3, 4)) {}

void Flame::burnSoldier(GameWorld& world, Soldier& s, float dt) {
    // Each soldier in reach slows the flame, even when burn is 0: a speed of 3 along an axis is
    // 2.8 after one tick.
    velocity.x = towardZero(velocity.x, 0.2f * dt);
    velocity.y = towardZero(velocity.y, 0.2f * dt);
    if (burn == 0) return;
    // burn only switches the damage on; the rate does not depend on its size. A flame faded to an
    // alpha of 30 or less no longer hurts.
    if (alpha > 30) s.damage(world, 0.2f * dt, owner, kDeathFire);
    smokeTimer -= dt;
    // The timer starts at 0, so the first contact smokes at once, and then again after 5 ticks of
    // burning. Soldiers burning in the same flame share it and run it down faster.
    if (!(smokeTimer > 0)) {
        smokeTimer = 5;
        ParticleParams p;
        p.collides = false;
        p.sprite = world.effectSprites().smoke;
        p.velocity = {random(-1, 1), random(-1, 1)};
        p.gravity = random(-0.1f, 0.1f);
        p.position = {s.x + random(-3, 3), s.y + random(-8, 8)};
        p.alpha = 150;
        p.rotation = random(-360, 360);
        p.fade = random(6.5f, 8.5f);
        p.spin = random(-2, 2);
        p.lifetime = random(80, 100);
        p.scale = 0.4f;
        p.growth = random(0.02f, 0.03f);
        world.addWorldObject(std::make_unique<Particle>(p), 0);
    }
    // update passes in only living soldiers, so one found dead here died in this call and is
    // credited once.
    if (s.alive) return;
    s.gib(world, {0, 0}, false, false);
    if (owner >= 0 && owner < world.soldierCount()) world.soldier(owner).creditKill(world, s);
    for (int i = 0; i < 16; ++i) {
        ParticleParams p;
        p.collides = false;
        p.sprite = world.effectSprites().smoke;
        p.velocity = {random(-0.9f, 0.9f), random(-0.9f, 0.9f)};
        p.gravity = 0;
        p.position = {position.x + random(-4, 4), position.y + random(-4, 4)};
        p.alpha = 200;
        p.rotation = random(-360, 360);
        p.fade = random(2, 3.5f);
        p.spin = random(-2, 2);
        p.lifetime = random(60, 70);
        p.scale = 0.7f;
        p.growth = random(0.01f, 0.025f);
        world.addWorldObject(std::make_unique<Particle>(p), 2);
    }
}

void Flame::update(GameWorld& world) {
    const float dt = world.services().frameDelta();
    TraceResult trace = world.traceSegment(
        {position.x, position.y, position.x + dt * velocity.x, position.y + dt * velocity.y},
        kTracePlatforms);
    position = {trace.endX, trace.endY};
    for (int i = 0; i < world.soldierCount(); ++i) {
        Soldier& s = world.soldier(i);
        // At the starting scale of 0.35 the reach is 5.6; 20 ticks later the scale is 1.35 and the
        // reach 21.6.
        if (s.alive && distance(position.x, position.y, s.x, s.y) < scale * 16) burnSoldier(world, s, dt);
    }
    PushOutResult push = pushOut(world, position, scale * 11.2f);
    if (push.platform != nullptr) {
        if (push.side == kHitTop || push.side == kHitBottom)
            velocity.y = -0.3f * velocity.y;
        else
            velocity.x = -0.3f * velocity.x;
    }
    age += dt;
    rotation += dt * spin;
    if (age > lifetime) {
        kill();
        return;
    }
    alpha = std::max(0.0f, alpha - dt * fade);
    // With the constructor's ranges age ends the flame first: 60 ticks at a fade of 4 still leave
    // an alpha of 15.
    if (alpha == 0) {
        kill();
        return;
    }
    scale += dt * 0.05f;
    draw(world);
}

void Flame::draw(GameWorld& world) const {
    world.camera().drawSprite(world.effectSprites().flame, position.x, position.y, scale, scale,
                              std::uint8_t(int(alpha)), rotation);
}
