/*
 * Writes TGA images and a text table into a temporary folder, has SpriteTable load them, and
 * compares the resulting textures, sprites and log lines. The tests load the image folders before
 * the table, because a bracketed line in the table names a loaded texture that the sprite lines
 * after it cut from. Results are read back by index through spriteIndex and sprite. The log counts
 * as part of the result: some tests compare it whole, so an extra, missing or reordered message
 * fails them.
 */
#include "game/platform/SpriteTable.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/platform/Log.h"
#include "game/platform/NullRenderer.h"
#include "tests/support/TestPaths.h"

namespace {

// An uncompressed 24-bit TGA of the given size.
std::string tga(int width, int height) {
    // Header bytes not set below stay zero, so the file has no colour map and its origin is at the
    // bottom. Sizes are stored low byte first: a width of 64 gives byte 12 = 64 and byte 13 = 0.
    std::string bytes(18, '\0');
    bytes[2] = 2;
    bytes[12] = char(width & 0xff);
    bytes[13] = char(width >> 8);
    bytes[14] = char(height & 0xff);
    bytes[15] = char(height >> 8);
    bytes[16] = 24;
    bytes.append(std::size_t(width * height * 3), '\x7f');
    return bytes;
}

class SpriteTableTest : public ::testing::Test {
protected:
    std::string data() const { return dir.file("Data"); }
    // A failed ASSERT_TRUE returns from this helper only; the calling test is marked failed but
    // runs on.
    void image(const std::string& path, int w, int h) { ASSERT_TRUE(writeFile(dir.file(path), tga(w, h))); }
    bool table(const std::string& text) {
        writeFile(dir.file("Data/VTgfx.gtb"), text);
        return sprites.loadTable(dir.file("Data/VTgfx.gtb"));
    }

    // The order of these members matters: the renderer is built on the log and the table on both,
    // and destruction runs the other way round.
    TempDir dir;
    MemoryLog log;
    NullRenderer renderer{log};
    SpriteTable sprites{renderer, log};
};

TEST_F(SpriteTableTest, LoadsEveryImageOfTheFolderInNameOrder) {
    // b.tga is written before a.tga, so creation order would not give the log order expected
    // below.
    image("Data/Images/b.tga", 64, 32);
    image("Data/Images/a.tga", 32, 32);
    ASSERT_TRUE(writeFile(dir.file("Data/Images/broken.tga"), "not a picture"));
    ASSERT_TRUE(writeFile(dir.file("Data/Images/notes.txt"), "not listed"));

    sprites.addImageFolder(data());

    // The folder passed in is the parent of Images. The text file leaves no line at all, while the
    // broken picture is reported with its full path and gets no texture.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Loaded a.tga (32 x 32)", "Loaded b.tga (64 x 32)",
                                                   "Couldn't load " + data() + "/Images/broken.tga"}));
    ASSERT_EQ(sprites.textureCount(), 2);
    ASSERT_NE(sprites.textureByName("b.tga"), nullptr);
    EXPECT_EQ(sprites.textureByName("b.tga")->width, 64);
    EXPECT_EQ(sprites.textureByName("B.tga"), nullptr);
    EXPECT_EQ(sprites.textureByName("broken.tga"), nullptr);
}

TEST_F(SpriteTableTest, ReadsSpritesOfTheCurrentImage) {
    image("Data/Images/a.tga", 32, 32);
    image("Data/Images/b.tga", 64, 16);
    sprites.addImageFolder(data());
    // Drops the messages about the images, so the comparison below sees only what the table logs.
    log.lines.clear();
    const std::string longName(240, 'n');

    // The sprite before any bracketed line belongs to no image, which the log reports as
    // UNDEFINED. Lines without four numbers are passed over silently, extra spaces around numbers
    // are accepted, and both line endings work, as does a last line with none.
    ASSERT_TRUE(
        table("early 0,0,1,1\r\n"
              "[a.tga]\r\n"
              "whole 0,0,32,32\r\n"
              "\r\n"
              "no numbers here\r\n"
              "short 1,2,3\r\n"
              "dup   1, 2,3,4\r\n"
              "[missing.tga]\r\n"
              "lost 0,0,1,1\r\n"
              "[b.tga]\r\n"
              "dup 16,4,48,12\r\n" +
              longName +
              " 0,0,8,8\n"
              "last 0,0,2,2"));

    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "Couldn't find UNDEFINED", "Loaded \"whole\" from \"a.tga\"",
                             "Loaded \"dup\" from \"a.tga\"", "Couldn't find missing.tga",
                             "Loaded \"dup\" from \"b.tga\"", "Loaded \"" + longName + "\" from \"b.tga\"",
                             "Loaded \"last\" from \"b.tga\""}));
    // These are whole, dup from a.tga, dup from b.tga, the long name and last, at indices 0 to 4.
    ASSERT_EQ(sprites.spriteCount(), 5);

    const Sprite* whole = sprites.sprite(sprites.spriteIndex("whole"));
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->texture, sprites.textureByName("a.tga"));
    EXPECT_EQ(whole->px2 - whole->px1, 32);
    EXPECT_EQ(whole->py2 - whole->py1, 32);
    EXPECT_FLOAT_EQ(whole->uLeft, 0.0f);
    EXPECT_FLOAT_EQ(whole->uRight, whole->texture->toU(32));
    EXPECT_FLOAT_EQ(whole->vBottom, whole->texture->toV(32));

    // A name defined twice: lookups find the first definition.
    EXPECT_EQ(sprites.spriteIndex("dup"), 1);
    EXPECT_EQ(sprites.sprite(1)->px1, 1);
    const Sprite* second = sprites.sprite(2);
    EXPECT_EQ(second->texture, sprites.textureByName("b.tga"));
    // In the 64 x 16 image, left 16 gives 16 / 64 = 0.25 and top 4 gives 4 / 16 = 0.25, negated
    // because v counts downwards from zero.
    EXPECT_FLOAT_EQ(second->uLeft, 0.25f);
    EXPECT_FLOAT_EQ(second->vTop, -0.25f);
    // The 240 characters are kept whole; index 3 also shows that the second dup took a place of
    // its own.
    EXPECT_EQ(sprites.spriteIndex(longName), 3);

    // Unknown names fall back to the first sprite; indices outside the table give nothing.
    EXPECT_EQ(sprites.spriteIndex("Whole"), 0);
    EXPECT_EQ(sprites.sprite(-1), nullptr);
    // With five sprites, 5 is the first index past the end.
    EXPECT_EQ(sprites.sprite(5), nullptr);
}

