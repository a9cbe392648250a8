#pragma once

#include <cmath>
#include <cstring>

// One rectangular platform of a map as its file stores it. The rectangle is kept raw: the map
// editor can store left > right or top > bottom and every collision test uses the values as
// they are.
struct Platform {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
    // A soldier landing on top of a platform whose bounce vector is not (0, 0) is thrown with
    // vertical velocity bounceY; bounceX only takes part in the not-zero test.
    float bounceX = 0;
    float bounceY = 0;

    float centreX() const { return left + (right - left) / 2; }
    float centreY() const { return top + (bottom - top) / 2; }
    bool bounces() const { return bounceX != 0 || bounceY != 0; }
    // A platform with a NaN or infinite edge stays in the map as data but takes no part in the
    // bounds, the index, collision or drawing.
    bool isFinite() const {
        return std::isfinite(left) && std::isfinite(top) && std::isfinite(right) && std::isfinite(bottom);
    }
    // Every field holds the same bits as the other's: the two meet every test and draw alike.
    bool identicalTo(const Platform& other) const { return std::memcmp(this, &other, sizeof(Platform)) == 0; }
};
