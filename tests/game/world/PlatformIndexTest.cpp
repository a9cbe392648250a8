#include "game/world/PlatformIndex.h"

#include <gtest/gtest.h>

#include <random>

#include "game/platform/Log.h"
#include "game/weapons/WorldCamera.h"
#include "game/world/Collision.h"
#include "game/world/GameMap.h"
#include "tests/support/RecordingRenderer.h"

namespace {

using Op = RecordingRenderer::Op;

// A generated map: mostly ordinary platforms, some flipped either way, some without height,
// some bounce pads, on an area that grows with the count. With copies, many platforms are
// followed by up to that many identical copies, and some repeat an earlier platform later on.
GameMap generatedMap(int count, std::mt19937& rng, int copies = 0) {
    const float side = 150.0f * std::sqrt(float(count));
    std::uniform_real_distribution<float> pos(0, side), width(4, 300), height(0, 60), chance(0, 1);
    GameMap map;
    for (int i = 0; i < count; ++i) {
        float l = pos(rng), t = pos(rng), w = width(rng), h = chance(rng) < 0.1f ? 0 : height(rng);
        float r = l + w, b = t + h;
        if (chance(rng) < 0.05f) std::swap(l, r);
        if (chance(rng) < 0.05f) std::swap(t, b);
        Platform& p = map.addPlatform(l, t, r, b);
        if (chance(rng) < 0.1f) p.bounceY = -4;
        if (copies == 0) continue;
        const Platform copy =
            map.platforms()[std::uniform_int_distribution<std::size_t>(0, map.platforms().size() - 1)(rng)];
        if (chance(rng) < 0.1f) map.platforms().push_back(copy);
        if (chance(rng) < 0.3f)
            map.platforms().insert(map.platforms().end(), std::uniform_int_distribution<int>(1, copies)(rng),
                                   Platform(map.platforms().back()));
    }
    map.recomputeBounds();
    return map;
}

// The index must answer exactly as testing every platform in map order does, whatever lies on
// node edges or outside the bounds.
// Copies of a platform, next to each other or apart, change no answer either: the index lists
// a run of copies once.
TEST(PlatformIndex, AnswersLikeTestingEveryPlatform) {
    std::mt19937 rng(1234);
    for (auto [count, copies] :
         {std::pair{1, 0}, {2, 0}, {30, 0}, {400, 0}, {3000, 0}, {2, 3}, {30, 20}, {400, 20}, {2000, 10}}) {
        GameMap map = generatedMap(count, rng, copies);
        const PlatformIndex& index = map.platformIndex();
        std::span<const Platform> all(map.platforms());
        const Rect& b = map.bounds();
        std::uniform_real_distribution<float> x(b.left - 100, b.right + 100), y(b.top - 100, b.bottom + 100);
        std::uniform_real_distribution<float> shortMove(-60, 60), longMove(-2000, 2000), speed(-6, 6);
        std::uniform_int_distribution<int> flagChoice(0, 2);
        const int flagsOf[3] = {kTracePlatforms, kTracePlatforms | kSidesOnly, kTracePlatforms | kFacesOnly};
        int hits = 0, landings = 0, pushes = 0;
        for (int i = 0; i < 3000; ++i) {
            float x0 = x(rng), y0 = y(rng);
            bool isShort = i % 3 != 0;
            Segment s{x0, y0, x0 + (isShort ? shortMove(rng) : longMove(rng)),
                      y0 + (isShort ? shortMove(rng) : longMove(rng))};
            if (i % 17 == 0) s.x2 = s.x1;  // vertical shots
            int flags = flagsOf[flagChoice(rng)];
            TraceResult a = traceSegment(index, s, flags), e = traceSegment(all, s, flags);
            ASSERT_EQ(a.platform, e.platform) << count << " " << copies << " " << i;
            ASSERT_EQ(a.side, e.side);
            ASSERT_EQ(a.t, e.t);
            ASSERT_EQ(a.endX, e.endX);
            ASSERT_EQ(a.endY, e.endY);
            ASSERT_EQ(segmentBlocked(index, s), segmentBlocked(all, s));
            hits += e.platform != nullptr;

            Vec2 p1{x0, y0}, v1{speed(rng), speed(rng)};
            Vec2 p2 = p1, v2 = v1;
            if (i % 11 == 0) v1.y = v2.y = 0;
            float dt = 0.5f + float(i % 4);
            SoldierStep sa = moveSoldierBox(index, b, p1, v1, dt), se = moveSoldierBox(all, b, p2, v2, dt);
            ASSERT_EQ(p1.x, p2.x) << count << " " << i;
            ASSERT_EQ(p1.y, p2.y);
            ASSERT_EQ(v1.x, v2.x);
            ASSERT_EQ(v1.y, v2.y);
            ASSERT_EQ(sa.standingOn, se.standingOn);
            ASSERT_EQ(sa.wall, se.wall);
            ASSERT_EQ(sa.fell, se.fell);
            landings += se.standingOn != nullptr || v2.y != v1.y;

            Rect box1 = soldierBox({x0, y0}), box2 = box1;
            PushOutResult ra = pushOutBox(index, box1), re = pushOutBox(all, box2);
            ASSERT_EQ(ra.platform, re.platform) << count << " " << i;
            ASSERT_EQ(ra.side, re.side);
            ASSERT_EQ(ra.standingOn, re.standingOn);
            ASSERT_EQ(box1.left, box2.left);
            ASSERT_EQ(box1.top, box2.top);
            pushes += re.platform != nullptr;
        }
        // The comparison only means something if the queries meet platforms.
        if (count >= 30) {
            EXPECT_GT(hits, 100) << count;
            EXPECT_GT(pushes, 20) << count;
        }
    }
}

TEST(PlatformIndex, SplitsWhereTwoOrMorePlatformsMeetAndStopsAtTheDepth) {
    std::vector<Platform> platforms = {{10, 10, 20, 20}, {60, 60, 70, 70}, {80, 80, 90, 90}};
    PlatformIndex index;
    index.buildIndex(platforms, {0, 0, 100, 100}, 2);
    const IndexNode& root = index.root();
    EXPECT_EQ(root.depth, 2);
    EXPECT_EQ(root.platforms.size(), 3u);
    ASSERT_EQ(root.children.size(), 4u);
    // The top-left quarter holds one platform and stops. The bottom-right holds two and splits
    // once more; its quarters have no depth left and stop whatever they hold.
    EXPECT_EQ(root.children[0].platforms.size(), 1u);
    EXPECT_TRUE(root.children[0].children.empty());
    EXPECT_TRUE(root.children[1].platforms.empty());
    const IndexNode& corner = root.children[3];
    EXPECT_EQ(corner.platforms.size(), 2u);
    EXPECT_EQ(corner.depth, 1);
    ASSERT_EQ(corner.children.size(), 4u);
    EXPECT_EQ(corner.children[0].rect.left, 50);
    EXPECT_EQ(corner.children[0].rect.right, 75);
    EXPECT_EQ(corner.children[0].platforms.size(), 1u);
    EXPECT_EQ(corner.children[3].platforms.size(), 1u);
    EXPECT_TRUE(corner.children[3].children.empty());

    EXPECT_EQ(&index.nodeForSegment({12, 12, 40, 40}), &root.children[0]);
    EXPECT_EQ(&index.nodeForSegment({12, 12, 60, 60}), &root);
    EXPECT_EQ(&index.nodeForSegment({-5, 12, 40, 40}), &root);
    ASSERT_EQ(index.collectNodes({61, 61, 65, 65}, {62, 62, 66, 66}).size(), 1u);
    EXPECT_EQ(index.collectNodes({61, 61, 65, 65}, {62, 62, 66, 66})[0], &corner.children[0]);
    // Boxes that straddle a split are tested in every leaf with platforms that they touch, and
    // boxes reaching outside the tree against everything.
    auto straddling = index.collectNodes({70, 70, 80, 80}, {70, 70, 80, 80});
    ASSERT_EQ(straddling.size(), 2u);
    EXPECT_EQ(straddling[0], &corner.children[0]);
    EXPECT_EQ(straddling[1], &corner.children[3]);
    auto outside = index.collectNodes({-10, 0, 5, 5}, {0, 0, 5, 5});
    ASSERT_EQ(outside.size(), 1u);
    EXPECT_EQ(outside[0], &root);
    // A node without platforms gives nothing to test.
    EXPECT_TRUE(index.collectNodes({60, 10, 70, 20}, {60, 10, 70, 20}).empty());
}

std::size_t referencesIn(const IndexNode& node) {
    std::size_t n = node.platforms.size();
    for (const IndexNode& child : node.children) n += referencesIn(child);
    return n;
}

// Platforms piled on one another touch every node: a small file of them must not make an
// index that lists each of them in thousands of nodes, and the queries still answer right.
TEST(PlatformIndex, PiledPlatformsKeepTheIndexSmall) {
    GameMap map;
    for (int i = 0; i < 3000; ++i) map.addPlatform(0, 0, 1000, float(10 + i % 7));
    map.addPlatform(2000, 500, 2100, 520);
    map.recomputeBounds();
    const IndexNode& root = map.platformIndex().root();
    EXPECT_EQ(root.platforms.size(), 3001u);
    EXPECT_LT(referencesIn(root), 20u * 3001 + 65536);
    EXPECT_FALSE(root.children.empty());

    std::span<const Platform> all(map.platforms());
    const Segment shots[] = {{500, -100, 500, 300}, {2050, 400, 2050, 600}, {-300, 5, 1500, 5}};
    for (const Segment& s : shots) {
        TraceResult a = traceSegment(map.platformIndex(), s, kTracePlatforms);
        TraceResult e = traceSegment(all, s, kTracePlatforms);
        EXPECT_EQ(a.platform, e.platform);
        EXPECT_EQ(a.t, e.t);
        EXPECT_NE(e.platform, nullptr);
    }
    Rect a = soldierBox({2050, 505}), e = a;
    EXPECT_EQ(pushOutBox(map.platformIndex(), a).platform, pushOutBox(all, e).platform);
    EXPECT_EQ(a.top, e.top);
}

// A map of nothing but copies of one platform (a file made or damaged so) lists the first copy
// alone, and every query names that first copy, as testing every platform in order does.
TEST(PlatformIndex, CopiesOfOnePlatformAreListedOnce) {
    GameMap map;
    for (int i = 0; i < 100000; ++i) map.addPlatform(0, 600, 2000, 640);
    map.addPlatform(500, 500, 520, 600);
    map.recomputeBounds();
    const IndexNode& root = map.platformIndex().root();
    ASSERT_EQ(root.platforms.size(), 2u);
    EXPECT_EQ(root.platforms[0], &map.platforms()[0]);
    EXPECT_LT(referencesIn(root), 1000u);

    std::span<const Platform> all(map.platforms());
    Rect a = soldierBox({510, 595}), e = a;
    PushOutResult ra = pushOutBox(map.platformIndex(), a), re = pushOutBox(all, e);
    EXPECT_EQ(ra.platform, re.platform);
    EXPECT_EQ(ra.side, re.side);
    EXPECT_EQ(a.left, e.left);
    EXPECT_EQ(a.top, e.top);
    Vec2 p1{100, 586}, v1{1.8f, 3}, p2 = p1, v2 = v1;
    SoldierStep sa = moveSoldierBox(map.platformIndex(), map.bounds(), p1, v1, 1);
    SoldierStep se = moveSoldierBox(all, map.bounds(), p2, v2, 1);
    EXPECT_EQ(sa.standingOn, &map.platforms()[0]);
    EXPECT_EQ(sa.standingOn, se.standingOn);
    EXPECT_EQ(p1.y, p2.y);
    TraceResult ta = traceSegment(map.platformIndex(), {100, 0, 100, 1000}, kTracePlatforms);
    EXPECT_EQ(ta.platform, &map.platforms()[0]);
}

TEST(PlatformIndex, DebugDrawingShowsVisitedNodesOnce) {
    MemoryLog log;
    RecordingRenderer renderer(log);
    WorldCamera camera(renderer, [](int) { return nullptr; });
    std::vector<Platform> platforms = {{10, 10, 20, 20}, {60, 60, 70, 70}, {80, 80, 90, 90}};
    PlatformIndex index;
    index.buildIndex(platforms, {0, 0, 100, 100}, 2);

    index.collectNodes({61, 61, 65, 65}, {61, 61, 65, 65});
    index.drawDebug(camera, false);
    auto lines = renderer.callsOf(Op::Line);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].v[0], 50);
    EXPECT_EQ(lines[0].v[1], 50);
    EXPECT_EQ(lines[0].lineWidth, 1);  // a node that was never split has depth 1
    EXPECT_EQ(lines[0].colour, makeColour(0, 255, 0));
    EXPECT_EQ(renderer.lineWidth, 1);

    // The marks are cleared; the editor shows every node, children first, empty ones in red.
    renderer.clear();
    index.drawDebug(camera, false);
    EXPECT_TRUE(renderer.calls.empty());
    index.drawDebug(camera, true);
    auto fills = renderer.callsOf(Op::Fill);
    ASSERT_EQ(fills.size(), 4u);  // the empty quarters at both levels
    EXPECT_EQ(fills[0].colour, makeColour(255, 0, 0));
    EXPECT_EQ(fills[0].v[0], 50);
    lines = renderer.callsOf(Op::Line);
    ASSERT_EQ(lines.size(), 9u * 4);
    EXPECT_EQ(lines.back().lineWidth, 2);  // the root comes last
}

}  // namespace
