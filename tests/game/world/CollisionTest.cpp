/*
 * Checks platform collision from the smallest piece upwards: a segment or a moving box against one
 * platform, a box pushed out of one platform, then the same queries over a whole map. The first
 * two levels are tables of cases run through parameterised tests, and the last uses a fixture with
 * four platforms. Y grows downwards, so a platform's top is its smaller y and a negative vertical
 * speed rises. Soldier positions are box centres, with the box reaching 8 to each side and 12 up
 * and down, which is why standing on a top at 100 means y = 88.
 */
#include "game/world/Collision.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "game/world/GameMap.h"

namespace {

// Edges are given as left, top, right, bottom. The flipped variants below must reach the functions
// as stored, since their cases depend on the edges not being sorted first.
const Platform kBlock{100, 100, 200, 150};
// With left 200 and right 100 no x lies between the edges, so the top and bottom can't be met, but
// the line at the stored left still stops a segment.
const Platform kFlippedX{200, 100, 100, 150};
// The same idea upright: no y lies between 150 and 100, so the sides drop out and the face sits at
// the stored top, 150.
const Platform kFlippedY{100, 150, 200, 100};
const Platform kThin{100, 100, 200, 100};

// One segment against one platform. t is the fraction of the segment travelled; a miss is expected
// to report the segment's own end point with t = 1, so x and y are meaningful in both outcomes.
struct SegmentCase {
    const char* what;
    Platform platform;
    Segment segment;
    int flags;
    int side;
    float x, y, t;
};

class SegmentVsPlatform : public ::testing::TestWithParam<SegmentCase> {};

TEST_P(SegmentVsPlatform, Hits) {
    const SegmentCase& c = GetParam();
    SegmentHit hit = segmentVsPlatform(c.platform, c.segment, c.flags);
    EXPECT_EQ(hit.side, c.side);
    EXPECT_FLOAT_EQ(hit.x, c.x);
    EXPECT_FLOAT_EQ(hit.y, c.y);
    EXPECT_FLOAT_EQ(hit.t, c.t);
    // The platform pointer and the side must agree: callers may test either one to learn whether
    // something was hit.
    EXPECT_EQ(hit.platform != nullptr, c.side != kHitNone);
}

// For the diagonal case the top at y = 100 is reached after 50 of 80 units, so t = 0.625 and x =
// 120 + 40 * 0.625 = 145. Direction picks the face: moving down reports the top and moving up the
// bottom, even when both lie on one line. Edges count as part of a face, so a vertical segment at
// x = 100 still lands on the top. From inside, t is the distance back to the line over the length:
// |100 - 120| / 60.
INSTANTIATE_TEST_SUITE_P(
    Cases, SegmentVsPlatform,
    ::testing::Values(
        SegmentCase{"left side", kBlock, {50, 120, 150, 120}, 0, kHitLeft, 100, 120, 0.5f},
        SegmentCase{"right side", kBlock, {250, 120, 150, 120}, 0, kHitRight, 200, 120, 0.5f},
        SegmentCase{"top, straight down", kBlock, {150, 50, 150, 125}, 0, kHitTop, 150, 100, 50.0f / 75},
        SegmentCase{"bottom, straight up", kBlock, {150, 200, 150, 125}, 0, kHitBottom, 150, 150, 50.0f / 75},
        SegmentCase{"top, diagonal", kBlock, {120, 50, 160, 130}, 0, kHitTop, 145, 100, 0.625f},
        SegmentCase{"ends short of the left side", kBlock, {0, 120, 90, 120}, 0, kHitNone, 90, 120, 1},
        SegmentCase{"passes above", kBlock, {50, 90, 250, 95}, 0, kHitNone, 250, 95, 1},
        SegmentCase{
            "flag 32 skips the sides", kBlock, {50, 110, 150, 130}, kFacesOnly, kHitNone, 150, 130, 1},
        SegmentCase{
            "flag 32 keeps the faces", kBlock, {120, 50, 160, 130}, kFacesOnly, kHitTop, 145, 100, 0.625f},
        SegmentCase{
            "flag 16 skips the faces", kBlock, {150, 50, 150, 125}, kSidesOnly, kHitNone, 150, 125, 1},
        SegmentCase{
            "flag 16 keeps the sides", kBlock, {50, 120, 150, 120}, kSidesOnly, kHitLeft, 100, 120, 0.5f},
        SegmentCase{
            "left > right: falling through", kFlippedX, {150, 50, 150, 125}, 0, kHitNone, 150, 125, 1},
        SegmentCase{
            "left > right: side still stops", kFlippedX, {50, 120, 250, 120}, 0, kHitLeft, 200, 120, 0.75f},
        SegmentCase{"top > bottom: no side", kFlippedY, {50, 120, 150, 120}, 0, kHitNone, 150, 120, 1},
        SegmentCase{"top > bottom: face on the stored top",
                    kFlippedY,
                    {150, 50, 150, 200},
                    0,
                    kHitTop,
                    150,
                    150,
                    100.0f / 150},
        SegmentCase{"top = bottom from above", kThin, {150, 50, 150, 120}, 0, kHitTop, 150, 100, 50.0f / 70},
        SegmentCase{
            "top = bottom from below", kThin, {150, 150, 150, 80}, 0, kHitBottom, 150, 100, 50.0f / 70},
        SegmentCase{"vertical beside it", kBlock, {90, 50, 90, 200}, 0, kHitNone, 90, 200, 1},
        SegmentCase{
            "vertical along its left edge", kBlock, {100, 50, 100, 120}, 0, kHitTop, 100, 100, 50.0f / 70},
        // Inside, the face line behind the start is met: moving right reports the left side.
        SegmentCase{"inside, moving right", kBlock, {120, 120, 180, 120}, 0, kHitLeft, 100, 120, 20.0f / 60},
        SegmentCase{"inside, faces only, moving down",
                    kBlock,
                    {150, 110, 150, 140},
                    kFacesOnly,
                    kHitTop,
                    150,
                    100,
                    10.0f / 30},
        SegmentCase{"a point", kBlock, {150, 120, 150, 120}, 0, kHitNone, 150, 120, 1}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, and they must be
        // unique within the suite, so two descriptions may not differ in punctuation alone.
        std::string name = info.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

// A box moving from one rectangle to another of equal size. On contact x and y are the centre of
// the box at that moment, not the corner that touched. Cases without contact leave t, x and y out,
// since they aren't read.
struct SweepCase {
    const char* what;
    Rect from, to;
    bool contact;
    int side;
    float t, x, y;
};

class SweepBoxVsPlatform : public ::testing::TestWithParam<SweepCase> {};

TEST_P(SweepBoxVsPlatform, Contacts) {
    const SweepCase& c = GetParam();
    auto hit = sweepBoxVsPlatform(kBlock, c.from, c.to);
    ASSERT_EQ(hit.has_value(), c.contact);
    // A case that rightly expects no contact ends here, as there is no hit to compare.
    if (!hit) return;
    // The hit points at the caller's own platform rather than a copy, so the platform has to
    // outlive the hit.
    EXPECT_EQ(hit->platform, &kBlock);
    EXPECT_EQ(hit->side, c.side);
    EXPECT_NEAR(hit->t, c.t, 1e-5);
    EXPECT_NEAR(hit->x, c.x, 1e-4);
    EXPECT_NEAR(hit->y, c.y, 1e-4);
}

// In the first case the bottom edge goes from 94 to 102 and meets 100 at t = 6 / 8 = 0.75, which
// puts the centre at 148 + 2 * 0.75 = 149.5 and 82 + 8 * 0.75 = 88. Purely sideways movement
// reports no contact even where the end position overlaps, as with a right edge going from 96 to
// 106 across the left side at 100. Code that sweeps a box can't rely on it to stop level movement.
INSTANTIATE_TEST_SUITE_P(
    Directions, SweepBoxVsPlatform,
    ::testing::Values(
        // Both bottom corners land at the same t; the lower corner number (2) wins.
        SweepCase{"right and down onto the top",
                  {140, 70, 156, 94},
                  {142, 78, 158, 102},
                  true,
                  kHitTop,
                  0.75f,
                  149.5f,
                  88},
        SweepCase{"right and down into the left side",
                  {80, 110, 96, 134},
                  {90, 112, 106, 136},
                  true,
                  kHitLeft,
                  0.4f,
                  92,
                  122.8f},
        SweepCase{
            "right without vertical movement tests nothing", {80, 110, 96, 134}, {90, 110, 106, 134}, false},
        SweepCase{"right and up into the left side",
                  {80, 110, 96, 134},
                  {90, 108, 106, 132},
                  true,
                  kHitLeft,
                  0.4f,
                  92,
                  121.2f},
        SweepCase{"left and down into the right side",
                  {204, 110, 220, 134},
                  {196, 112, 212, 136},
                  true,
                  kHitRight,
                  0.5f,
                  208,
                  123},
        SweepCase{"left without vertical movement tests nothing",
                  {204, 110, 220, 134},
                  {196, 110, 212, 134},
                  false},
        SweepCase{"left and up into the bottom",
                  {140, 152, 156, 176},
                  {138, 146, 154, 170},
                  true,
                  kHitBottom,
                  1.0f / 3,
                  147.33333f,
                  162},
        SweepCase{"straight down onto the top",
                  {140, 70, 156, 94},
                  {140, 80, 156, 104},
                  true,
                  kHitTop,
                  0.6f,
                  148,
                  88},
        SweepCase{"straight up into the bottom",
                  {140, 152, 156, 176},
                  {140, 146, 156, 170},
                  true,
                  kHitBottom,
                  1.0f / 3,
                  148,
                  162},
        SweepCase{"not moving", {140, 90, 156, 114}, {140, 90, 156, 114}, false},
        SweepCase{"far away", {400, 400, 416, 424}, {402, 410, 418, 434}, false}),
    [](const auto& info) {
        std::string name = info.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

// The box moves by the smallest overlap. In the first case it reaches 14 below the top but at
// least 56 in from either side, so it goes up 14. In the left-side case 6 across beats 34 up.
TEST(BoxVsPlatform, PushesOutAlongTheShallowerAxis) {
    struct Case {
        const char* what;
        Platform platform;
        Rect box;
        int side;
        Rect expected;
        bool standsOn;
    };
    // For a platform without height the box centre decides: 102 lies below the line at 100 and is
    // pushed down, while exactly 100 counts as above and is pushed up. The point has neither width
    // nor height and is treated as a floor: the box goes down 10 although 6 to the left would have
    // cleared it.
    const Case cases[] = {
        {"onto the top", kBlock, {140, 90, 156, 114}, kHitTop, {140, 76, 156, 100}, true},
        {"below the bottom", kBlock, {140, 140, 156, 164}, kHitBottom, {140, 150, 156, 174}, false},
        {"out of the left side", kBlock, {90, 110, 106, 134}, kHitLeft, {84, 110, 100, 134}, false},
        {"out of the right side", kBlock, {195, 115, 211, 139}, kHitRight, {200, 115, 216, 139}, false},
        {"touching is no overlap", kBlock, {84, 110, 100, 134}, kHitNone, {84, 110, 100, 134}, false},
        // No height: a floor, always vertical, even with the box centred on it.
        {"no height, below its line", kThin, {140, 90, 156, 114}, kHitBottom, {140, 100, 156, 124}, false},
        {"no height, centred on it", kThin, {140, 88, 156, 112}, kHitTop, {140, 76, 156, 100}, true},
        // No width: a wall.
        {"no width",
         Platform{150, 100, 150, 150},
         {140, 110, 156, 134},
         kHitLeft,
         {134, 110, 150, 134},
         false},
        {"a point",
         Platform{150, 120, 150, 120},
         {140, 110, 156, 134},
         kHitBottom,
         {140, 120, 156, 144},
         false},
    };
    for (const Case& c : cases) {
        // boxVsPlatform moves the box in place, so each case works on a copy of its constant
        // rectangle.
        Rect box = c.box;
        PushOutResult result;
        boxVsPlatform(c.platform, box, result);
        EXPECT_EQ(result.side, c.side) << c.what;
        EXPECT_EQ(result.platform != nullptr, c.side != kHitNone) << c.what;
        // standingOn is set just for a push up onto a top, while side and platform are set for a
        // push in any direction.
        EXPECT_EQ(result.standingOn != nullptr, c.standsOn) << c.what;
        EXPECT_EQ(box.left, c.expected.left) << c.what;
        EXPECT_EQ(box.top, c.expected.top) << c.what;
        EXPECT_EQ(box.right, c.expected.right) << c.what;
        EXPECT_EQ(box.bottom, c.expected.bottom) << c.what;
    }
}

// A small map for the world-level queries: a floor, a wall and a bounce pad.
class WorldQueries : public ::testing::Test {
protected:
    // The accessors below address platforms by the order they are added here, so a new one belongs
    // at the end. recomputeBounds comes last so that the bounds take in all four.
    WorldQueries() {
        map.addPlatform(0, 100, 400, 120);                 // floor
        map.addPlatform(300, 0, 320, 100);                 // wall standing on it
        map.addPlatform(500, 100, 600, 110).bounceY = -4;  // bounce pad
        map.addPlatform(700, 100, 800, 100);               // no height
        map.recomputeBounds();
    }

    // One whole movement step of a soldier.
    SoldierStep step(Vec2& pos, Vec2& vel, int move, float dt = 1) {
        applySoldierVelocity(vel, move, false, dt);
        return moveSoldierBox(map.platformIndex(), map.bounds(), pos, vel, dt);
    }

    const Platform& floor() const { return map.platforms()[0]; }
    const Platform& wall() const { return map.platforms()[1]; }
    const Platform& pad() const { return map.platforms()[2]; }
    const Platform& thin() const { return map.platforms()[3]; }

    GameMap map;
};

TEST_F(WorldQueries, StandingStillStaysOnTheTop) {
    Vec2 pos{100, 88}, vel{0, 0};
    // Uneven frame lengths must not make a resting soldier sink, hop or gather falling speed, so
    // position and speed are compared exactly after each step.
    for (float dt : {1.0f, 2.5f, 0.3f, 1.0f}) {
        SoldierStep s = step(pos, vel, 0, dt);
        EXPECT_EQ(pos.y, 88);
        EXPECT_EQ(pos.x, 100);
        EXPECT_EQ(vel.y, 0);
        EXPECT_EQ(s.standingOn, &floor());
        EXPECT_FALSE(s.fell);
    }
}

TEST_F(WorldQueries, RunningIntoAWallStopsAtItsSide) {
    // The right side of the box starts at 299, one short of the wall at 300, and ends against it
    // at 292 + 8. Hitting the wall clears the sideways speed without losing the floor underfoot.
    Vec2 pos{291, 88}, vel{0, 0};
    SoldierStep s = step(pos, vel, 2);
    EXPECT_EQ(pos.x, 292);
    EXPECT_EQ(pos.y, 88);
    EXPECT_EQ(vel.x, 0);
    EXPECT_EQ(s.wall, &wall());
    EXPECT_EQ(s.standingOn, &floor());
}

TEST_F(WorldQueries, LandingOnABouncePadThrowsAtOnce) {
    // The feet start at 98 and cross the pad's top at 100 within this step. The soldier is set on
    // the pad and thrown in the same step, so it isn't reported as standing.
    Vec2 pos{550, 86}, vel{0, 3};
    SoldierStep s = step(pos, vel, 0);
    EXPECT_EQ(pos.y, 88);
    EXPECT_EQ(vel.y, -4);
    EXPECT_EQ(s.standingOn, nullptr);

    // A bounce vector with only bounceX set still throws (vy becomes its bounceY, 0).
    map.platforms()[2].bounceX = 2;
    map.platforms()[2].bounceY = 0;
    pos = {550, 86};
    vel = {0, 3};
    s = step(pos, vel, 1);
    EXPECT_EQ(vel.y, 0);
    // bounceX merely triggers the throw here: the sideways speed stays the one from running left
    // and does not become 2.
    EXPECT_EQ(vel.x, -1.8f);
    EXPECT_EQ(s.standingOn, nullptr);
}

TEST_F(WorldQueries, APlatformWithoutHeightHoldsButNeverStopsFromBelow) {
    Vec2 pos{750, 86}, vel{0, 3};
    EXPECT_EQ(step(pos, vel, 0).standingOn, &thin());
    EXPECT_EQ(pos.y, 88);
    pos = {750, 115};
    vel = {0, -4};
    step(pos, vel, 0);
    // A head stopped by the line at 100 would leave the centre at 112, so anything smaller proves
    // that the box went through, and the speed still points upwards.
    EXPECT_LT(pos.y, 112);
    EXPECT_LT(vel.y, 0);
    // A platform with height does stop the head.
    pos = {200, 135};
    vel = {0, -4};
    step(pos, vel, 0);
    // The floor's underside is at 120, so the head stops there with the centre 12 lower, and the
    // upward speed is cleared.
    EXPECT_EQ(pos.y, 132);
    EXPECT_EQ(vel.y, 0);
}

TEST_F(WorldQueries, FallingBelowTheBoundsIsReported) {
    // No platform reaches x = 1000, so nothing can catch the soldier, and starting one unit above
    // the lower bound makes a single step enough to cross it.
    Vec2 pos{1000, map.bounds().bottom - 1}, vel{0, 2};
    EXPECT_TRUE(step(pos, vel, 0).fell);
    pos = {1000, 0};
    vel = {0, 0};
    EXPECT_FALSE(step(pos, vel, 0).fell);
}

TEST_F(WorldQueries, TraceFindsTheNearestPlatformFromOutsideTheBounds) {
    const Rect& b = map.bounds();
    // The segment starts 100 outside the bounds, so the floor's left side at x = 0 lies 100 -
    // b.left along it, out of a length of the map's width plus 200.
    Segment s{b.left - 100, 110, b.right + 100, 110};
    TraceResult r = traceSegment(map.platformIndex(), s, kTracePlatforms);
    EXPECT_EQ(r.platform, &floor());
    EXPECT_EQ(r.side, kHitLeft);
    EXPECT_EQ(r.endX, 0);
    EXPECT_EQ(r.endY, 110);
    EXPECT_FLOAT_EQ(r.t, (100 - b.left) / (b.right - b.left + 200));
    EXPECT_EQ(r.startX, s.x1);

    // Without the platform flag the trace passes through everything and returns its end point with
    // t = 1. Soldier hits don't come from traceSegment itself; they are offered to its result
    // afterwards.
    TraceResult none = traceSegment(map.platformIndex(), s, kTraceSoldiers);
    EXPECT_FALSE(none.hit());
    EXPECT_EQ(none.t, 1);
    EXPECT_EQ(none.endX, s.x2);
    EXPECT_TRUE(segmentBlocked(map.platformIndex(), s));
    // At y = 50 the segment ends at x = 250, short of the wall at 300 and above the floor.
    EXPECT_FALSE(segmentBlocked(map.platformIndex(), Segment{0, 50, 250, 50}));
}

TEST_F(WorldQueries, SoldierHitsWinTiesAndLoseToNearerPlatforms) {
    Segment s{100, 50, 100, 150};  // meets the floor at t = 0.5
    TraceResult tie = traceSegment(map.platformIndex(), s, kTracePlatforms | kTraceSoldiers);
    // The arguments are soldier, body part, t and the hit point. On equal t the soldier replaces
    // the platform, whose pointer is cleared so that the result names one target.
    tie.offerSoldierHit(3, 1, 0.5f, 100, 100);
    EXPECT_EQ(tie.soldier, 3);
    EXPECT_EQ(tie.platform, nullptr);
    EXPECT_EQ(tie.bodyPart, 1);

    TraceResult nearer = traceSegment(map.platformIndex(), s, kTracePlatforms | kTraceSoldiers);
    // The floor is met at 0.5, so offers at 0.6 and 0.55 are both turned down and leave the
    // platform hit as it was.
    nearer.offerSoldierHit(2, 0, 0.6f, 100, 110);
    nearer.offerSoldierHit(4, 0, 0.55f, 100, 105);
    EXPECT_EQ(nearer.soldier, -1);
    EXPECT_EQ(nearer.platform, &floor());
    EXPECT_FLOAT_EQ(nearer.endY, 100);

    // This segment ends above the floor, so the result starts open at t = 1. Offering 0.9, 0.4 and
    // 0.7 shows that the nearest hit stays whatever the order: 0.4 replaces 0.9, then 0.7 is
    // refused.
    TraceResult open = traceSegment(map.platformIndex(), Segment{0, 0, 0, 50}, kTracePlatforms);
    open.offerSoldierHit(1, 2, 0.9f, 0, 45);
    open.offerSoldierHit(5, 0, 0.4f, 0, 20);
    open.offerSoldierHit(6, 0, 0.7f, 0, 35);
    EXPECT_EQ(open.soldier, 5);
    EXPECT_EQ(open.t, 0.4f);
    EXPECT_EQ(open.endY, 20);
}

TEST_F(WorldQueries, PushOutAndPointTests) {
    Rect box{100, 90, 116, 114};
    PushOutResult r = pushOutBox(map.platformIndex(), box);
    EXPECT_EQ(r.standingOn, &floor());
    EXPECT_EQ(box.bottom, 100);
    // Edges belong to the platform: its corners (0, 100) and (400, 120) are inside, and one unit
    // further right is outside.
    EXPECT_TRUE(pointInPlatform(map.platforms(), 0, 100));
    EXPECT_TRUE(pointInPlatform(map.platforms(), 400, 120));
    EXPECT_FALSE(pointInPlatform(map.platforms(), 401, 110));
}

TEST_F(WorldQueries, NonFiniteInputFindsNothingAndEnds) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (Segment s : {Segment{nan, 0, 100, 200}, Segment{0, 0, inf, 110}, Segment{-inf, 110, inf, 110}}) {
        TraceResult r = traceSegment(map.platformIndex(), s, kTracePlatforms);
        // For odd input the lookup through the index is held to the answer from the plain platform
        // list rather than to a fixed value. That the calls return at all is part of the test.
        TraceResult all = traceSegment(std::span<const Platform>(map.platforms()), s, kTracePlatforms);
        EXPECT_EQ(r.platform, all.platform);
        EXPECT_EQ(segmentBlocked(map.platformIndex(), s), segmentBlocked(map.platforms(), s));
    }
    EXPECT_FALSE(traceSegment(map.platformIndex(), Segment{nan, nan, nan, nan}, kTracePlatforms).hit());
    // Comparisons with NaN are false, so a soldier with a NaN position must come out standing on
    // nothing rather than on some arbitrary platform.
    Vec2 pos{nan, 50}, vel{0, 1};
    SoldierStep s = moveSoldierBox(map.platformIndex(), map.bounds(), pos, vel, 1);
    EXPECT_EQ(s.standingOn, nullptr);
    Rect box{nan, 0, 10, 10};
    EXPECT_EQ(pushOutBox(map.platformIndex(), box).platform, nullptr);
    EXPECT_FALSE(pointInPlatform(map.platforms(), nan, 110));

    // A platform with a NaN edge takes part in nothing.
    map.addPlatform(0, 0, nan, 1000);
    // An infinite edge rules a platform out as well: (10, 500) lies between these edges, yet the
    // last check expects it to be in no platform.
    map.addPlatform(-inf, 0, inf, 1000);
    map.recomputeBounds();
    // Both overloads are asked, since the index has to leave these platforms out just as the plain
    // list does.
    EXPECT_EQ(traceSegment(map.platforms(), Segment{-50, 50, 50, 50}, kTracePlatforms).platform, nullptr);
    EXPECT_EQ(traceSegment(map.platformIndex(), Segment{-50, 50, 50, 50}, kTracePlatforms).platform, nullptr);
    EXPECT_FALSE(pointInPlatform(map.platforms(), 10, 500));
}

}  // namespace
