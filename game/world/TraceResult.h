#pragma once

#include "game/world/Platform.h"

// The nearest thing a shot segment meets. The platform half of a trace fills the platform
// fields; the world then offers each soldier hit with offerSoldierHit, so a soldier wins unless
// the platform lies strictly nearer.
struct TraceResult {
    float startX = 0;
    float startY = 0;
    // The impact point once something is hit.
    float endX = 0;
    float endY = 0;
    // Fraction along the segment of the winning hit; 1 when nothing is hit.
    float t = 1;
    const Platform* platform = nullptr;
    int side = 0;
    // Player index of the soldier hit, -1 for none, and the body part it reported.
    int soldier = -1;
    int bodyPart = 0;
    // Best fractions so far of each half, 1 when none.
    float platformT = 1;
    float soldierT = 1;

    bool hit() const { return platform != nullptr || soldier >= 0; }

    // A soldier hit at fraction t with impact point (x, y); kept when it is nearer than every
    // earlier soldier hit, and it becomes the result unless the platform hit is strictly nearer.
    void offerSoldierHit(int playerIndex, int part, float hitT, float x, float y) {
        if (!(hitT < soldierT)) return;
        soldierT = hitT;
        if (platform != nullptr && platformT < hitT) return;
        platform = nullptr;
        side = 0;
        soldier = playerIndex;
        bodyPart = part;
        t = hitT;
        endX = x;
        endY = y;
    }
};
