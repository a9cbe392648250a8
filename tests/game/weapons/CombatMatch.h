#pragma once

#include <memory>
#include <string>

#include "game/weapons/Weapon.h"
#include "tests/game/world/HeadlessMatch.h"

// A weapon table with one section of every kind, tuned for tests: no deviation, a rate of fire
// of 10 ticks, the muzzle 10 units ahead of the hand at its height.
extern const char* const kCombatTable;

// Makes a headless match over a map with the test weapon table, then spawns everybody.
struct CombatSetup {
    int players = 2;
    int gameType = kFreeForAll;
};

class CombatMatch {
public:
    explicit CombatMatch(const GameMap& map, CombatSetup setup = {});

    GameWorld& world() { return match.world(); }
    Soldier& soldier(int i) { return match.soldier(i); }
    void frames(int n) { match.frames(n); }
    // Stands a soldier on the floor at x (the floor map's floor top is 100), facing a side and
    // aiming level, with only the named weapon; one frame places its body.
    Weapon& arm(int index, const std::string& section);
    void place(int index, float x, int facing);

    // World objects of a class.
    template <class T>
    int count() {
        int n = 0;
        for (const auto& object : world().worldObjects())
            if (dynamic_cast<T*>(object.get()) != nullptr && !object->dead) ++n;
        return n;
    }
    template <class T>
    T* first() {
        for (const auto& object : world().worldObjects())
            if (auto* t = dynamic_cast<T*>(object.get())) return t;
        return nullptr;
    }
    // Adds an object as a weapon would, and returns it.
    template <class T>
    T* add(std::unique_ptr<T> object) {
        T* raw = object.get();
        world().addWorldObject(std::move(object), 0);
        return raw;
    }

    HeadlessMatch match;
};

// The floor map with a wall from (190, 0) to (210, 100) standing on the floor's middle.
GameMap walledMap();
