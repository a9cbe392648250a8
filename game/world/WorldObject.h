#pragma once

#include <cmath>

#include "game/platform/Geometry.h"
#include "game/world/Rect.h"

class GameWorld;

// Base of every short-lived object of a match (projectiles, particles, debris). The world owns
// it once added, updates it every frame in list order and deletes it once it is dead, or as
// soon as it lies far outside the map (see leftTheMap).
class WorldObject {
public:
    virtual ~WorldObject() = default;
    // One frame: move, collide, draw.
    virtual void update(GameWorld& world) = 0;
    // Draws the object as it stands, moving nothing and drawing no random numbers (the frames
    // of a paused match).
    virtual void draw(GameWorld&) const {}
    virtual void kill() { dead = true; }
    virtual int kind() const { return 0; }
    // Where the object is now.
    virtual Vec2 location() const = 0;
    // True for what flies on in a straight line (bullets, pellets, rockets): nothing pulls it
    // back once it is past the top of the map.
    virtual bool fliesStraight() const { return false; }

    bool dead = false;
};

// How far past the map's bounds an object may go before the world drops it.
constexpr float kFarOutsideMap = 1000;

// True when an object at that place is gone for good: more than kFarOutsideMap past the
// bounds' left, right or bottom, or past the top as well when it flies straight. A place that
// is not a finite number lies nowhere in the map and counts as gone too.
inline bool leftTheMap(const Rect& bounds, Vec2 at, bool fliesStraight) {
    if (!std::isfinite(at.x) || !std::isfinite(at.y)) return true;
    return at.x < bounds.left - kFarOutsideMap || at.x > bounds.right + kFarOutsideMap ||
           at.y > bounds.bottom + kFarOutsideMap || (fliesStraight && at.y < bounds.top - kFarOutsideMap);
}
