/*
 * Keeps a beam going while fire is held: each fireHeld call that gets past the ammo and muzzle
 * test traces ahead, adds a short-lived SapperBeam and hurts the soldier it meets. Ammo and sound
 * run on timers of their own, so beginShot and its rate of fire play no part.
 */
#include "game/weapons/SapperWeapon.h"

#include <cmath>
#include <memory>

#include "game/soldier/Soldier.h"
#include "game/weapons/SapperBeam.h"
#include "game/weapons/WeaponDef.h"
#include "game/world/Collision.h"
#include "game/world/GameWorld.h"

void SapperWeapon::load(const WeaponDef& def, MatchServices& services) {
    Weapon::load(def, services);
    fireSound = services.soundId(def.value("FireSound"));
}

void SapperWeapon::fireHeld(Soldier& soldier, GameWorld& world) {
    if (!(ammo > 0) || !muzzleClear(soldier, world)) return;
    if (sinceSound >= kSoundRepeat) {
        world.services().playSoundIdAt(fireSound, false, soldier.position());
        sinceSound = 0;
    }
    drainTimer -= world.services().frameDelta();
    // The timer restarts at 1 without carrying a remainder, so a call takes at most one round,
    // even after a frame of 3 ticks.
    if (!(drainTimer > 0)) {
        ammo -= 1;
        drainTimer = 1;
    }
    const Vec2 muzzle = muzzlePoint(soldier);
    const float a = float(fireAngle(soldier) * kDegToRad);
    TraceResult trace =
        world.traceSegment({muzzle.x, muzzle.y, muzzle.x + 999 * std::cos(a), muzzle.y + 999 * std::sin(a)},
                           kTracePlatforms | kTraceSoldiers);
    const bool hitSoldier = trace.soldier >= 0;
    auto beam = std::make_unique<SapperBeam>(muzzle, Vec2{trace.endX, trace.endY},
                                             hitSoldier ? makeColour(255, 0, 0) : makeColour(0, 255, 0));
    beam->startAlpha = beam->endAlpha = 100;
    beam->fade = 15;
    world.addWorldObject(std::move(beam), 0);
    if (!hitSoldier) return;
    Soldier& victim = world.soldier(trace.soldier);
    // The damage follows the health shown at the moment: 80 asks for 40, and a later 40 asks for
    // 20.
    victim.damage(world, float(victim.displayedHealth() / 2), soldier.playerIndex, kDeathShot);
}

void SapperWeapon::update(Soldier&, GameWorld& world) {
    // Also counts while fire is released, so after a pause of 40 ticks the next press sounds at
    // once.
    sinceSound += world.services().frameDelta();
    sinceShot += world.services().frameDelta();
}
