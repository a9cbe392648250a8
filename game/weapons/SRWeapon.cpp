/*
 * Fires one bullet a shot and, while the rifle is the soldier's current weapon, traces and draws a
 * laser every update. The shot and the laser both start at muzzlePoint and follow fireAngle, so
 * the beam shows the line around which the bullet deviates. The laser's end is kept in spotPoint
 * for the camera.
 */
#include "game/weapons/SRWeapon.h"

#include <cmath>
#include <memory>

#include "game/platform/Random.h"
#include "game/platform/Renderer.h"
#include "game/soldier/Soldier.h"
#include "game/weapons/Bullet.h"
#include "game/weapons/MuzzleFlash.h"
#include "game/weapons/ParticleRecipes.h"
#include "game/weapons/WeaponDef.h"
#include "game/weapons/WeaponValues.h"
#include "game/weapons/WorldCamera.h"
#include "game/world/Collision.h"
#include "game/world/GameWorld.h"

void SRWeapon::load(const WeaponDef& def, MatchServices& services) {
    Weapon::load(def, services);
    rateOfFire = readRateOfFire(def);
    readPower(def, healthDamage, armourDamage);
    weaponvalues::readFloat(def.value("Accuracy"), accuracy);
    fireSound = services.soundId(def.value("FireSound"));
}

void SRWeapon::fireHeld(Soldier& soldier, GameWorld& world) {
    if (!beginShot(soldier, world, rateOfFire, fireSound)) return;
    const float theta = fireAngle(soldier);
    const Vec2 muzzle = muzzlePoint(soldier);
    ejectCasing(soldier, world, 0.2f, -2, false);
    world.addWorldObject(std::make_unique<MuzzleFlash>(muzzle, theta, 2), 1);
    // At speed 300 and accuracy 1 each axis is turned by up to one degree: with theta 0 and a
    // deviation of 1 the y part is 300 x sin 1, about 5.2.
    auto bullet = std::make_unique<Bullet>(soldier.playerIndex, muzzle, shotVelocity(theta, accuracy, 300));
    bullet->bloodCount = 8;
    bullet->healthDamage = healthDamage;
    bullet->armourDamage = armourDamage;
    bullet->helmetChance = 100;
    world.addWorldObject(std::move(bullet), 0);
    for (int i = 0; i < 3; ++i) {
        recipes::Smoke smoke;
        smoke.velocity = {random(-0.5f, 0.5f), random(-0.5f, -0.25f)};
        recipes::smoke(world, muzzle, smoke, 2);
    }
}

void SRWeapon::update(Soldier& soldier, GameWorld& world) {
    // Counted before the test below, so the cooldown also runs out while another weapon is in
    // hand.
    sinceShot += world.services().frameDelta();
    if (soldier.currentWeaponPtr() != this) return;
    const float theta = fireAngle(soldier);
    const Vec2 muzzle = muzzlePoint(soldier);
    const float a = float(theta * kDegToRad);
    TraceResult trace = world.traceSegment(
        {muzzle.x, muzzle.y, muzzle.x + 90000 * std::cos(a), muzzle.y + 90000 * std::sin(a)},
        kTracePlatforms | kTraceSoldiers);
    // A t of 1 is taken as a trace that met nothing. Its end lies 90000 units away, so the spot
    // falls back on the muzzle instead of drawing the camera out there; the line and the sprite
    // still use the far end.
    spotPoint = trace.t == 1 ? muzzle : Vec2{trace.endX, trace.endY};
    WorldCamera& camera = world.camera();
    Renderer& renderer = camera.renderer();
    renderer.setLineSmoothing(true);
    renderer.setLineWidth(1);
    const Colour red = makeColour(255, 0, 0, 20);
    camera.drawLine(muzzle.x, muzzle.y, trace.endX, trace.endY, red, red);
    // Smoothing is meant for this one line; the renderer is shared, so it is switched off again
    // before anything else is drawn.
    renderer.setLineSmoothing(false);
    renderer.setLineWidth(1);
    camera.drawSprite(world.effectSprites().laserspot, trace.endX, trace.endY, 1, 1, 255, random(0, 360));
}

void SRWeapon::secondaryPressed(Soldier&, GameWorld&) {
    scoped = !scoped;
}
