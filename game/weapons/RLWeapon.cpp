/*
 * Launches one Rocket for each shot that gateOpen() lets through, then leaves flight and explosion
 * to it. The launcher reads no power values. update() advances sinceShot, which times the next
 * shot.
 */
#include "game/weapons/RLWeapon.h"

#include <cmath>
#include <memory>

#include "game/soldier/Soldier.h"
#include "game/weapons/Rocket.h"
#include "game/weapons/WeaponDef.h"
#include "game/weapons/WeaponValues.h"
#include "game/world/GameWorld.h"

void RLWeapon::load(const WeaponDef& def, MatchServices& services) {
    Weapon::load(def, services);
    rateOfFire = readRateOfFire(def);
    fireSound = services.soundId(def.value("FireSound"));
}

void RLWeapon::fireHeld(Soldier& soldier, GameWorld& world) {
    if (!gateOpen(soldier, world, rateOfFire)) return;
    world.services().playSoundIdAt(fireSound, false, soldier.position());
    spendShot();
    soldier.playUpperOnce(kUpperKick);
    const float theta = fireAngle(soldier);
    // cos and sin need radians, while the rocket also gets theta in degrees for its sprite. An
    // angle of 90 gives the direction (0, 1).
    const float a = float(theta * kDegToRad);
    world.addWorldObject(std::make_unique<Rocket>(soldier.playerIndex, muzzlePoint(soldier),
                                                  Vec2{std::cos(a), std::sin(a)}, theta),
                         0);
}

void RLWeapon::update(Soldier&, GameWorld& world) {
    sinceShot += world.services().frameDelta();
}
