#pragma once

#include "game/platform/Geometry.h"
#include "game/world/WorldObject.h"

// A spent case thrown from the other hand. It bounces, and vanishes once its spin has died down
// or it has turned long enough.
class ShellCasing final : public WorldObject {
public:
    ShellCasing(Vec2 position, Vec2 velocity, bool shotgun);
    void update(GameWorld& world) override;
    void draw(GameWorld& world) const override;
    Vec2 location() const override { return position; }

    bool shotgun = false;
    Vec2 position;
    Vec2 velocity;
    float turn = 0;
    float spin = 0;
};
