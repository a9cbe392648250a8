/*
 * Fires single bullets from a clip and refills it through secondaryPressed(), which the player's
 * reload and the empty clip both reach. Firing and reloading share sinceShot: update() counts it
 * up, and a reload sets it below zero to lengthen the wait.
 */
#include "game/weapons/PlatinumWeapon.h"

#include <memory>

#include "game/soldier/Soldier.h"
#include "game/weapons/Bullet.h"
#include "game/weapons/MuzzleFlash.h"
#include "game/weapons/ParticleRecipes.h"
#include "game/weapons/WeaponDef.h"
#include "game/weapons/WeaponValues.h"
#include "game/world/GameWorld.h"

void PlatinumWeapon::load(const WeaponDef& def, MatchServices& services) {
    Weapon::load(def, services);
    rateOfFire = readRateOfFire(def);
    readPower(def, healthDamage, armourDamage);
    weaponvalues::readFloat(def.value("Accuracy"), accuracy);
    fireSound = services.soundId(def.value("FireSound"));
}

void PlatinumWeapon::fireHeld(Soldier& soldier, GameWorld& world) {
    if (!beginShot(soldier, world, rateOfFire, fireSound)) {
        // A refused shot reloads only if the clip is empty and the firing interval has passed, so
        // the last shot gets its normal pause before the reload starts.
        if (sinceShot > float(rateOfFire) && ammo == 0) secondaryPressed(soldier, world);
        return;
    }
    const float theta = fireAngle(soldier);
    const Vec2 muzzle = muzzlePoint(soldier);
    ejectCasing(soldier, world, 0.18f, -1.9f, false);
    recipes::Smoke smoke;
    smoke.alpha = 250;
    smoke.fade = {7, 8};
    smoke.scale = 0.3f;
    recipes::smoke(world, muzzle, smoke, 2);
    world.addWorldObject(std::make_unique<MuzzleFlash>(muzzle, theta, 1), 1);
    auto bullet = std::make_unique<Bullet>(soldier.playerIndex, muzzle, shotVelocity(theta, accuracy, 20));
    bullet->healthDamage = healthDamage;
    bullet->armourDamage = armourDamage;
    bullet->helmetChance = 50;
    world.addWorldObject(std::move(bullet), 0);
}

void PlatinumWeapon::update(Soldier&, GameWorld& world) {
    sinceShot += world.services().frameDelta();
}

void PlatinumWeapon::secondaryPressed(Soldier& soldier, GameWorld& world) {
    if (ammo != 0) return;
    world.services().playSoundAt("PlatRld.wav", false, soldier.position());
    // Counting up from -30, sinceShot needs 40 ticks to pass a rateOfFire of 10.
    sinceShot = -kReloadWait;
    soldier.playUpperOnce(kUpperReloadPlatinum);
    // The clip is full at once; only the negative sinceShot stands for the time the reload takes.
    ammo = kClip;
}
