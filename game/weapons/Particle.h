#pragma once

#include "game/weapons/ParticleParams.h"
#include "game/world/WorldObject.h"

class GameWorld;
struct PushOutResult;

// A sprite that drifts, falls, bounces off platforms, grows, fades and spins: smoke, fire,
// sparks and blood. It dies when its age passes its lifetime, not when it becomes invisible.
class Particle : public WorldObject {
public:
    explicit Particle(const ParticleParams& params) : p(params) {}
    void update(GameWorld& world) override;
    Vec2 location() const override { return p.position; }

    ParticleParams p;

protected:
    // Gravity, movement and, for colliding particles, the bounce; the head debris adds the
    // platform's bounce vector on a top face.
    void move(GameWorld& world, bool topAddsBounceVector);
    // Ages, grows and fades; false when the lifetime is over.
    bool ageStep(float dt);
    void draw(GameWorld& world) const override;
};
