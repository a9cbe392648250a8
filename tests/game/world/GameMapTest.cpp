#include "game/world/GameMap.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <limits>

#include "game/platform/Log.h"
#include "game/weapons/WorldCamera.h"
#include "tests/game/world/MapBytes.h"
#include "tests/support/RecordingRenderer.h"
#include "tests/support/TestPaths.h"

namespace {

using Op = RecordingRenderer::Op;

// The bounce presets of the map editor are doubles; their low half is bounceX, the high half
// bounceY.
MapBytes& bouncePreset(MapBytes& b, std::uint64_t bits) {
    return b.u32(std::uint32_t(bits & 0xffffffffu)).u32(std::uint32_t(bits >> 32));
}

std::uint64_t doubleBits(double d) {
    std::uint64_t bits;
    std::memcpy(&bits, &d, 8);
    return bits;
}

// A map with a normal, a flipped and two bounce platforms, spawns of every kind and items
// including a decoration and a kind nobody knows.
std::string sampleMap() {
    MapBytes b;
    b.text("Test arena").f32(-1).f32(-2).f32(3).f32(4);
    b.i32(4);
    b.f32(0).f32(100).f32(400).f32(120).f32(0).f32(0);
    b.f32(300).f32(50).f32(200).f32(60);  // left > right, as the editor can store it
    bouncePreset(b, doubleBits(-512.0));  // high half -4.0
    b.f32(-50).f32(10).f32(-20).f32(30);
    bouncePreset(b, doubleBits(-268435456.0));  // high half -22.0
    b.f32(500).f32(500).f32(600).f32(510);
    b.u32(0x7f800001u).u32(0xffc12345u);  // NaN patterns stay as they are
    b.i32(3).f32(10).f32(20).i32(0).f32(30).f32(40).i32(1).f32(50).f32(60).i32(2);
    b.i32(3);
    b.i32(6).f32(100).f32(90).text("tree");
    b.i32(3).f32(150).f32(90).text("Shotgun");
    b.i32(9).f32(1).f32(2).text("whatever");
    return b.bytes;
}

// Offset of the four bounds floats in a file with this title.
std::size_t boundsOffset(const std::string& title) {
    return 4 + title.size();
}

TEST(GameMapFile, LoadThenSaveKeepsEveryRecordByteForByte) {
    GameMap map;
    const std::string file = sampleMap();
    ASSERT_TRUE(map.readMap(std::string_view(file)));
    EXPECT_EQ(map.mapTitle(), "Test arena");
    ASSERT_EQ(map.platforms().size(), 4u);
    EXPECT_EQ(map.platforms()[1].left, 300);
    EXPECT_EQ(map.platforms()[1].right, 200);
    EXPECT_EQ(map.platforms()[1].bounceY, -4.0f);
    EXPECT_EQ(map.platforms()[2].bounceY, -22.0f);
    ASSERT_EQ(map.spawnPointCount(), 3);
    EXPECT_EQ(map.spawnPoint(2).kind, kSpawnBlueTeam);
    ASSERT_EQ(map.items().size(), 3u);
    EXPECT_EQ(map.items()[2].kind, 9);

    std::string saved;
    map.writeMap(saved);
    ASSERT_EQ(saved.size(), file.size());
    const std::size_t b = boundsOffset("Test arena");
    EXPECT_EQ(saved.substr(0, b), file.substr(0, b));
    EXPECT_EQ(saved.substr(b + 16), file.substr(b + 16));

    // Bounds come from the raw platform values, 250 beyond them.
    const Rect& r = map.bounds();
    EXPECT_EQ(r.left, -300);
    EXPECT_EQ(r.top, -240);
    EXPECT_EQ(r.right, 850);
    EXPECT_EQ(r.bottom, 760);
    EXPECT_EQ(map.boundsCentre().x, 275);
    EXPECT_EQ(map.boundsCentre().y, 260);
}

TEST(GameMapFile, EmptyMapGetsZeroBounds) {
    GameMap map;
    MapBytes b;
    b.text("").f32(-250).f32(-250).f32(250).f32(250).i32(0).i32(0).i32(0);
    ASSERT_TRUE(map.readMap(std::string_view(b.bytes)));
    EXPECT_EQ(map.bounds().left, 0);
    EXPECT_EQ(map.bounds().top, 0);
    EXPECT_EQ(map.bounds().right, 0);
    EXPECT_EQ(map.bounds().bottom, 0);
    EXPECT_TRUE(map.platformIndex().root().platforms.empty());
}

TEST(GameMapFile, RejectsEveryTruncationAndKeepsTheMap) {
    const std::string file = sampleMap();
    for (std::size_t n = 0; n < file.size(); ++n) {
        GameMap map;
        EXPECT_FALSE(map.readMap(std::string_view(file).substr(0, n))) << "length " << n;
        EXPECT_EQ(map.mapTitle(), "Noname");
        EXPECT_TRUE(map.platforms().empty());
        EXPECT_EQ(map.spawnPointCount(), 0);
        EXPECT_TRUE(map.items().empty());
    }
}

TEST(GameMapFile, RejectsAbsurdLengthsAndCounts) {
    auto header = [](const std::string& title) {
        MapBytes b;
        b.text(title).f32(0).f32(0).f32(0).f32(0);
        return b;
    };
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"title of 256 bytes",
         MapBytes().text(std::string(256, 'a')).f32(0).f32(0).f32(0).f32(0).i32(0).i32(0).i32(0).bytes},
        {"negative platform count", header("x").i32(-1).i32(0).i32(0).bytes},
        {"platform count beyond the file", header("x").i32(0x7fffffff).i32(0).i32(0).bytes},
        {"spawn count beyond the file", header("x").i32(0).i32(1000).i32(0).bytes},
        {"negative item count", header("x").i32(0).i32(0).i32(-5).bytes},
        {"item name beyond the file",
         header("x").i32(0).i32(0).i32(1).i32(1).f32(0).f32(0).u32(0xffffffffu).bytes},
    };
    for (const Case& c : cases) {
        GameMap map;
        EXPECT_FALSE(map.readMap(std::string_view(c.bytes))) << c.what;
    }
    // A title of exactly 255 bytes is fine.
    GameMap map;
    std::string ok = header(std::string(255, 't')).i32(0).i32(0).i32(0).bytes;
    EXPECT_TRUE(map.readMap(std::string_view(ok)));
    EXPECT_EQ(map.mapTitle().size(), 255u);
}

