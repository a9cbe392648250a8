/*
 * Deals blast damage to soldiers and gives the standard explosion its sound, shake and particles.
 * standardExplosion puts on the show and then calls splashDamage, which Bullet's cannon burst
 * calls directly with a radius of its own.
 */
#include "game/weapons/Explosion.h"

#include <cmath>

#include "game/weapons/ParticleRecipes.h"
#include "game/world/Collision.h"
#include "game/world/GameWorld.h"

void splashDamage(GameWorld& world, Vec2 centre, int owner, int cause, float radius, bool cannonBurst) {
    for (int i = 0; i < world.soldierCount(); ++i) {
        Soldier& s = world.soldier(i);
        if (!s.alive) continue;
        float d = distance(centre.x, centre.y, s.x, s.y);
        if (!(d < radius)) continue;
        TraceResult sight = world.traceSegment({centre.x, centre.y, s.x, s.y}, kTracePlatforms);
        // A t of 1 means the trace reached the soldier; otherwise a platform shields him.
        if (sight.t != 1) continue;
        bool armourHit = s.armour > 0;
        // Armour takes the blast in place of health: at 50 from the centre of a 150 radius it
        // costs 75 armour or 100 health.
        if (armourHit)
            s.damageArmour(world, cannonBurst ? 10 : (radius - d) * 0.75f);
        else
            s.damage(world, radius - d, owner, cause);
        if (s.alive) {
            recipes::blastWound(world, {sight.endX, sight.endY}, cannonBurst ? 3 : 8, armourHit);
            continue;
        }
        if (cannonBurst) {
            float dx = s.x - centre.x;
            s.gib(world, centre, std::fabs(dx) >= 7, std::fabs(dx) < 7);
        } else {
            s.gib(world, centre, true, true);
        }
        // The loop does not skip the owner, so s may be his own soldier here.
        if (owner >= 0 && owner < world.soldierCount()) world.soldier(owner).creditKill(world, s);
    }
}

void standardExplosion(GameWorld& world, Vec2 centre, int owner, int cause, float shake) {
    world.services().playSoundAt("Explode.wav", false, centre);
    world.addShake(shake);
    recipes::explosionSmoke(world, centre, 5, 1, {0.05f, 0.07f});
    recipes::explosionFire(world, centre, 3, {0.3f, 0.4f});
    splashDamage(world, centre, owner, cause, kBlastRadius, false);
}
