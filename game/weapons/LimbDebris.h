#pragma once

#include "game/platform/Geometry.h"
#include "game/world/WorldObject.h"

// A piece of a bone thrown off in a death: a black line that tumbles, bounces and sooner or
// later stops for good.
class LimbDebris final : public WorldObject {
public:
    // The piece from joint a to joint b.
    LimbDebris(Vec2 a, Vec2 b, Vec2 velocity);
    void update(GameWorld& world) override;
    void draw(GameWorld& world) const override;
    Vec2 location() const override { return centre; }

    float spin = 0;
    float angle = 0;
    Vec2 centre;
    Vec2 half;  // from the centre to the second end
    Vec2 velocity;
};
