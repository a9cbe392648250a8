#pragma once

#include "game/platform/Geometry.h"

class GameWorld;

// The named particle bursts of shots and explosions. d is a bullet's unit direction and
// speeds (lo, hi) the range of speeds given along it to what a hit throws off.
namespace recipes {

// Three sparks where a shot stops on a platform (level 1).
void impactSparks(GameWorld& world, Vec2 at);
// Four sparks off a helmet (level 1).
void helmetSparks(GameWorld& world, Vec2 at, Vec2 d, Vec2 speeds);
// Sixteen drops from a head shot off (level 1).
void bloodSpray(GameWorld& world, Vec2 at, Vec2 d, Vec2 speeds);
// A bullet wound: sparks off armour, blood otherwise (level 1).
void wound(GameWorld& world, Vec2 at, Vec2 d, Vec2 speeds, int count, bool armourHit);
// A blast wound where an explosion reached a soldier (level 1).
void blastWound(GameWorld& world, Vec2 at, int count, bool armourHit);
// Smoke of an explosion: velocity within +-speed, growth in the given range (level 0).
void explosionSmoke(GameWorld& world, Vec2 at, int count, float speed, Vec2 growth);
// Fire of an explosion: growth in the given range (level 0).
void explosionFire(GameWorld& world, Vec2 at, int count, Vec2 growth);
// A plain smoke puff that does not collide, with the values most shots use.
struct Smoke {
    Vec2 velocity;
    float alpha = 150;
    Vec2 fade{3, 5};
    Vec2 lifetime{60, 80};
    float scale = 0.2f;
    Vec2 growth{0.012f, 0.015f};
    float spin = 1;
};
void smoke(GameWorld& world, Vec2 at, const Smoke& smoke, int level);

}  // namespace recipes
