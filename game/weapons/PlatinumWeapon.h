#pragma once

#include "game/weapons/Weapon.h"

// The start pistol: single bullets, eight to a clip, reloaded by hand or by itself once empty.
class PlatinumWeapon final : public Weapon {
public:
    static constexpr int kClip = 8;
    // The extra wait after a reload, in ticks.
    static constexpr float kReloadWait = 30;

    PlatinumWeapon() { ammo = kClip; }
    void load(const WeaponDef& def, MatchServices& services) override;
    void fireHeld(Soldier& soldier, GameWorld& world) override;
    void update(Soldier& soldier, GameWorld& world) override;
    // Reload, only when the clip is empty.
    void secondaryPressed(Soldier& soldier, GameWorld& world) override;
    int kind() const override { return WeaponKind::kPlatinum; }

    int fireSound = -1;
    int rateOfFire = 0;
    float healthDamage = 20;
    float armourDamage = 20;
    float accuracy = 4;
};
