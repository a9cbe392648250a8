#pragma once

#include <string>

#include "game/platform/Geometry.h"

class GameWorld;
class Soldier;

// Weapon kinds as a weapon reports them; soldiers, pickups and bots test these numbers.
constexpr int kWeaponPlain = 0;
constexpr int kWeaponPlatinum = 1;
constexpr int kWeaponScopedRifle = 4;

// A weapon a soldier carries: the fields every kind shares and the operations the soldier and
// the world call. The base draws its sprite at the hand and does nothing else; each kind of
// weapon derives from it.
class Weapon {
public:
    virtual ~Weapon() = default;

    // Draws the sprite at the hand point (x, y), moved by handOffset toward the facing side.
    virtual void draw(int facing, float x, float y, float angle, GameWorld& world);
    virtual void firePressed(Soldier&, GameWorld&) {}
    virtual void fireHeld(Soldier&, GameWorld&) {}
    // Runs every frame for every carried weapon, current or not.
    virtual void update(Soldier&, GameWorld&) {}
    virtual void secondaryPressed(Soldier&, GameWorld&) {}
    virtual void secondaryHeld(Soldier&, GameWorld&) {}
    virtual int kind() const { return kWeaponPlain; }
    virtual bool isScoped() const { return false; }

    // End of the scoped rifle's laser; the camera follows it while the scope is on.
    Vec2 spotPoint;
    std::string name;
    int ammo = 0;
    int capacity = 0;
    std::string sectionName;
    Vec2 handOffset;
    Vec2 fireOffset;
    int sprite = 0;
    // Ticks since the last shot; large so that the first shot is never held back.
    float sinceShot = 99999;
};
