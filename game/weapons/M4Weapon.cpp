/*
 * Reads the rifle's values from its definition and turns each shot allowed by beginShot into a
 * casing, a flash, a bullet and a smoke puff. The shot angle and muzzle point are worked out once
 * and shared by these effects. update() adds the frame time to sinceShot, which paces the fire.
 */
#include "game/weapons/M4Weapon.h"

#include <memory>

#include "game/platform/Random.h"
#include "game/soldier/Soldier.h"
#include "game/weapons/Bullet.h"
#include "game/weapons/MuzzleFlash.h"
#include "game/weapons/ParticleRecipes.h"
#include "game/weapons/WeaponDef.h"
#include "game/weapons/WeaponDefaults.h"
#include "game/weapons/WeaponValues.h"
#include "game/world/GameWorld.h"

void M4Weapon::load(const WeaponDef& def, MatchServices& services) {
    Weapon::load(def, services);
    rateOfFire = readRateOfFire(def);
    readPower(def, healthDamage, armourDamage);
    weaponvalues::readFloat(def.value("Accuracy"), accuracy);
    cannon = weaponvalues::readFlag(def.value("Cannon"));
    fireSound = services.soundId(def.value("FireSound"));
    bulletSprite = services.spriteId("%s", def.value("BulletSprite").c_str());
    // The default goes in before the read; the other way round it would overwrite the definition's
    // range.
    range = weapondefaults::kRange;
    weaponvalues::readFloat(def.value("Range"), range);
}

void M4Weapon::fireHeld(Soldier& soldier, GameWorld& world) {
    if (!beginShot(soldier, world, rateOfFire, fireSound)) return;
    const float theta = fireAngle(soldier);
    const Vec2 muzzle = muzzlePoint(soldier);
    ejectCasing(soldier, world, 0.2f, -2, false);
    world.addWorldObject(std::make_unique<MuzzleFlash>(muzzle, theta, 1), 1);
    auto bullet = std::make_unique<Bullet>(soldier.playerIndex, muzzle, shotVelocity(theta, accuracy, 21));
    bullet->healthDamage = healthDamage;
    bullet->armourDamage = armourDamage;
    bullet->helmetChance = 20;
    bullet->cannon = cannon;
    bullet->sprite = bulletSprite;
    bullet->lifetime = range;
    // Facing the other way mirrors the angle: an aim of 30 is drawn at 150.
    bullet->drawAngle = soldier.facing == 1 ? soldier.aimAngle : 180 - soldier.aimAngle;
    // The bullet must be fully set up by here, because the move leaves this pointer empty.
    world.addWorldObject(std::move(bullet), 0);
    recipes::Smoke smoke;
    // Negative y is upwards, so the puff rises with a slight sideways drift.
    smoke.velocity = {random(-0.1f, 0.1f), random(-0.5f, -0.45f)};
    recipes::smoke(world, muzzle, smoke, 2);
}

void M4Weapon::update(Soldier&, GameWorld& world) {
    sinceShot += world.services().frameDelta();
}
