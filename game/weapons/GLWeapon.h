#pragma once

#include "game/weapons/Weapon.h"

// The grenade launcher: lobs grenades that bounce and explode after 200 ticks.
class GLWeapon final : public Weapon {
public:
    void load(const WeaponDef& def, MatchServices& services) override;
    void fireHeld(Soldier& soldier, GameWorld& world) override;
    void update(Soldier& soldier, GameWorld& world) override;
    int kind() const override { return WeaponKind::kGrenadeLauncher; }

    int rateOfFire = 0;
};
