/*
 * Launches a Grenade whenever the gate opens while fire is held; the sound, the spent shot and the
 * kick animation happen only then. update adds the frame time to sinceShot.
 */
#include "game/weapons/GLWeapon.h"

#include <cmath>
#include <memory>

#include "game/soldier/Soldier.h"
#include "game/weapons/Grenade.h"
#include "game/weapons/WeaponDef.h"
#include "game/weapons/WeaponValues.h"
#include "game/world/GameWorld.h"

void GLWeapon::load(const WeaponDef& def, MatchServices& services) {
    Weapon::load(def, services);
    rateOfFire = readRateOfFire(def);
}

void GLWeapon::fireHeld(Soldier& soldier, GameWorld& world) {
    if (!gateOpen(soldier, world, rateOfFire)) return;
    world.services().playSoundAt("GrenFire.wav", false, soldier.position());
    spendShot();
    soldier.playUpperOnce(kUpperKick);
    // The grenade leaves at speed 3: a fireAngle of 0 gives (3, 0), one of 90 gives (0, 3), which
    // is downward.
    const float a = float(fireAngle(soldier) * kDegToRad);
    world.addWorldObject(std::make_unique<Grenade>(soldier.playerIndex, muzzlePoint(soldier),
                                                   Vec2{3 * std::cos(a), 3 * std::sin(a)}),
                         0);
}

void GLWeapon::update(Soldier&, GameWorld& world) {
    sinceShot += world.services().frameDelta();
}
