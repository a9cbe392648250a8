/*
 * Folds the match state into one running number, value by value, so the order of the add calls is
 * part of the result and must be the same on every peer.
 */
#include "game/world/WorldChecksum.h"

#include <bit>

#include "game/world/GameWorld.h"

namespace {

struct Hash {
    std::uint64_t value = 14695981039346656037ull;
    void add(std::uint32_t v) {
        // Shifting takes the lowest byte first whatever the machine's byte order, so 0x01020304
        // goes in as 4, 3, 2, 1.
        for (int i = 0; i < 4; ++i) {
            value ^= (v >> (8 * i)) & 0xffu;
            value *= 1099511628211ull;
        }
    }
    void add(float v) { add(std::bit_cast<std::uint32_t>(v)); }
};

}  // namespace

std::uint64_t worldChecksum(const GameWorld& world, std::uint32_t randomState) {
    Hash h;
    h.add(std::uint32_t(world.soldierCount()));
    for (int i = 0; i < world.soldierCount(); ++i) {
        const Soldier& s = world.soldier(i);
        h.add(s.x);
        h.add(s.y);
        h.add(s.health);
        h.add(std::uint32_t(s.score));
        h.add(std::uint32_t(s.alive ? 1 : 0));
    }
    h.add(std::uint32_t(world.teamScore(kTeamRed)));
    h.add(std::uint32_t(world.teamScore(kTeamBlue)));
    h.add(std::uint32_t(world.worldObjects().size()));
    h.add(randomState);
    return h.value;
}
