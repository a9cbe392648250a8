#pragma once

// Box of a pose's points: minX, minY, maxX, maxY.
struct PoseBounds {
    float minX = 9999;
    float minY = 9999;
    float maxX = 0;
    float maxY = 0;
};
