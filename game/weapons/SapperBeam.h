#pragma once

#include "game/platform/Colour.h"
#include "game/platform/Geometry.h"
#include "game/world/WorldObject.h"

// The sapper's beam of one frame: a line that fades out at both ends.
class SapperBeam final : public WorldObject {
public:
    SapperBeam(Vec2 start, Vec2 end, Colour colour) : start(start), end(end), colour(colour) {}
    void update(GameWorld& world) override;
    void draw(GameWorld& world) const override;
    Vec2 location() const override { return start; }

    Vec2 start;
    Vec2 end;
    Colour colour = 0;
    float startAlpha = 255;
    float endAlpha = 255;
    float fade = 7;
};
