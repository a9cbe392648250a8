#pragma once

#include "game/world/Platform.h"

// What pushing a box out of the platforms did: the last platform it overlapped, the side of the
// last correction and the platform it was put on top of, if any.
struct PushOutResult {
    const Platform* platform = nullptr;
    int side = 0;
    const Platform* standingOn = nullptr;
};
