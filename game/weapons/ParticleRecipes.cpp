/*
 * Builds the particle bursts by filling a ParticleParams for each sprite with random values and
 * handing the resulting Particle to the world at a given level. Bursts thrown along a shot share
 * thrownOff(), while blasts and smoke set their own values. Smoke and fire skip platform
 * collision; sparks and blood keep it. After creation the particles run on their own, and nothing
 * here keeps hold of them.
 */
#include "game/weapons/ParticleRecipes.h"

#include <memory>

#include "game/platform/Random.h"
#include "game/weapons/Particle.h"
#include "game/world/GameWorld.h"

namespace recipes {

namespace {

// Picks one of three sprites at random. Callers ask again for every drop, so a burst mixes them.
int bloodSprite(GameWorld& world) {
    return world.effectSprites().blood[std::size_t(randomInt() % 3)];
}

// The shape the helmet sparks, the spray and the wound share.
ParticleParams thrownOff(int sprite, Vec2 at, Vec2 d, Vec2 speeds, Vec2 jitter, float spin, float scale) {
    ParticleParams p;
    p.sprite = sprite;
    p.size = {5, 5};
    p.bounce = 0.3f;
    p.gravity = random(0.5f, 0.9f);
    float s = random(speeds.x, speeds.y);
    // The thrown speed s goes into x only; y gets a small random share of its own. With d = (0.6,
    // 0.8) and s = 5, x is 3 and y lies between -0.08 and 0.16, so the burst flies mostly sideways
    // whatever the shot's slope.
    p.velocity = {s * d.x, random(-0.1f, 0.2f) * d.y};
    p.position = {at.x + random(-jitter.x, jitter.x), at.y + random(-jitter.y, jitter.y)};
    p.rotation = random(0, 360);
    p.alpha = 255;
    // At 35 per tick a particle is invisible after about 7 ticks; at 20 it needs almost 13, so one
    // with a lifetime of 10 disappears with alpha still near 55.
    p.fade = random(20, 35);
    p.spin = random(-spin, spin);
    p.lifetime = random(10, 15);
    p.scale = scale;
    return p;
}

void add(GameWorld& world, const ParticleParams& p, int level) {
    world.addWorldObject(std::make_unique<Particle>(p), level);
}

}  // namespace

void impactSparks(GameWorld& world, Vec2 at) {
    for (int i = 0; i < 3; ++i) {
        ParticleParams p;
        p.sprite = world.effectSprites().spark;
        p.size = {2, 2};
        // Full bounce and no gravity: a spark keeps its speed and only turns back at a platform.
        p.bounce = 1;
        p.gravity = 0;
        p.velocity = {random(-5, 5), random(-5, 5)};
        p.position = at;
        p.rotation = random(0, 360);
        p.alpha = 255;
        p.fade = random(20, 35);
        p.spin = random(-10, 10);
        p.lifetime = random(10, 15);
        p.scale = 0.6f;
        add(world, p, 1);
    }
}

void helmetSparks(GameWorld& world, Vec2 at, Vec2 d, Vec2 speeds) {
    for (int i = 0; i < 4; ++i)
        add(world, thrownOff(world.effectSprites().spark, at, d, speeds, {1, 1}, 1, 0.7f), 1);
}

void bloodSpray(GameWorld& world, Vec2 at, Vec2 d, Vec2 speeds) {
    for (int i = 0; i < 16; ++i) add(world, thrownOff(bloodSprite(world), at, d, speeds, {1, 1}, 3, 0.6f), 1);
}

void wound(GameWorld& world, Vec2 at, Vec2 d, Vec2 speeds, int count, bool armourHit) {
    for (int i = 0; i < count; ++i) {
        int sprite = armourHit ? world.effectSprites().spark : bloodSprite(world);
        // The start points spread more in height (3) than in width (1), and the spin range is the
        // widest of the thrownOff() bursts.
        add(world, thrownOff(sprite, at, d, speeds, {1, 3}, 12, 0.65f), 1);
    }
}

void blastWound(GameWorld& world, Vec2 at, int count, bool armourHit) {
    for (int i = 0; i < count; ++i) {
        ParticleParams p;
        p.sprite = armourHit ? world.effectSprites().spark : bloodSprite(world);
        p.size = {2, 2};
        p.bounce = 0.3f;
        p.gravity = random(0.5f, 0.9f);
        // There is no shot direction here, so the drops scatter evenly to all sides.
        p.velocity = {random(-1.4f, 1.4f), random(-1.4f, 1.4f)};
        p.position = {at.x + random(-5, 5), at.y + random(-5, 5)};
        p.rotation = random(0, 360);
        p.alpha = 255;
        // The fade is too slow to finish: even 10 per tick over 20 ticks leaves alpha 55, so the
        // drops vanish while still visible.
        p.fade = random(7, 10);
        p.spin = random(-1, 1);
        p.lifetime = random(15, 20);
        p.scale = 0.6f;
        add(world, p, 1);
    }
}

void explosionSmoke(GameWorld& world, Vec2 at, int count, float speed, Vec2 growth) {
    for (int i = 0; i < count; ++i) {
        ParticleParams p;
        // Without collision the particle skips the trace and the push-out, so size and bounce have
        // no effect and smoke passes through platforms.
        p.collides = false;
        p.sprite = world.effectSprites().smoke;
        p.gravity = 0;
        p.velocity = {random(-speed, speed), random(-speed, speed)};
        p.position = {at.x + random(-5, 5), at.y + random(-5, 5)};
        p.rotation = random(-360, 360);
        p.alpha = 150;
        p.fade = random(3, 5);
        p.spin = random(-4, 4);
        p.lifetime = random(40, 60);
        p.scale = 0.2f;
        // Growth adds up over the lifetime: 0.03 per tick for 40 ticks takes the scale from 0.2 to
        // 1.4.
        p.growth = random(growth.x, growth.y);
        add(world, p, 0);
    }
}

void explosionFire(GameWorld& world, Vec2 at, int count, Vec2 growth) {
    for (int i = 0; i < count; ++i) {
        ParticleParams p;
        p.collides = false;
        p.sprite = world.effectSprites().explosion;
        p.gravity = 0;
        p.position = {at.x + random(-2, 2), at.y + random(-2, 2)};
        p.rotation = random(-360, 360);
        p.alpha = 255;
        // At 30 or more per tick the fire is invisible after at most 8.5 ticks, just before its
        // lifetime of 10 ends.
        p.fade = random(30, 35);
        p.spin = random(-4, 4);
        p.lifetime = 10;
        p.scale = 0.1f;
        p.growth = random(growth.x, growth.y);
        add(world, p, 0);
    }
}

void smoke(GameWorld& world, Vec2 at, const Smoke& s, int level) {
    ParticleParams p;
    p.collides = false;
    p.sprite = world.effectSprites().smoke;
    p.gravity = 0;
    p.velocity = s.velocity;
    p.position = at;
    p.rotation = random(0, 360);
    p.alpha = s.alpha;
    // The pairs in Smoke are ranges, x the low end and y the high end. The default alpha of 150
    // with a fade of 3 to 5 is used up in 30 to 50 ticks, before the shortest default lifetime of
    // 60.
    p.fade = random(s.fade.x, s.fade.y);
    p.spin = random(-s.spin, s.spin);
    p.lifetime = random(s.lifetime.x, s.lifetime.y);
    p.scale = s.scale;
    p.growth = random(s.growth.x, s.growth.y);
    add(world, p, level);
}

}  // namespace recipes
