#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "game/anim/AnimationSet.h"

// Animation files (.vtv): the ten animations of one set in index order, little-endian, no
// header. Each is its speed (32-bit float), its keyframe count N (32-bit signed) and the N
// keyframes, each its points as (x, y) pairs of 32-bit floats: 6 pairs for the lower body,
// 5 for the upper body.
//
// Reading goes on while the file lasts: animations beyond its end keep what they had, and an
// animation whose speed is cut off gets the default speed. A keyframe count below 0 or above
// what the rest of the file holds ends the read there, leaving that animation and the ones
// after it as they were.

constexpr std::size_t kLowerKeyframeBytes = 48;
constexpr std::size_t kUpperKeyframeBytes = 40;

// Reads a set from an open file, from its current position. False when a keyframe count is
// out of range.
bool readSet(LowerAnimationSet& set, std::FILE* file);
bool readSet(UpperAnimationSet& set, std::FILE* file);
// Reads a set from a file by name. False when it does not open (the set keeps what it had)
// or a keyframe count is out of range.
bool readSet(LowerAnimationSet& set, const std::string& path);
bool readSet(UpperAnimationSet& set, const std::string& path);
// Reads a set from bytes held in memory, under the same rules.
bool readSet(LowerAnimationSet& set, const std::uint8_t* data, std::size_t size);
bool readSet(UpperAnimationSet& set, const std::uint8_t* data, std::size_t size);

// Writes the ten animations to an open file; false when a write fails.
bool writeSet(const LowerAnimationSet& set, std::FILE* file);
bool writeSet(const UpperAnimationSet& set, std::FILE* file);
// Creates (or truncates) the file and writes the set; false when it cannot be written.
bool writeSet(const LowerAnimationSet& set, const std::string& path);
bool writeSet(const UpperAnimationSet& set, const std::string& path);
// Appends the file's bytes for the set.
void writeSet(const LowerAnimationSet& set, std::vector<std::uint8_t>& out);
void writeSet(const UpperAnimationSet& set, std::vector<std::uint8_t>& out);
