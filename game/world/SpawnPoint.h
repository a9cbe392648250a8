#pragma once

#include <cstdint>

#include "game/world/Team.h"

// Spawn point kinds share the team numbers.
constexpr std::int32_t kSpawnAnyTeam = kTeamNone;
constexpr std::int32_t kSpawnRedTeam = kTeamRed;
constexpr std::int32_t kSpawnBlueTeam = kTeamBlue;

// A place where soldiers appear; kind says which team may use it.
struct SpawnPoint {
    float x = 0;
    float y = 0;
    std::int32_t kind = kSpawnAnyTeam;
};
