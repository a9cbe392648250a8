#pragma once

#include "game/platform/Geometry.h"
#include "game/world/WorldObject.h"

// A rocket: it speeds up, leaves a smoke trail and explodes on the first platform or soldier
// it meets, or in mid-air after 200 ticks. Leaving the map makes it vanish.
class Rocket final : public WorldObject {
public:
    static constexpr float kFlightTime = 200;
    static constexpr float kSplashRadius = 120;

    Rocket(int owner, Vec2 position, Vec2 velocity, float rotation)
        : owner(owner), position(position), velocity(velocity), rotation(rotation) {}
    void update(GameWorld& world) override;
    void draw(GameWorld& world) const override;
    Vec2 location() const override { return position; }
    bool fliesStraight() const override { return true; }

    int owner = -1;
    float smokeDistance = 0;
    Vec2 position;
    Vec2 velocity;
    float age = 0;
    float rotation = 0;
};
