/*
 * Holds the steps the guns share, from reading the common keys to aiming, gating and paying for a
 * shot. The gate rests on ammo and sinceShot: spendShot lowers the one and zeroes the other, and a
 * derived update has to make sinceShot grow again, because the base update is empty. A derived
 * load calls the base load and then reads its own keys.
 */
#include "game/weapons/Weapon.h"

#include <cmath>
#include <memory>

#include "game/platform/Random.h"
#include "game/soldier/Soldier.h"
#include "game/weapons/ShellCasing.h"
#include "game/weapons/WeaponDef.h"
#include "game/weapons/WeaponDefaults.h"
#include "game/weapons/WeaponValues.h"
#include "game/weapons/WorldCamera.h"
#include "game/world/GameWorld.h"

void Weapon::draw(int facing, float x, float y, float angle, GameWorld& world) {
    float px = facing == 1 ? x - handOffset.x : x + handOffset.x;
    world.camera().drawSprite(sprite, px, y - handOffset.y, 1, 1, 255, angle);
}

void Weapon::load(const WeaponDef& def, MatchServices& services) {
    name = def.displayName();
    sprite = services.spriteId("%s", def.spriteName().c_str());
    sectionName = def.sectionName();
    // Unset "Hand" numbers are 0; "Fire" falls back on what "Hand" gave.
    int a = 0, b = 0;
    weaponvalues::readIntPair(def.value("Hand"), a, b);
    handOffset = {float(a), float(b)};
    weaponvalues::readIntPair(def.value("Fire"), a, b);
    fireOffset = {float(a), float(b)};
    weaponvalues::readInt(def.value("Ammo"), ammo);
    capacity = ammo;
}

float Weapon::fireAngle(const Soldier& soldier) {
    // The two results mirror each other: an aim of 30 gives 210 or 330, whose cosines are -0.87
    // and 0.87 while both sines are -0.5.
    return soldier.facing == 1 ? soldier.aimAngle + 180 : 360 - soldier.aimAngle;
}

Vec2 Weapon::muzzlePoint(const Soldier& soldier) const {
    const float a = soldier.aimAngle;
    // Only the cosine needs the half turn, as the height is the same on both sides. With
    // fireOffset (-20, 3) and aim 0 the muzzle is 20 to the left of the hand for facing 1, 20 to
    // the right otherwise, and 3 added to y in both cases.
    const float a2 = soldier.facing == 1 ? a : a + 180;
    Vec2 hand = soldier.handPoint();
    return {hand.x + fireOffset.x * std::cos(float(a2 * kDegToRad)),
            hand.y + fireOffset.y + fireOffset.x * std::sin(float(a * kDegToRad))};
}

bool Weapon::muzzleClear(const Soldier& soldier, const GameWorld& world) const {
    Vec2 m = muzzlePoint(soldier);
    return !world.pointInPlatform(m.x, m.y);
}

bool Weapon::gateOpen(const Soldier& soldier, const GameWorld& world, int rateOfFire) const {
    // The platform lookup comes last, so it is skipped while the weapon is cooling down or empty.
    return sinceShot > float(rateOfFire) && ammo >= 1 && muzzleClear(soldier, world);
}

void Weapon::spendShot() {
    ammo -= 1;
    sinceShot = 0;
}

bool Weapon::beginShot(Soldier& soldier, const GameWorld& world, int rateOfFire, int fireSound) {
    // Tested before anything changes: a refused call leaves ammo, cooldown and animation alone,
    // and the caller must stop there.
    if (!gateOpen(soldier, world, rateOfFire)) return false;
    world.services().playSoundIdAt(fireSound, false, soldier.position());
    spendShot();
    soldier.playUpperOnce(kUpperKick);
    return true;
}

void Weapon::ejectCasing(const Soldier& soldier, GameWorld& world, float minX, float maxUp,
                         bool shotgunShell) {
    Vec2 eject{random(minX, 0.45f), random(-1, maxUp)};
    // Facing 1 shoots left at aim 0 and keeps the positive x; facing 2 flips it, so the case flies
    // away from the side the shot goes to.
    if (soldier.facing == 2) eject.x = -eject.x;
    world.addWorldObject(std::make_unique<ShellCasing>(soldier.ejectionPoint(), eject, shotgunShell), 2);
}

Vec2 Weapon::shotVelocity(float angle, float spread, float speed) {
    // Separate deviations also change the speed a little: angle 45, speed 300, d1 = -1 and d2 = 1
    // give (215.8, 215.8), a length of about 305.
    float d1 = random(-spread, spread);
    float d2 = random(-spread, spread);
    return {speed * std::cos(float((angle + d1) * kDegToRad)),
            speed * std::sin(float((angle + d2) * kDegToRad))};
}

void Weapon::readPower(const WeaponDef& def, float& health, float& armour) {
    // An entry with no readable number lands here too, and armour then takes whatever health
    // holds.
    if (weaponvalues::readFloatPair(def.value("Power"), health, armour) < 2) armour = health;
}

int Weapon::readRateOfFire(const WeaponDef& def) {
    int rateOfFire = weapondefaults::kRateOfFire;
    weaponvalues::readInt(def.value("ROF"), rateOfFire);
    return rateOfFire;
}
