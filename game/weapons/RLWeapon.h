#pragma once

#include "game/weapons/Weapon.h"

// The rocket launcher: rockets that speed up and explode on what they meet.
class RLWeapon final : public Weapon {
public:
    void load(const WeaponDef& def, MatchServices& services) override;
    int fireSound = -1;
    void fireHeld(Soldier& soldier, GameWorld& world) override;
    void update(Soldier& soldier, GameWorld& world) override;
    int kind() const override { return WeaponKind::kRocketLauncher; }

    int rateOfFire = 0;
};
