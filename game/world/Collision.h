#pragma once

#include <optional>
#include <span>

#include "game/platform/Geometry.h"
#include "game/world/MoveDirection.h"
#include "game/world/Platform.h"
#include "game/world/PlatformIndex.h"
#include "game/world/PushOutResult.h"
#include "game/world/Rect.h"
#include "game/world/SegmentHit.h"
#include "game/world/SoldierStep.h"
#include "game/world/SweepHit.h"
#include "game/world/TraceResult.h"

// Platform collision. Every test works on the platform's rectangle as stored; a flipped
// platform (left > right or top > bottom) simply behaves as those raw comparisons make it.
// Queries come twice: through the index, and over a plain platform list (every platform in
// order, for checking the index and measuring it).

// Trace flags: bit 1 tests platforms, bit 2 soldiers (the world's half).
constexpr int kTracePlatforms = 1;
constexpr int kTraceSoldiers = 2;
// Segment test flags: 16 tests only the side faces, 32 only the top and bottom faces.
constexpr int kSidesOnly = 16;
constexpr int kFacesOnly = 32;

// A soldier's collision box is 16 wide and 24 high around its position.
constexpr float kSoldierWidth = 16;
constexpr float kSoldierHeight = 24;

// One segment against one platform.
SegmentHit segmentVsPlatform(const Platform& platform, const Segment& segment, int flags);
// A box moving from oldBox to newBox against one platform; none when they do not touch.
std::optional<SweepHit> sweepBoxVsPlatform(const Platform& platform, const Rect& oldBox, const Rect& newBox);
// Pushes a box that overlaps the platform out of it, recording what it did in result.
void boxVsPlatform(const Platform& platform, Rect& box, PushOutResult& result);

// Pushes the box out of every platform it overlaps, in map order, each correction seeing the
// box as corrected by the ones before.
PushOutResult pushOutBox(const PlatformIndex& index, Rect& box);
PushOutResult pushOutBox(std::span<const Platform> platforms, Rect& box);

// True as soon as one platform stops the segment (line of sight).
bool segmentBlocked(const PlatformIndex& index, const Segment& segment);
bool segmentBlocked(std::span<const Platform> platforms, const Segment& segment);

// True as soon as a platform, in map order, contains the point (edges included).
bool pointInPlatform(std::span<const Platform> platforms, float x, float y);

// The platform half of a shot trace: the nearest platform hit when flags has kTracePlatforms.
// The world adds soldiers with TraceResult::offerSoldierHit.
TraceResult traceSegment(const PlatformIndex& index, const Segment& segment, int flags);
TraceResult traceSegment(std::span<const Platform> platforms, const Segment& segment, int flags);

// What gravity adds to a falling soldier's downward speed per tick.
constexpr float kGravityPerTick = 0.07f * 1.5f;

// The soldier's collision box around its position.
Rect soldierBox(Vec2 position);
// Start of the soldier movement step: horizontal speed from the move direction (kMoveNone,
// kMoveLeft, kMoveRight; slower while crouched), then gravity for dt ticks.
void applySoldierVelocity(Vec2& velocity, int moveDirection, bool crouched, float dt);
// The rest of the step: sweeps the box by velocity * dt against the platforms, stops it at the
// nearest side and face contacts, throws it off bounce platforms and reports a fall below
// mapBounds.bottom. Position and velocity are updated in place.
SoldierStep moveSoldierBox(const PlatformIndex& index, const Rect& mapBounds, Vec2& position, Vec2& velocity,
                           float dt);
SoldierStep moveSoldierBox(std::span<const Platform> platforms, const Rect& mapBounds, Vec2& position,
                           Vec2& velocity, float dt);
