#pragma once

#include <cstdint>

// Spawn point kinds share the team numbers.
constexpr std::int32_t kSpawnAnyTeam = 0;
constexpr std::int32_t kSpawnRedTeam = 1;
constexpr std::int32_t kSpawnBlueTeam = 2;

// A place where soldiers appear; kind says which team may use it.
struct SpawnPoint {
    float x = 0;
    float y = 0;
    std::int32_t kind = kSpawnAnyTeam;
};
