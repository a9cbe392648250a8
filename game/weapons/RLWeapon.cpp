#include "game/weapons/RLWeapon.h"

#include <cmath>
#include <memory>

#include "game/shell/GameApp.h"
#include "game/soldier/Soldier.h"
#include "game/weapons/Rocket.h"
#include "game/weapons/WeaponDef.h"
#include "game/weapons/WeaponValues.h"
#include "game/world/GameWorld.h"

void RLWeapon::load(const WeaponDef& def) {
    Weapon::load(def);
    rateOfFire = readRateOfFire(def);
}

void RLWeapon::fireHeld(Soldier& soldier, GameWorld& world) {
    if (!gateOpen(soldier, world, rateOfFire)) return;
    spendShot();
    soldier.playUpperOnce(kUpperKick);
    const float theta = fireAngle(soldier);
    const float a = float(theta * kDegToRad);
    world.addWorldObject(std::make_unique<Rocket>(soldier.playerIndex, muzzlePoint(soldier),
                                                  Vec2{std::cos(a), std::sin(a)}, theta),
                         0);
}

void RLWeapon::update(Soldier&, GameWorld&) {
    sinceShot += gApp->frameDelta();
}
