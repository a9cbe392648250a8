#pragma once

#include "game/platform/Geometry.h"
#include "game/world/WorldObject.h"

// The flash at a muzzle: five ticks, starting at alpha 250 and fading to nothing.
class MuzzleFlash final : public WorldObject {
public:
    MuzzleFlash(Vec2 position, float rotation, float scale)
        : position(position), rotation(rotation), scale(scale) {}
    void update(GameWorld& world) override;
    void draw(GameWorld& world) const override;
    Vec2 location() const override { return position; }

    float life = 5;
    Vec2 position;
    float rotation = 0;
    float scale = 1;
};
