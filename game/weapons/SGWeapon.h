/*
 * Keeps the numbers of one shotgun; the secondary trigger is not overridden, so it does nothing.
 */
#pragma once

#include "game/weapons/Weapon.h"

// The shotgun: a spread of pellets a shot.
class SGWeapon final : public Weapon {
public:
    void load(const WeaponDef& def, MatchServices& services) override;
    void fireHeld(Soldier& soldier, GameWorld& world) override;
    void update(Soldier& soldier, GameWorld& world) override;
    int kind() const override { return WeaponKind::kShotgun; }

    // These starting values matter only until load reads the weapon's section of the table.
    float healthDamage = 7.5f;
    float armourDamage = 2.5f;
    float spread = 12;
    int numPellets = 11;
    int fireSound = -1;
    int rateOfFire = 0;
};