// Bounce halves as stored and as read: a finite bounceY held to the limit, everything else
// kept as it is (a NaN is compared by its bits).
TEST(GameMapFile, BouncesAreHeldToTheLimitTheMovementSurvives) {
    const float limit = GameMap::kBounceLimit;
    const float big = std::numeric_limits<float>::max();
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::bit_cast<float>(0x7fc01234u);
    struct Case {
        float storedX, storedY;
        float readX, readY;
    };
    const Case cases[] = {
        {0, -4, 0, -4},
        {0, -22, 0, -22},
        {-limit, limit, -limit, limit},
        {0, -big, 0, -limit},
        {0, big, 0, limit},
        {5000, 0, 5000, 0},
        {-big, -4, -big, -4},
        {1e-30f, -1000.5f, 1e-30f, -limit},
        {-inf, nan, -inf, nan},
        {nan, -inf, nan, -inf},
    };
    for (const Case& k : cases) {
        MapBytes b;
        b.text("b").f32(0).f32(0).f32(0).f32(0).i32(1);
        b.f32(0).f32(100).f32(400).f32(120).f32(k.storedX).f32(k.storedY).i32(0).i32(0);
        GameMap map;
        ASSERT_TRUE(map.readMap(std::string_view(b.bytes)));
        const Platform& p = map.platforms()[0];
        EXPECT_EQ(std::bit_cast<std::uint32_t>(p.bounceX), std::bit_cast<std::uint32_t>(k.readX))
            << k.storedX;
        EXPECT_EQ(std::bit_cast<std::uint32_t>(p.bounceY), std::bit_cast<std::uint32_t>(k.readY))
            << k.storedY;
    }
}

