#pragma once

#include "game/platform/Geometry.h"
#include "game/world/PushOutResult.h"

class GameWorld;

// The movement of the objects that roll and bounce (grenades, charges, dropped jetpacks,
// casings, helmets): move by dt x velocity, stop at the first platform on the way, then push a
// box of half size h out of the platforms. The result tells which platform was touched and on
// which side (1 left, 2 top, 3 right, 4 bottom).
PushOutResult tracePush(GameWorld& world, Vec2& position, const Vec2& velocity, float dt, float halfSize);

// Pushes a box of half size h around the position out of the platforms and centres the
// position on the box again.
PushOutResult pushOut(GameWorld& world, Vec2& position, float halfSize);

// Unit vector of v, or (0, 0) for a vector without length.
Vec2 unitOrZero(Vec2 v);
