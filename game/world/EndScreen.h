#pragma once

#include <array>
#include <vector>

#include "game/anim/AnimationState.h"

class GameWorld;

// The end of a match: the winners on their podium with a crowd and a skyline behind them, or
// the two team scores.
class EndScreen final {
public:
    // One piece of the crowd: a head at (x, y) or a line from (x, y) to (x + dx, y + dy).
    struct CrowdPiece {
        bool head = false;
        float x = 0, y = 0, dx = 0, dy = 0;
    };

    static constexpr int kSkylinePoints = 21;

    // Sets the podium poses, finds ranks 1 to 3 and makes the crowd and the skyline.
    void setup(GameWorld& world);
    // One frame of the end screen, between the renderer's begin and end; the podium poses
    // play on by dt ticks.
    void draw(GameWorld& world, float dt);

    std::array<AnimationState, 3> podiumLower;
    std::array<AnimationState, 3> podiumUpper;
    // Player index of ranks 1, 2 and 3, or -1.
    std::array<int, 3> podiumRanks{-1, -1, -1};
    std::vector<CrowdPiece> crowd;
    std::array<float, kSkylinePoints> skyline{};

private:
    void drawTeamScores(GameWorld& world);
    void drawPodium(GameWorld& world, float dt);
};
