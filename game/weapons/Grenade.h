#pragma once

#include "game/platform/Geometry.h"
#include "game/world/WorldObject.h"

// A launched grenade: it bounces off platforms, comes to rest and explodes 200 ticks after it
// was fired, or at once below the map.
class Grenade final : public WorldObject {
public:
    static constexpr float kFuse = 200;

    Grenade(int owner, Vec2 position, Vec2 velocity);
    void update(GameWorld& world) override;
    void draw(GameWorld& world) const override;
    Vec2 location() const override { return position; }
    int kind() const override { return 2; }

    int owner = -1;
    Vec2 position;
    Vec2 velocity;
    float age = 0;
    float spin = 0;
    float rotation = 0;
};
