#pragma once

#include <cstdint>

class GameWorld;

// A 64-bit FNV-1a hash of what two runs of one match must agree on frame by frame: every
// soldier's position (to the bit), health, score and whether it lives, the team scores, the
// number of world objects and the state of the shared random generator, which every draw of
// the match moves. Peers of a network match compare it to find that they no longer run the
// same match.
std::uint64_t worldChecksum(const GameWorld& world, std::uint32_t randomState);
