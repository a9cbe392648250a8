#pragma once

#include "game/weapons/Weapon.h"

// Charges thrown one a press and set off together: the detonator fires every charge within
// 250 of the soldier, whoever threw it, and makes the soldier its owner.
class C4Weapon final : public Weapon {
public:
    static constexpr float kDetonatorRange = 250;

    void load(const WeaponDef& def, MatchServices& services) override;
    int fireSound = -1;
    void firePressed(Soldier& soldier, GameWorld& world) override;
    void update(Soldier& soldier, GameWorld& world) override;
    void secondaryPressed(Soldier& soldier, GameWorld& world) override;
    int kind() const override { return WeaponKind::kC4; }

    int rateOfFire = 0;
};
