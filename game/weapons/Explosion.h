#pragma once

#include "game/platform/Geometry.h"

class GameWorld;

// Reach of the grenade, charge and dropped-jetpack explosions in map units. The same number
// is how long a lost helmet stays opaque (it then fades one step a tick and is gone at 400, so
// 150 lets it fade out completely) and what bots keep as their distance from explosives: they
// fire a charge only when it lies between this and 250 from them.
constexpr float kBlastRadius = 150;

// The blast of grenades, charges, dropped jetpacks, rockets and cannon shells: every living
// soldier in the line of sight of the centre and within the radius is hurt by radius - d (its
// armour by three quarters of that); the cannon's burst instead takes 10 off armour. Those it
// kills are gibbed and credited to the owner.
void splashDamage(GameWorld& world, Vec2 centre, int owner, int cause, float radius, bool cannonBurst);

// The standard explosion at the centre: sound, shake, smoke, fire and the splash of
// kBlastRadius.
void standardExplosion(GameWorld& world, Vec2 centre, int owner, int cause, float shake);
