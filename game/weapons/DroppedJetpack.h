#pragma once

#include "game/platform/Geometry.h"
#include "game/world/WorldObject.h"

// An empty jetpack a soldier let go of: it falls and explodes where it lands, or below the map.
class DroppedJetpack final : public WorldObject {
public:
    DroppedJetpack(int owner, Vec2 position, Vec2 velocity);
    void update(GameWorld& world) override;
    void draw(GameWorld& world) const override;
    Vec2 location() const override { return position; }

    int owner = -1;
    Vec2 position;
    Vec2 velocity;
    float spin = 0;
    float rotation = 0;
};
