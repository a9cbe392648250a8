#pragma once

#include "game/platform/Geometry.h"
#include "game/world/WorldObject.h"

// A thrown charge: it sticks to the first platform it touches and explodes when its thrower
// (or anybody with a detonator near it) sets it off, after 2,000 ticks, or below the map.
class C4Charge final : public WorldObject {
public:
    static constexpr float kFuse = 2000;

    C4Charge(int owner, Vec2 position, Vec2 velocity);
    void update(GameWorld& world) override;
    void draw(GameWorld& world) const override;
    Vec2 location() const override { return position; }
    // A charge killed from outside explodes in its next update; detonate explodes it at once.
    void kill() override { detonating = true; }
    int kind() const override { return 9; }
    void detonate(GameWorld& world);

    int owner = -1;
    float gravityScale = 1;
    Vec2 position;
    Vec2 velocity;
    float age = 0;
    float spin = 0;
    float rotation = 0;
    bool detonating = false;
};