TEST_F(SpriteTableTest, OverlongLinesAreReadInPiecesWithoutHarm) {
    image("Data/Images/a.tga", 32, 32);
    sprites.addImageFolder(data());
    // A 254-character name fills a whole line; its numbers arrive as a line of their own.
    ASSERT_TRUE(
        table("[a.tga]\n" + std::string(254, 'x') + " 0,0,4,4\n" + "[" + std::string(600, 'y') + "]\n"));
    // The name without numbers and the numbers without a name each make no sprite, nor does the
    // overlong bracketed line, yet loadTable still reports success.
    EXPECT_EQ(sprites.spriteCount(), 0);
}

// Sizes are right minus left: coordinates far out (the most negative int among them) would
// overflow that, so only lines within the limit load, and every loaded sprite draws.
TEST_F(SpriteTableTest, CoordinatesPastTheLimitSkipTheirLine) {
    image("Data/Images/a.tga", 32, 32);
    sprites.addImageFolder(data());
    log.lines.clear();
    // Numbers are left, top, right, bottom. The limit 16777216 is 1 << 24 and is itself allowed,
    // as "wide" shows; "over" and "under" miss it by one in top and bottom.
    const struct {
        const char* line;
        bool loads;
    } cases[] = {
        {"min -2147483648,0,0,0", false},      {"max 0,0,2147483647,0", false},
        {"wide -16777216,0,16777216,1", true}, {"over 0,-16777217,1,1", false},
        {"under 0,0,1,16777217", false},       {"plain 0,0,32,32", true},
    };
    std::string text = "[a.tga]\n";
    for (const auto& c : cases) text += std::string(c.line) + "\n";
    ASSERT_TRUE(table(text));
    int loaded = 0;
    for (const auto& c : cases) {
        // The name is the text up to the first space, so "wide -16777216,0,16777216,1" gives
        // "wide".
        const std::string name = std::string(c.line).substr(0, std::string(c.line).find(' '));
        const std::string line = "Loaded \"" + name + "\" from \"a.tga\"";
        EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), line), c.loads ? 1 : 0) << c.line;
        // A bool adds 0 or 1, so the sum ends at 2, for wide and plain.
        loaded += c.loads;
    }
    EXPECT_EQ(sprites.spriteCount(), loaded);
    EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(),
                         "Skipped \"min\": a coordinate lies outside -16777216..16777216"),
              1);
    // Nothing is compared here; the loop passes if both ways of drawing get through the extreme
    // sizes.
    for (int i = 0; i < sprites.spriteCount(); ++i) {
        renderer.drawSpriteAt(*sprites.sprite(i), 0, 0, 255);
        renderer.drawSpriteScaled(*sprites.sprite(i), 0, 0, 2, 2, 255, 0);
    }
    const Sprite* wide = sprites.sprite(sprites.spriteIndex("wide"));
    // 16777216 - (-16777216) = 33554432, which still fits an int.
    EXPECT_EQ(wide->px2 - wide->px1, 1 << 25);
}

TEST_F(SpriteTableTest, MissingTableLeavesTheTableEmpty) {
    EXPECT_FALSE(sprites.loadTable(dir.file("Data/VTgfx.gtb")));
    // Index 0 is returned even when the table is empty, so a caller must still check sprite() for
    // null.
    EXPECT_EQ(sprites.spriteIndex("anything"), 0);
    EXPECT_EQ(sprites.sprite(0), nullptr);
}

TEST_F(SpriteTableTest, SameImageNameInTwoFoldersUsesTheFirstLoaded) {
    image("Data/Images/tiles.tga", 32, 32);
    image("Data/MapObjects/Images/tiles.tga", 64, 64);
    // The order of these two calls decides the winner: the first folder's image is 32 wide, the
    // second's 64, so the width tells which one was used.
    sprites.addImageFolder(data());
    sprites.addImageFolder(dir.file("Data/MapObjects"));
    ASSERT_TRUE(table("[tiles.tga]\nt 0,0,32,32\n"));
    ASSERT_NE(sprites.sprite(0), nullptr);
    EXPECT_EQ(sprites.sprite(0)->texture->width, 32);
}

}  // namespace
