#pragma once

#include "game/weapons/Weapon.h"

// The flame thrower: a flame a shot while fire is held, thrown along with the soldier's own
// speed; the world keeps its sound going while it fires.
class FlamerWeapon final : public Weapon {
public:
    void load(const WeaponDef& def, MatchServices& services) override;
    void fireHeld(Soldier& soldier, GameWorld& world) override;
    void update(Soldier& soldier, GameWorld& world) override;
    int kind() const override { return WeaponKind::kFlamer; }

    int rateOfFire = 0;
    float power = 1.5f;
    float accuracy = 3;
};
