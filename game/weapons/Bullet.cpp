/*
 * Flies a shot one step a frame and settles what it meets. update traces the step, moves the shot
 * to where the trace ended, then deals with a platform, a soldier, a cannon burst and the end of
 * the lifetime in that order. hitSoldier shares the hit out between helmet, head, armour and
 * health, and calls kill on every path. The burst comes after the direct hit, so a soldier who
 * survives a shell can be hurt by its splash too.
 */
#include "game/weapons/Bullet.h"

#include <memory>

#include "game/platform/Random.h"
#include "game/weapons/Explosion.h"
#include "game/weapons/HeadDebris.h"
#include "game/weapons/HelmetDebris.h"
#include "game/weapons/ParticleRecipes.h"
#include "game/weapons/TracePush.h"
#include "game/weapons/WorldCamera.h"
#include "game/world/Collision.h"
#include "game/world/GameWorld.h"
#include "game/world/SegmentHit.h"

namespace {

// Gives 0 for an owner outside the soldier list, such as the default -1, so the list is not
// indexed with it.
int teamOf(GameWorld& world, int player) {
    return player >= 0 && player < world.soldierCount() ? world.soldier(player).team : 0;
}

}  // namespace

void Bullet::update(GameWorld& world) {
    const float dt = world.services().frameDelta();
    lifetime -= dt;
    const Segment step{position.x, position.y, position.x + dt * velocity.x, position.y + dt * velocity.y};
    // A shot passes through the shooter's team mates and goes on to what lies behind them in
    // the same step: a platform or a soldier of another team.
    const TraceResult trace =
        world.traceSegment(step, kTracePlatforms | kTraceSoldiers, teamOf(world, owner));
    position = {trace.endX, trace.endY};

    if (trace.platform != nullptr) {
        bool sideFace = trace.side == kHitLeft || trace.side == kHitRight;
        // At the default chance of 0 the shot stops here. A ricochet turns only the axis it
        // struck: a velocity of (6, 2) against a side face becomes (-6, 2).
        if (random(0, 100) < ricochetChance) {
            if (sideFace)
                velocity.x = -velocity.x;
            else
                velocity.y = -velocity.y;
        } else {
            recipes::impactSparks(world, position);
            kill();
        }
    }
    const Vec2 dir = unitOrZero(velocity);
    if (trace.soldier >= 0) hitSoldier(world, trace.soldier, trace.bodyPart, dir);
    // Tested before the lifetime, so a shell that runs out in mid-air goes without a burst.
    if (dead && cannon) cannonBurst(world);
    if (lifetime < 0) {
        kill();
        return;
    }
    if (dead) return;
    draw(world);
}

void Bullet::draw(GameWorld& world) const {
    if (sprite != 0) {
        world.camera().drawSprite(sprite, position.x, position.y, 0.5f, 0.5f, 255, drawAngle);
    } else {
        const Vec2 dir = unitOrZero(velocity);
        // The tail reaches 14 units back along the flight and fades to nothing.
        world.camera().drawLine(position.x, position.y, position.x - 14 * dir.x, position.y - 14 * dir.y,
                                makeColour(255, 180, 0, 255), makeColour(200, 200, 0, 0));
    }
}

void Bullet::hitSoldier(GameWorld& world, int targetIndex, int bodyPart, Vec2 dir) {
    Soldier& target = world.soldier(targetIndex);
    bool helmetHit = false;
    bool armourHit = false;
    if (!target.hasHelmet && target.armour == 0) kill();
    if (bodyPart != kBodyPartBody && target.hasHead) {
        if (target.hasHelmet) {
            // A helmet takes the whole hit: neither armour nor health is touched below. The helmet
            // itself comes off only about one time in four at the default chance of 25.
            helmetHit = true;
            recipes::helmetSparks(world, position, dir, debrisSpeed);
            if (random(0, 100) <= helmetChance) {
                world.addWorldObject(std::make_unique<HelmetDebris>(position, Vec2{2 * dir.x, 0}), 0);
                target.hasHelmet = false;
            }
            kill();
        } else {
            // A bare head comes off, and the same hit still goes on to the armour or health below.
            kill();
            recipes::bloodSpray(world, position, dir, debrisSpeed);
            Vec2 at{position.x + random(-1, 1), position.y + random(-1, 1)};
            float s = random(debrisSpeed.x, debrisSpeed.y);
            Vec2 v{s * dir.x, random(-0.1f, 0.2f) * dir.y};
            world.addWorldObject(std::make_unique<HeadDebris>(world, at, v), 0);
            target.knockHeadOff(owner);
        }
    }
    if (target.armour > 0) {
        armourHit = true;
        if (!helmetHit) {
            target.damageArmour(world, armourDamage);
            kill();
        }
    } else {
        kill();
        if (!helmetHit) {
            if (randomInt() % 4 == 2) world.services().playSoundAt("HitMan.wav", false, position);
            target.damage(world, healthDamage, owner, kDeathShot);
        }
    }
    if (!target.alive) {
        target.gib(world, position, false, false);
        // The owner may be -1 or outside the list, so the kill is credited only to a valid index.
        if (owner >= 0 && owner < world.soldierCount()) world.soldier(owner).creditKill(world, target);
    } else if (!helmetHit) {
        recipes::wound(world, position, dir, debrisSpeed, bloodCount, armourHit);
    }
}

void Bullet::cannonBurst(GameWorld& world) {
    const EffectSprites& s = world.effectSprites();
    for (int i = 0; i < 2; ++i) {
        recipes::Smoke puff;
        puff.velocity = {random(-0.3f, 0.3f), random(-0.3f, 0.3f)};
        puff.fade = {5, 8};
        puff.lifetime = {20, 40};
        puff.growth = {0.01f, 0.02f};
        puff.spin = 4;
        recipes::smoke(world, {position.x + random(-2, 2), position.y + random(-2, 2)}, puff, 0);
    }
    for (int i = 0; i < 3; ++i) {
        ParticleParams p;
        p.collides = false;
        p.sprite = s.explosion;
        p.gravity = 0;
        p.position = {position.x + random(-1, 1), position.y + random(-1, 1)};
        p.rotation = random(-360, 360);
        p.fade = random(30, 35);
        p.spin = random(-8, 8);
        p.lifetime = random(5, 10);
        p.scale = 0.1f;
        p.growth = random(0.05f, 0.1f);
        world.addWorldObject(std::make_unique<Particle>(p), 0);
    }
    // With a radius of 40, a soldier 15 away loses 25 health, or a flat 10 armour if he has any.
    splashDamage(world, position, owner, kDeathShot, 40, true);
}
