#pragma once

#include <string>

#include "game/weapons/Weapon.h"

// A harmless show beam drawn while fire is held; it needs no ammunition and reports itself as
// a pistol.
class BlasterWeapon final : public Weapon {
public:
    void fireHeld(Soldier& soldier, GameWorld& world) override;
    void update(Soldier& soldier, GameWorld& world) override;
    int kind() const override { return WeaponKind::kPlatinum; }

    void load(const WeaponDef& def, MatchServices& services) override;
    bool firing = false;
    // Looped while the beam is held; empty for none.
    std::string fireSound;
};
