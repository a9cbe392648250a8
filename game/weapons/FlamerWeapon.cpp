/*
 * Throws one Flame each time the gate opens while fire is held. The loaded power becomes the
 * flame's burn, and accuracy goes to shotVelocity along with the speed of 3.
 */
#include "game/weapons/FlamerWeapon.h"

#include <cmath>
#include <memory>

#include "game/platform/Random.h"
#include "game/soldier/Soldier.h"
#include "game/weapons/Flame.h"
#include "game/weapons/WeaponDef.h"
#include "game/weapons/WeaponValues.h"
#include "game/world/GameWorld.h"

void FlamerWeapon::load(const WeaponDef& def, MatchServices& services) {
    Weapon::load(def, services);
    rateOfFire = readRateOfFire(def);
    weaponvalues::readFloat(def.value("Power"), power);
    weaponvalues::readFloat(def.value("Accuracy"), accuracy);
}

void FlamerWeapon::fireHeld(Soldier& soldier, GameWorld& world) {
    // Told to the world before the gate is asked, so it hears of the firing on held frames between
    // shots too.
    if (ammo > 0 && muzzleClear(soldier, world)) world.flamerFired(soldier.position());
    if (!gateOpen(soldier, world, rateOfFire)) return;
    spendShot();
    const float theta = fireAngle(soldier);
    Vec2 v = shotVelocity(theta, accuracy, 3);
    v.x += soldier.vx;
    auto flame = std::make_unique<Flame>(soldier.playerIndex, muzzlePoint(soldier), v);
    // Has to come before the move, which leaves flame null.
    flame->burn = power;
    world.addWorldObject(std::move(flame), 0);
}

void FlamerWeapon::update(Soldier&, GameWorld& world) {
    sinceShot += world.services().frameDelta();
}
