#pragma once

#include "game/weapons/Weapon.h"

// The automatic rifle: a stream of bullets while fire is held; with "Cannon" its shells burst
// where they stop.
class M4Weapon final : public Weapon {
public:
    void load(const WeaponDef& def, MatchServices& services) override;
    void fireHeld(Soldier& soldier, GameWorld& world) override;
    void update(Soldier& soldier, GameWorld& world) override;
    int kind() const override { return WeaponKind::kM4; }

    bool cannon = false;
    int fireSound = -1;
    int bulletSprite = 0;
    int rateOfFire = 0;
    float healthDamage = 11;
    float armourDamage = 11;
    float accuracy = 3;
    float range = 0;
};
