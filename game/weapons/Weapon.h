#pragma once

#include <string>

#include "game/platform/Geometry.h"
#include "game/weapons/WeaponKind.h"

class GameWorld;
class MatchServices;
class Soldier;
class WeaponDef;

// Weapon kinds as a weapon reports them; soldiers, pickups and bots test these numbers.
constexpr int kWeaponPlain = WeaponKind::kPlain;
constexpr int kWeaponPlatinum = WeaponKind::kPlatinum;
constexpr int kWeaponScopedRifle = WeaponKind::kScopedRifle;

// A weapon a soldier carries: the fields every kind shares and the operations the soldier and
// the world call. The base draws its sprite at the hand and does nothing else; each kind of
// weapon derives from it.
class Weapon {
public:
    virtual ~Weapon() = default;

    // Draws the sprite at the hand point (x, y), moved by handOffset toward the facing side.
    virtual void draw(int facing, float x, float y, float angle, GameWorld& world);
    // The part every kind reads: "Name", "Sprite", "Hand", "Fire" (the hand numbers when it
    // is unreadable) and "Ammo", which is also the capacity.
    virtual void load(const WeaponDef& def, MatchServices& services);
    virtual void firePressed(Soldier&, GameWorld&) {}
    virtual void fireHeld(Soldier&, GameWorld&) {}
    // Runs every frame for every carried weapon, current or not.
    virtual void update(Soldier&, GameWorld&) {}
    virtual void secondaryPressed(Soldier&, GameWorld&) {}
    virtual void secondaryHeld(Soldier&, GameWorld&) {}
    virtual int kind() const { return kWeaponPlain; }
    virtual bool isScoped() const { return false; }

    // Shots travel along (cos, sin) of this angle in degrees: aim + 180 facing left, 360 - aim
    // facing right.
    static float fireAngle(const Soldier& soldier);
    // Where shots leave the weapon: the hand point moved by fireOffset along the aim.
    Vec2 muzzlePoint(const Soldier& soldier) const;
    // The muzzle lies inside no platform.
    bool muzzleClear(const Soldier& soldier, const GameWorld& world) const;
    // The firing gate of every kind with a rate of fire: the cooldown has passed (strictly),
    // the muzzle is clear and a round is left.
    bool gateOpen(const Soldier& soldier, const GameWorld& world, int rateOfFire) const;
    // What every shot spends: one round, and the cooldown starts again.
    void spendShot();
    // The start of a shot of the guns that kick: false while the gate is shut; otherwise the
    // fire sound, the round spent and the kick of the upper body.
    bool beginShot(Soldier& soldier, const GameWorld& world, int rateOfFire, int fireSound);
    // A casing thrown from the ejection point, (random(minX, 0.45), random(-1, maxUp)) to the
    // right and mirrored when the soldier faces left; a shotgun shell for the shotgun.
    static void ejectCasing(const Soldier& soldier, GameWorld& world, float minX, float maxUp,
                            bool shotgunShell);
    // speed x (cos, sin) of the angle, each part turned by its own deviation within +-spread.
    static Vec2 shotVelocity(float angle, float spread, float speed);
    // "Power" as health and armour damage; the armour damage is the health damage when the
    // entry gives only one number.
    static void readPower(const WeaponDef& def, float& health, float& armour);
    // "ROF" in ticks between shots, or the default rate when it is unset or unreadable.
    static int readRateOfFire(const WeaponDef& def);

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
