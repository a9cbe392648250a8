#pragma once

#include "game/weapons/Weapon.h"

// The scoped rifle: one fast, hard bullet a shot, a laser to aim with and a scope that moves
// the camera to where the laser ends.
class SRWeapon final : public Weapon {
public:
    void load(const WeaponDef& def, MatchServices& services) override;
    void fireHeld(Soldier& soldier, GameWorld& world) override;
    // Counts the cooldown; the current weapon also traces and draws its laser.
    void update(Soldier& soldier, GameWorld& world) override;
    // Scope on or off.
    void secondaryPressed(Soldier& soldier, GameWorld& world) override;
    int kind() const override { return WeaponKind::kScopedRifle; }
    bool isScoped() const override { return scoped; }

    bool scoped = false;
    int fireSound = -1;
    int rateOfFire = 0;
    float healthDamage = 50;
    float armourDamage = 50;
    float accuracy = 1;
};
