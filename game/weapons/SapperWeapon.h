#pragma once

#include "game/weapons/Weapon.h"

// The sapper: a beam that, while fire is held, drains a round a tick and takes half of the
// health the victim shows, so it never quite kills.
class SapperWeapon final : public Weapon {
public:
    void fireHeld(Soldier& soldier, GameWorld& world) override;
    void update(Soldier& soldier, GameWorld& world) override;
    int kind() const override { return WeaponKind::kSapper; }

    void load(const WeaponDef& def, MatchServices& services) override;
    float drainTimer = 1;
    int fireSound = -1;
    // Ticks since the beam's sound last started: it sounds again every kSoundRepeat while held.
    static constexpr float kSoundRepeat = 40;
    float sinceSound = kSoundRepeat;
};
