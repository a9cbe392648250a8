#pragma once

#include "game/world/Platform.h"

// What one soldier movement step found: the platform it now stands on, the wall it ran into
// this frame (for the bots) and whether it fell below the map.
struct SoldierStep {
    const Platform* standingOn = nullptr;
    const Platform* wall = nullptr;
    bool fell = false;
};