TEST(GameMapFile, ReadsAndWritesOpenFiles) {
    TempDir dir;
    const std::string path = dir.file("arena.vtm");
    ASSERT_TRUE(writeFile(path, sampleMap()));
    GameMap map;
    std::FILE* in = std::fopen(path.c_str(), "rb");
    ASSERT_NE(in, nullptr);
    EXPECT_TRUE(map.readMap(in));
    std::fclose(in);

    const std::string out = dir.file("copy.vtm");
    std::FILE* f = std::fopen(out.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(map.writeMap(f));
    std::fclose(f);
    std::string expected;
    map.writeMap(expected);
    EXPECT_EQ(readFile(out), expected);
    EXPECT_FALSE(map.readMap(static_cast<std::FILE*>(nullptr)));
}

TEST(GameMapModel, TitlesAreCutToWhatAFileHolds) {
    GameMap map;
    map.setMapTitle(std::string(300, 'q'));
    EXPECT_EQ(map.mapTitle().size(), 255u);
    std::string bytes;
    map.writeMap(bytes);
    GameMap again;
    EXPECT_TRUE(again.readMap(std::string_view(bytes)));
}

TEST(GameMapModel, NonFinitePlatformsAreKeptButInert) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    GameMap map;
    map.addPlatform(nan, 0, 10, 10);
    map.addPlatform(-inf, 0, inf, 10);
    map.addPlatform(0, 100, 50, 120);
    map.recomputeBounds();
    // Only the finite platform makes the bounds and enters the index.
    EXPECT_EQ(map.bounds().left, -250);
    EXPECT_EQ(map.bounds().bottom, 370);
    ASSERT_EQ(map.platformIndex().root().platforms.size(), 1u);
    EXPECT_EQ(map.platformIndex().root().platforms[0], &map.platforms()[2]);

    std::string bytes;
    map.writeMap(bytes);
    GameMap again;
    ASSERT_TRUE(again.readMap(std::string_view(bytes)));
    EXPECT_TRUE(std::isnan(again.platforms()[0].left));
    EXPECT_EQ(again.platforms()[1].right, inf);

    MemoryLog log;
    RecordingRenderer renderer(log);
    WorldCamera camera(renderer, [](int) { return nullptr; });
    camera.setOrigin(-400, -300);
    again.draw(camera);
    EXPECT_EQ(renderer.callsOf(Op::Fill).size(), 1u);
}

TEST(GameMapModel, AddPlatformEmptiesTheIndexUntilBoundsAreRecomputed) {
    GameMap map;
    map.addPlatform(0, 0, 10, 10);
    map.recomputeBounds();
    Platform& p = map.addPlatform(20, 0, 30, 10);
    EXPECT_EQ(p.bounceX, 0);
    EXPECT_EQ(p.bounceY, 0);
    EXPECT_TRUE(map.platformIndex().root().platforms.empty());
    map.recomputeBounds();
    EXPECT_EQ(map.platformIndex().root().platforms.size(), 2u);
    EXPECT_EQ(map.bounds().right, 280);
}

// Legacy layout: 44 header bytes, spawns (x, y), skipped 24-byte records, platforms (8 skipped
// bytes, then left, top, right, bottom).
std::string legacyMap() {
    MapBytes b;
    b.raw(std::string(44, '\x7f'));
    b.i32(2).f32(10).f32(20).f32(30).f32(40);
    b.i32(1).raw(std::string(24, '\x01'));
    b.i32(2);
    b.i32(7).i32(8).f32(0).f32(100).f32(200).f32(120);
    b.i32(9).i32(9).f32(300).f32(50).f32(350).f32(70);
    return b.bytes;
}

TEST(LegacyImport, TakesSpawnsAndPlatformRectangles) {
    GameMap map;
    ASSERT_TRUE(map.importLegacyMap(std::string_view(legacyMap())));
    ASSERT_EQ(map.spawnPointCount(), 2);
    EXPECT_EQ(map.spawnPoint(1).x, 30);
    EXPECT_EQ(map.spawnPoint(1).y, 40);
    EXPECT_EQ(map.spawnPoint(1).kind, kSpawnAnyTeam);
    ASSERT_EQ(map.platforms().size(), 2u);
    const Platform& p = map.platforms()[1];
    EXPECT_EQ(p.left, 300);
    EXPECT_EQ(p.top, 50);
    EXPECT_EQ(p.right, 350);
    EXPECT_EQ(p.bottom, 70);
    EXPECT_EQ(p.bounceX, 0);
    EXPECT_EQ(p.bounceY, 0);
    EXPECT_TRUE(map.items().empty());
    EXPECT_EQ(map.bounds().left, -250);
    EXPECT_EQ(map.bounds().right, 600);
    EXPECT_EQ(map.platformIndex().root().platforms.size(), 2u);
}

