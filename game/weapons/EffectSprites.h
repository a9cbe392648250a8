#pragma once

#include <array>

// Sprite ids of the projectiles and effects, looked up once when a world is made so that the
// many objects of a frame never search the sprite table. 0 is the table's stand-in for names it
// lacks.
struct EffectSprites {
    int flash = 0;
    int rifleShell = 0;
    int shotgunShell = 0;
    int grenade = 0;
    int helmet = 0;
    int flame = 0;
    int c4charge = 0;
    int rocket = 0;
    int jetpack = 0;
    int head = 0;
    int smoke = 0;
    int explosion = 0;
    int spark = 0;
    int laserspot = 0;
    std::array<int, 3> blood{};           // "bloods0".."bloods2"
    std::array<int, 4> armourFragment{};  // "af0".."af3"
};
