/*
 * Throws charges and sets them off. firePressed puts one C4Charge into the world for each press
 * the gate lets through. secondaryPressed finds charges again in the world's object list, so the
 * weapon keeps no record of its own.
 */
#include "game/weapons/C4Weapon.h"

#include <cmath>
#include <memory>

#include "game/soldier/Soldier.h"
#include "game/weapons/C4Charge.h"
#include "game/weapons/WeaponDef.h"
#include "game/weapons/WeaponValues.h"
#include "game/world/GameWorld.h"

void C4Weapon::load(const WeaponDef& def, MatchServices& services) {
    Weapon::load(def, services);
    rateOfFire = readRateOfFire(def);
    fireSound = services.soundId(def.value("FireSound"));
}

void C4Weapon::firePressed(Soldier& soldier, GameWorld& world) {
    if (!gateOpen(soldier, world, rateOfFire)) return;
    world.services().playSoundIdAt(fireSound, false, soldier.position());
    spendShot();
    soldier.playUpperOnce(kUpperUse);
    // The cosine and sine of the aim give a throw of speed 1.
    const float a = float(fireAngle(soldier) * kDegToRad);
    world.addWorldObject(
        std::make_unique<C4Charge>(soldier.playerIndex, muzzlePoint(soldier), Vec2{std::cos(a), std::sin(a)}),
        0);
}

void C4Weapon::update(Soldier&, GameWorld& world) {
    sinceShot += world.services().frameDelta();
}

void C4Weapon::secondaryPressed(Soldier& soldier, GameWorld& world) {
    // Exploding charges add objects to the list, so it is walked by index.
    const auto& objects = world.worldObjects();
    // The size is read afresh on each pass, so the walk also covers objects that the blasts
    // append.
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (objects[i]->kind() != WeaponKind::kC4) continue;
        auto* charge = dynamic_cast<C4Charge*>(objects[i].get());
        if (charge == nullptr || charge->dead) continue;
        if (distance(charge->position.x, charge->position.y, soldier.x, soldier.y) < kDetonatorRange) {
            // The owner changes before the blast because detonate hands it on as the one to credit
            // with the kills.
            charge->owner = soldier.playerIndex;
            charge->detonate(world);
        }
    }
}