TEST(LegacyImport, DoesNothingOnAMapWithPlatformsOrABadFile) {
    GameMap map;
    map.addPlatform(0, 0, 1, 1);
    EXPECT_FALSE(map.importLegacyMap(std::string_view(legacyMap())));
    EXPECT_EQ(map.platforms().size(), 1u);
    EXPECT_EQ(map.spawnPointCount(), 0);

    const std::string file = legacyMap();
    for (std::size_t n = 0; n < file.size(); n += 3) {
        GameMap empty;
        EXPECT_FALSE(empty.importLegacyMap(std::string_view(file).substr(0, n))) << "length " << n;
        EXPECT_EQ(empty.spawnPointCount(), 0);
        EXPECT_TRUE(empty.platforms().empty());
    }
    GameMap missing;
    EXPECT_FALSE(missing.importLegacyMap(std::string("/nonexistent/old.map")));

    TempDir dir;
    ASSERT_TRUE(writeFile(dir.file("old.map"), file));
    GameMap fromFile;
    EXPECT_TRUE(fromFile.importLegacyMap(dir.file("old.map")));
    EXPECT_EQ(fromFile.platforms().size(), 2u);
}

// Drawing: the map in its passes, through a camera whose origin is (100, 50).
class MapDrawing : public ::testing::Test {
protected:
    MapDrawing() : renderer(log), camera(renderer, [this](int id) { return id == 7 ? &tree : nullptr; }) {
        camera.setOrigin(100, 50);
        tree.px2 = 20;
        tree.py2 = 10;
    }

    MemoryLog log;
    RecordingRenderer renderer;
    Sprite tree;
    WorldCamera camera;
    GameMap map;
};

TEST_F(MapDrawing, PassesComeInOrderWithBounceMarks) {
    Platform& plain = map.addPlatform(200, 300, 300, 320);
    (void)plain;
    Platform& bouncy = map.addPlatform(400, 200, 500, 210);
    bouncy.bounceY = -4;
    Platform& sideways = map.addPlatform(600, 200, 700, 210);
    sideways.bounceX = 3;  // bounces, but gets no marks
    map.items().push_back({kItemForeground, 250, 250, "tree"});
    map.items().push_back({kItemBackground, 150, 150, "tree"});
    map.items().push_back({9, 150, 150, "tree"});
    map.resolveSprites([](const std::string& name) { return name == "tree" ? 7 : 0; });
    map.draw(camera);

    std::vector<Op> ops;
    for (const auto& c : renderer.calls)
        if (c.op != Op::Bind) ops.push_back(c.op);
    // Bodies come before frames, so the frames stay visible on top of them.
    std::vector<Op> expected = {Op::Quad};
    expected.insert(expected.end(), 3, Op::Fill);
    expected.insert(expected.end(), 4 + 4 + 4 + 4, Op::Line);
    EXPECT_EQ(ops, expected);

    // Background decoration centred at (150, 150) at scale 0.8: 16 x 8 on screen.
    const auto quad = renderer.callsOf(Op::Quad)[0];
    EXPECT_FLOAT_EQ(quad.v[0], 42);
    EXPECT_FLOAT_EQ(quad.v[1], 96);
    EXPECT_FLOAT_EQ(quad.v[2], 58);
    EXPECT_FLOAT_EQ(quad.v[3], 104);
    EXPECT_EQ(quad.alpha, 255);

    const auto lines = renderer.callsOf(Op::Line);
    const Colour black = makeColour(0, 0, 0, 255);
    // The plain frame starts at its top-left corner.
    EXPECT_EQ(lines[0].v[0], 100);
    EXPECT_EQ(lines[0].v[1], 250);
    EXPECT_EQ(lines[0].colour, black);
    // Bounce marks after the bouncy platform's frame: screen y = top - 1 and top - 2.
    struct Mark {
        float x1, y, x2;
        Colour start, end;
    } marks[] = {{300, 149, 351, makeColour(0, 0, 0, 50), black},
                 {400, 149, 349, makeColour(0, 0, 0, 50), black},
                 {300, 148, 351, makeColour(0, 0, 0, 0), makeColour(0, 0, 0, 100)},
                 {400, 148, 349, makeColour(0, 0, 0, 0), makeColour(0, 0, 0, 100)}};
    for (int i = 0; i < 4; ++i) {
        const auto& l = lines[std::size_t(8 + i)];
        EXPECT_EQ(l.v[0], marks[i].x1) << i;
        EXPECT_EQ(l.v[1], marks[i].y) << i;
        EXPECT_EQ(l.v[2], marks[i].x2) << i;
        EXPECT_EQ(l.v[3], marks[i].y) << i;
        EXPECT_EQ(l.colour, marks[i].start) << i;
        EXPECT_EQ(l.colourEnd, marks[i].end) << i;
    }
    // Bodies are one unit larger all round, in white.
    const auto fill = renderer.callsOf(Op::Fill)[0];
    EXPECT_EQ(fill.v[0], 99);
    EXPECT_EQ(fill.v[1], 249);
    EXPECT_EQ(fill.v[2], 201);
    EXPECT_EQ(fill.v[3], 271);
    EXPECT_EQ(fill.colour, makeColour(255, 255, 255, 255));

    // The foreground decoration is drawn only when the world asks for it, after the soldiers.
    renderer.clear();
    for (const MapItem& item : map.items()) map.drawForegroundItem(camera, item);
    ASSERT_EQ(renderer.callsOf(Op::Quad).size(), 1u);
    EXPECT_FLOAT_EQ(renderer.callsOf(Op::Quad)[0].v[0], 142);
}

