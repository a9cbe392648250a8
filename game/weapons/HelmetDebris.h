#pragma once

#include "game/platform/Geometry.h"
#include "game/world/WorldObject.h"

// A helmet knocked off by a shot or thrown off in a death. It bounces, keeps full opacity for
// as long as an explosion reaches (kBlastRadius ticks), then fades and is gone at 400.
class HelmetDebris final : public WorldObject {
public:
    HelmetDebris(Vec2 position, Vec2 velocity);
    void update(GameWorld& world) override;
    void draw(GameWorld& world) const override;
    Vec2 location() const override { return position; }

    Vec2 position;
    Vec2 velocity;
    float age = 0;
    float spin = 0;
    float rotation = 0;
};
