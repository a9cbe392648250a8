/*
 * Checks reading and writing of maps against stored files. Each test parses a whole file into a
 * GameMap through load, compares the records with values written out by hand, and then passes the
 * map and the original string to expectSameBytesButBounds, which saves the map again and compares
 * the two.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "game/world/GameMap.h"
#include "tests/support/TestPaths.h"

namespace {

// Map files written by the editor's own writer: the game reads them to the same records and
// writes the same bytes back, apart from the bounds it recomputes.
std::string fixture(const std::string& name) {
    // Without VT_SOURCE_DIR the path starts at the current folder, so the tests must then run from
    // the top of the source tree.
    const char* source = std::getenv("VT_SOURCE_DIR");
    return readFile(std::string(source != nullptr ? source : ".") + "/tests/fixtures/maps/" + name);
}

GameMap load(const std::string& bytes) {
    GameMap map;
    // A failed read is recorded but does not stop the caller, so the tests assert list sizes
    // before they index.
    EXPECT_TRUE(map.readMap(std::string_view(bytes)));
    return map;
}

void expectSameBytesButBounds(const GameMap& map, const std::string& file) {
    std::string saved;
    map.writeMap(saved);
    // The title's length takes 4 bytes, the title follows, then 16 bytes of bounds. For "Every
    // kind" that is 4 + 10, so bytes 14 to 29 are left out.
    const std::size_t bounds = 4 + map.mapTitle().size();
    ASSERT_EQ(saved.size(), file.size());
    EXPECT_EQ(saved.substr(0, bounds), file.substr(0, bounds));
    EXPECT_EQ(saved.substr(bounds + 16), file.substr(bounds + 16));
}

TEST(EditorMapFiles, EveryKind) {
    const std::string file = fixture("every_kind.vtm");
    ASSERT_FALSE(file.empty());
    GameMap map = load(file);
    EXPECT_EQ(map.mapTitle(), "Every kind");
    ASSERT_EQ(map.platforms().size(), 4u);
    const Platform& flipped = map.platforms()[2];
    // Left stays greater than right: reading keeps flipped edges as they are stored.
    EXPECT_EQ(flipped.left, 260);
    EXPECT_EQ(flipped.right, 220);
    EXPECT_EQ(flipped.bounceX, 0);
    // The double -16777216 has the float -15.0 as its high half.
    EXPECT_EQ(flipped.bounceY, -15.0f);
    EXPECT_EQ(map.platforms()[1].bounceY, -4.0f);
    EXPECT_EQ(map.platforms()[3].bounceX, 1.5f);
    EXPECT_EQ(map.platforms()[3].bounceY, 0);
    ASSERT_EQ(map.spawnPointCount(), 3);
    EXPECT_EQ(map.spawnPoint(1).x, 0);
    EXPECT_EQ(map.spawnPoint(1).kind, kSpawnRedTeam);
    ASSERT_EQ(map.items().size(), 8u);
    const char* names[] = {"pwr_ammo",    "pwr_health", "pwr_armour", "M4",
                           "pwr_jetpack", "bush",       "rock",       "None"};
    for (int i = 0; i < 8; ++i) {
        // The eighth item has kind 9, not 7, so a kind is not simply the item's position.
        EXPECT_EQ(map.items()[std::size_t(i)].kind, i < 7 ? i : 9);
        EXPECT_EQ(map.items()[std::size_t(i)].name, names[i]);
    }
    EXPECT_EQ(map.items()[7].x, 150.25f);
    EXPECT_EQ(map.items()[7].y, -70.75f);
    // The editor's boundary is replaced by one from the platforms.
    EXPECT_EQ(map.bounds().left, -350);
    EXPECT_EQ(map.bounds().right, 470);
    expectSameBytesButBounds(map, file);
}

TEST(EditorMapFiles, BounceLadder) {
    const std::string file = fixture("bounce_ladder.vtm");
    ASSERT_FALSE(file.empty());
    GameMap map = load(file);
    const float bounceY[] = {0,      -4.0f,  -4.5f,  -5.0f,  -5.5f,  -6.0f,  -6.5f,
                             -7.0f,  -7.5f,  -8.0f,  -9.0f,  -10.0f, -11.0f, -12.0f,
                             -13.0f, -14.0f, -15.0f, -16.0f, -18.0f, -20.0f, -22.0f};
    ASSERT_EQ(map.platforms().size(), 21u);
    for (std::size_t i = 0; i < 21; ++i) {
        EXPECT_EQ(map.platforms()[i].left, -400 + 40 * float(i));
        EXPECT_EQ(map.platforms()[i].bounceX, 0);
        EXPECT_EQ(map.platforms()[i].bounceY, bounceY[i]) << i;
    }
    ASSERT_EQ(map.spawnPointCount(), 1);
    EXPECT_TRUE(map.items().empty());
    expectSameBytesButBounds(map, file);
}

TEST(EditorMapFiles, Empty) {
    const std::string file = fixture("empty.vtm");
    ASSERT_EQ(file.size(), 32u);
    GameMap map = load(file);
    EXPECT_EQ(map.mapTitle(), "");
    EXPECT_EQ(map.bounds().right, 0);
    expectSameBytesButBounds(map, file);
}

}  // namespace
