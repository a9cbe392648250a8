#pragma once

#include "game/platform/Geometry.h"
#include "game/world/WorldObject.h"

class Soldier;

// One puff of the flame thrower: it slows down in soldiers, burns every one it is close to by
// 0.2 a tick while it is still bright, and grows and fades out.
class Flame final : public WorldObject {
public:
    Flame(int owner, Vec2 position, Vec2 velocity);
    void update(GameWorld& world) override;
    void draw(GameWorld& world) const override;
    Vec2 location() const override { return position; }

    int owner = -1;
    Vec2 position;
    Vec2 velocity;
    float age = 0;
    float spin = 0;
    float rotation = 0;
    float burn = 1.5f;
    float lifetime = 0;
    float fade = 0;
    float alpha = 255;
    float scale = 0.35f;
    float smokeTimer = 0;

private:
    void burnSoldier(GameWorld& world, Soldier& soldier, float dt);
};
