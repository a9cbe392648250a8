/*
 * Turns one held trigger into a fan of bullets with smoke and flash sprites at the muzzle. The
 * table values are read once in load; after that fireHeld does nothing until beginShot lets the
 * shot through, which also spends the round and restarts the cooldown. The pellets, smoke and
 * flash of a shot share one angle and one muzzle point, and each adds its own scatter to them.
 */
#include "game/weapons/SGWeapon.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "game/platform/Random.h"
#include "game/soldier/Soldier.h"
#include "game/weapons/Bullet.h"
#include "game/weapons/Particle.h"
#include "game/weapons/ParticleRecipes.h"
#include "game/weapons/WeaponDef.h"
#include "game/weapons/WeaponValues.h"
#include "game/world/GameWorld.h"

namespace {

// More pellets than this a shot would only flood the object list.
constexpr int kMaxPellets = 64;

}  // namespace

void SGWeapon::load(const WeaponDef& def, MatchServices& services) {
    Weapon::load(def, services);
    rateOfFire = readRateOfFire(def);
    weaponvalues::readInt(def.value("NumPellets"), numPellets);
    // A count of 500 in the table becomes 64. A negative one becomes 0: the shot then still costs
    // a round and sends out no pellet.
    numPellets = std::clamp(numPellets, 0, kMaxPellets);
    weaponvalues::readFloatPair(def.value("Power"), healthDamage, armourDamage);
    weaponvalues::readFloat(def.value("Spread"), spread);
    fireSound = services.soundId(def.value("FireSound"));
}

void SGWeapon::fireHeld(Soldier& soldier, GameWorld& world) {
    if (!beginShot(soldier, world, rateOfFire, fireSound)) return;
    const float theta = fireAngle(soldier);
    const Vec2 muzzle = muzzlePoint(soldier);
    ejectCasing(soldier, world, 0.18f, -1.9f, true);
    for (int i = 0; i < numPellets; ++i) {
        auto pellet = std::make_unique<Bullet>(soldier.playerIndex, muzzle, Vec2{});
        pellet->lifetime = random(983616, 1000000);
        pellet->healthDamage = healthDamage;
        pellet->armourDamage = armourDamage;
        pellet->helmetChance = 8;
        float d1 = random(-spread, spread), d2 = random(-spread, spread);
        float s1 = random(23, 32), s2 = random(23, 32);
        // Each axis has its own deviation and its own speed, so pellets differ in pace as well as
        // direction. With theta 0, s1 = 30, d1 = 0, s2 = 25 and d2 = 12 the velocity is (30, 5.2).
        pellet->velocity = {s1 * std::cos(float((theta + d1) * kDegToRad)),
                            s2 * std::sin(float((theta + d2) * kDegToRad))};
        world.addWorldObject(std::move(pellet), 0);
    }
    for (int i = 0; i < 5; ++i) {
        float speed = random(0.1f, 1);
        float a = float((theta + random(-2, 2)) * kDegToRad);
        recipes::Smoke smoke;
        smoke.velocity = {speed * std::cos(a), speed * std::sin(a)};
        smoke.alpha = 150;
        smoke.lifetime = {40, 60};
        smoke.scale = 0.3f;
        smoke.growth = {0.02f, 0.03f};
        recipes::smoke(world, {muzzle.x + random(-5, 5), muzzle.y + random(-5, 5)}, smoke, 1);
    }
    for (int i = 0; i < 3; ++i) {
        ParticleParams p;
        p.collides = false;
        p.sprite = world.effectSprites().explosion;
        p.gravity = 0;
        float speed = random(0.1f, 0.3f);
        const float a = float(theta * kDegToRad);
        p.velocity = {speed * std::cos(a), speed * std::sin(a)};
        p.position = {muzzle.x + random(-3, 3), muzzle.y + random(-3, 3)};
        p.rotation = random(0, 360);
        p.alpha = 255;
        p.fade = random(15, 20);
        p.spin = random(-1, 1);
        p.lifetime = 20;
        p.scale = 0.18f;
        p.growth = random(0.03f, 0.07f);
        world.addWorldObject(std::make_unique<Particle>(p), 1);
    }
}

void SGWeapon::update(Soldier&, GameWorld& world) {
    // gateOpen compares this count with rateOfFire. At the default rate of 20 there would be no
    // second shot if it stopped growing.
    sinceShot += world.services().frameDelta();
}