// Bodies and frames are opaque: a copy drawn right after its platform would change no pixel and
// is left out. The translucent marks of a bounce platform darken with every copy, and a copy
// after another platform may cover it, so those are drawn.
TEST_F(MapDrawing, CopiesOfAPlatformDrawOnlyWhatShows) {
    GameMap one;
    one.addPlatform(200, 300, 300, 320);
    one.draw(camera);
    const auto single = renderer.calls;
    renderer.clear();
    for (int i = 0; i < 1000; ++i) map.addPlatform(200, 300, 300, 320);
    map.draw(camera);
    EXPECT_EQ(renderer.calls.size(), single.size());
    for (std::size_t i = 0; i < single.size() && i < renderer.calls.size(); ++i) {
        EXPECT_EQ(renderer.calls[i].op, single[i].op) << i;
        EXPECT_EQ(renderer.calls[i].v[0], single[i].v[0]) << i;
        EXPECT_EQ(renderer.calls[i].colour, single[i].colour) << i;
    }

    renderer.clear();
    map.platforms().clear();
    for (int i = 0; i < 3; ++i) map.addPlatform(400, 200, 500, 210).bounceY = -4;
    map.addPlatform(200, 300, 300, 320);
    map.addPlatform(400, 200, 500, 210).bounceY = -4;
    map.draw(camera);
    EXPECT_EQ(renderer.callsOf(Op::Fill).size(), 3u);
    EXPECT_EQ(renderer.callsOf(Op::Line).size(), 4u * (4 + 4) + 4u);
}

TEST_F(MapDrawing, SkipsPlatformsOutsideTheView) {
    // The view is (100, 50)-(900, 650); edges that touch it still count.
    map.addPlatform(0, 0, 99, 40);        // left of and above it
    map.addPlatform(0, 0, 100, 50);       // touches the corner
    map.addPlatform(901, 100, 950, 120);  // right of it
    map.addPlatform(300, 651, 400, 700);  // below it
    map.addPlatform(850, 600, 1000, 700);
    map.draw(camera);
    const auto fills = renderer.callsOf(Op::Fill);
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_EQ(fills[0].v[0], -101);
    EXPECT_EQ(fills[1].v[0], 749);
    EXPECT_EQ(renderer.callsOf(Op::Line).size(), 8u);
}

}  // namespace
