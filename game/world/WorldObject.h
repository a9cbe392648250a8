#pragma once

class GameWorld;

// Base of every short-lived object of a match (projectiles, particles, debris). The world owns
// it once added, updates it every frame in list order and deletes it once it is dead.
class WorldObject {
public:
    virtual ~WorldObject() = default;
    // One frame: move, collide, draw.
    virtual void update(GameWorld& world) = 0;
    virtual void kill() { dead = true; }
    virtual int kind() const { return 0; }

    bool dead = false;
};
