#pragma once

#include "game/platform/Geometry.h"

// Everything a sprite particle is made of, in the order its creators give it.
struct ParticleParams {
    // Moves against the platforms (trace and box push-out) when set.
    bool collides = true;
    Vec2 position;
    Vec2 velocity;  // per tick
    float age = 0;
    float rotation = 0;  // degrees
    float spin = 0;      // degrees per tick
    float gravity = 1;   // factor on the pull of 0.07 per tick per tick
    float bounce = 1;    // velocity kept when bouncing off a top or bottom face
    Vec2 size{1, 1};     // box of the push-out
    float lifetime = 100;
    float scale = 1;
    float growth = 0;  // scale added per tick
    float alpha = 255;
    float fade = 0;  // alpha removed per tick, not below 0
    int sprite = 0;
};
