#pragma once

#include "game/weapons/Particle.h"

// A severed head: a bouncing particle that a headless soldier can catch back (after its first
// 20 ticks, within 16 units), and that bursts into blood when its lifetime is over.
class HeadDebris final : public Particle {
public:
    HeadDebris(GameWorld& world, Vec2 position, Vec2 velocity);
    void update(GameWorld& world) override;
};
