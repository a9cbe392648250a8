#pragma once

#include "game/platform/Geometry.h"
#include "game/world/WorldObject.h"

// A shot of the pistol, the rifles or the shotgun. It flies until it hits a platform (or
// ricochets), a soldier (not of the shooter's team) or runs out of lifetime; a cannon shell
// bursts where it stops.
class Bullet final : public WorldObject {
public:
    Bullet(int owner, Vec2 position, Vec2 velocity) : owner(owner), position(position), velocity(velocity) {}
    void update(GameWorld& world) override;
    void draw(GameWorld& world) const override;
    Vec2 location() const override { return position; }
    bool fliesStraight() const override { return true; }

    int owner = -1;
    bool cannon = false;
    float helmetChance = 25;
    float ricochetChance = 0;
    float healthDamage = 11;
    float armourDamage = 11;
    float lifetime = 60;
    Vec2 position;
    Vec2 velocity;
    Vec2 debrisSpeed{1.5f, 2.25f};
    int bloodCount = 3;
    int sprite = 0;
    float drawAngle = 0;

private:
    void hitSoldier(GameWorld& world, int target, int bodyPart, Vec2 dir);
    void cannonBurst(GameWorld& world);
};
