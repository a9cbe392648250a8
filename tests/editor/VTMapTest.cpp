/*
 * Checks how a map is saved, loaded, described, imported from a bitmap, transformed and
 * hit-tested. The file tests build a map from a shared fixture or by hand-made bytes, pass it
 * through the loader, and compare the result field by field and byte by byte. Failed loads are
 * held to one rule: they return false and leave the cleared default map, not a half-read one. The
 * describe and import tests instead compare against exact text and coordinates. Files go into a
 * TempDir local to the test.
 */
#include "editor/core/VTMapUnit.h"

#include <gtest/gtest.h>

#include <QFile>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>

#include "editor/core/FileRead.h"
#include "tests/editor/BitmapBytes.h"
#include "tests/editor/MapFixtures.h"
#include "tests/support/TestPaths.h"

namespace {

QString q(const std::string& s) {
    return QString::fromStdString(s);
}
QByteArray bytes(const std::string& s) {
    // The length comes from the string, not from a terminator, so zero bytes inside binary map
    // data are kept.
    return QByteArray(s.data(), qsizetype(s.size()));
}

// SpriteIndex is left out here; the round-trip test checks it on its own. A failed size ASSERT
// returns from this helper only, which keeps the loops from indexing past the end of b, while the
// calling test carries on.
void expectSameMap(const TVTMap& a, const TVTMap& b) {
    EXPECT_EQ(a.Name, b.Name);
    EXPECT_EQ(a.Left, b.Left);
    EXPECT_EQ(a.Top, b.Top);
    EXPECT_EQ(a.Right, b.Right);
    EXPECT_EQ(a.Bottom, b.Bottom);
    ASSERT_EQ(a.Platforms.size(), b.Platforms.size());
    for (size_t i = 0; i < a.Platforms.size(); ++i) {
        EXPECT_EQ(a.Platforms[i].X, b.Platforms[i].X);
        EXPECT_EQ(a.Platforms[i].Y, b.Platforms[i].Y);
        EXPECT_EQ(a.Platforms[i].X2, b.Platforms[i].X2);
        EXPECT_EQ(a.Platforms[i].Y2, b.Platforms[i].Y2);
        // Compares the 8 bytes of the double instead of its value: with == a NaN would differ from
        // itself, and -0.0 would pass for 0.0.
        EXPECT_EQ(std::memcmp(&a.Platforms[i].Bounce, &b.Platforms[i].Bounce, 8), 0)
            << "bounce bits of " << i;
    }
    ASSERT_EQ(a.Spawnpoints.size(), b.Spawnpoints.size());
    for (size_t i = 0; i < a.Spawnpoints.size(); ++i) {
        EXPECT_EQ(a.Spawnpoints[i].X, b.Spawnpoints[i].X);
        EXPECT_EQ(a.Spawnpoints[i].Y, b.Spawnpoints[i].Y);
        EXPECT_EQ(a.Spawnpoints[i].Type, b.Spawnpoints[i].Type);
    }
    ASSERT_EQ(a.Items.size(), b.Items.size());
    for (size_t i = 0; i < a.Items.size(); ++i) {
        EXPECT_EQ(a.Items[i].Type, b.Items[i].Type);
        EXPECT_EQ(a.Items[i].X, b.Items[i].X);
        EXPECT_EQ(a.Items[i].Y, b.Items[i].Y);
        EXPECT_EQ(a.Items[i].Name, b.Items[i].Name);
    }
}

// Cleared does not mean zeroed: the boundary goes back to 250 units on each side of the origin,
// while the title and the three lists are empty.
void expectClearedMap(const TVTMap& map) {
    EXPECT_EQ(map.Name, QString());
    EXPECT_EQ(map.Left, -250);
    EXPECT_EQ(map.Top, -250);
    EXPECT_EQ(map.Right, 250);
    EXPECT_EQ(map.Bottom, 250);
    EXPECT_TRUE(map.Platforms.empty());
    EXPECT_TRUE(map.Spawnpoints.empty());
    EXPECT_TRUE(map.Items.empty());
}

// Copies the bytes because an offset after a title of odd length need not be aligned for a float.
// The caller must make sure that 4 bytes exist at the offset; nothing here checks it.
float floatAt(const QByteArray& data, int offset) {
    float v;
    std::memcpy(&v, data.constData() + offset, 4);
    return v;
}

TEST(VTMapFile, RoundTripKeepsEveryRecordAndStoresTheBoundaryLeftTopRightBottom) {
    TVTMap map = mapFixtures()[0].build();
    map.Name = QString::fromLatin1("Caf\xe9 arena");  // 8-bit title bytes survive unchanged
    TempDir dir;
    const QString path = q(dir.file("round.vtm"));
    ASSERT_TRUE(map.SaveToFile(path));

    const QByteArray data = bytes(readFile(path.toStdString()));
    // The title is stored as a 4-byte length and then one byte per character. "Café arena" has 10
    // characters, so the four floats start at bytes 14, 18, 22 and 26. A title stored as UTF-8
    // would take 11 bytes and shift them.
    const int boundary = 4 + int(map.Name.size());
    EXPECT_EQ(floatAt(data, boundary), map.Left);
    EXPECT_EQ(floatAt(data, boundary + 4), map.Top);
    EXPECT_EQ(floatAt(data, boundary + 8), map.Right);
    EXPECT_EQ(floatAt(data, boundary + 12), map.Bottom);

    TVTMap back;
    ASSERT_TRUE(back.LoadFromFile(path));
    expectSameMap(map, back);
    // Saving the loaded map again must give the same bytes, which also catches a difference that
    // the field comparison does not look at.
    EXPECT_EQ(back.SaveToData(), data);
    // The sprite index does not survive a load; items come back with -1, whatever picture they had
    // before.
    for (const RItem& item : back.Items) EXPECT_EQ(item.SpriteIndex, -1);
}

TEST(VTMapFile, EveryCutShortFileFailsAndLeavesAClearedMap) {
    const QByteArray whole = mapFixtures()[0].build().SaveToData();
    // Runs from no bytes up to one byte short of the whole; the full length is left out because
    // that one must load.
    for (qsizetype n = 0; n < whole.size(); ++n) {
        // Starts from a filled map on each pass, so the cleared state afterwards is the work of
        // the failed load and not just how a new map looks.
        TVTMap map = mapFixtures()[0].build();
        EXPECT_FALSE(map.LoadFromData(whole.left(n))) << n << " bytes";
        expectClearedMap(map);
    }
}

// Counts and lengths that the file could never hold are refused before anything is allocated.
TEST(VTMapFile, AbsurdCountsAndLengthsFail) {
    auto i32 = [](qint32 v) { return QByteArray(reinterpret_cast<const char*>(&v), 4); };
    // The shortest valid start of a file: title length 1, the title "A" and 16 zero bytes for the
    // boundary, 21 bytes in all. The platform, spawn point and item counts follow in that order.
    const QByteArray head = i32(1) + "A" + QByteArray(16, '\0');
    const QByteArray noSpawns = i32(0);
    // Each entry is well formed up to its one bad number, so the refusal can only come from that
    // number. The item entries, for example, give zero platforms, zero spawn points, one item and
    // its 12 bytes of type and position before the bad name length.
    const struct {
        const char* what;
        QByteArray data;
    } cases[] = {
        {"title longer than the file", i32(1000) + "AB"},
        {"negative platform count", head + i32(-1)},
        {"huge platform count", head + i32(0x7FFFFFFF) + QByteArray(24, '\0')},
        {"negative spawn point count", head + i32(0) + i32(-5)},
        {"huge item count", head + i32(0) + noSpawns + i32(100000000)},
        {"negative item name length", head + i32(0) + noSpawns + i32(1) + QByteArray(12, '\0') + i32(-1)},
        {"item name beyond the file",
         head + i32(0) + noSpawns + i32(1) + QByteArray(12, '\0') + i32(50) + "xy"},
    };
    for (const auto& c : cases) {
        TVTMap map;
        EXPECT_FALSE(map.LoadFromData(c.data)) << c.what;
        expectClearedMap(map);
    }
    TVTMap map;
    EXPECT_FALSE(map.LoadFromFile(QStringLiteral("/nonexistent/folder/x.vtm")));
    expectClearedMap(map);
}

// The reader holds files to the game's own limit and reads regular files only: /dev/zero
// never ends, and 64 MiB of zero bytes and one more is no map even though it would parse.
TEST(VTMapFile, ReadsOnlyRegularFilesUpToTheGamesLimit) {
    TempDir dir;
    ASSERT_TRUE(writeFile(dir.file("huge.vtm"), ""));
    // Growing an empty file fills it with zero bytes without writing 64 MiB from here. One byte
    // above the limit must fail, while the file of exactly the limit below must load.
    std::filesystem::resize_file(dir.file("huge.vtm"), std::uintmax_t(MapFileLimit) + 1);
    ASSERT_TRUE(writeFile(dir.file("limit.vtm"), ""));
    std::filesystem::resize_file(dir.file("limit.vtm"), std::uintmax_t(MapFileLimit));
    const struct {
        std::string path;
        const char* reason;
    } cases[] = {
        {"/dev/zero", "not a regular file"},
        {dir.path().string(), "not a regular file"},
        {dir.file("huge.vtm"), "larger than 67108864 bytes"},
        {dir.file("missing.vtm"), "No such file"},
        {dir.file("limit.vtm"), nullptr},  // reads: zero counts and trailing bytes
    };
    for (const auto& c : cases) {
        TVTMap map;
        QString error;
        // A null reason marks the entry that must load, so one comparison covers both outcomes.
        EXPECT_EQ(map.LoadFromFile(q(c.path), &error), c.reason == nullptr) << c.path;
        if (!c.reason) continue;
        expectClearedMap(map);
        EXPECT_TRUE(error.contains(QLatin1String(c.reason))) << c.path << ": " << error.toStdString();
    }
}

TEST(VTMapFile, TitleLengthOfZeroOrLessIsAnEmptyTitle) {
    for (qint32 length : {0, -7}) {
        QByteArray data(reinterpret_cast<const char*>(&length), 4);
        // After the length come 16 bytes of boundary and three 4-byte counts, all zero. A length
        // of -7 must therefore consume no title bytes, or the counts would be read from the wrong
        // place.
        data += QByteArray(16 + 12, '\0');
        TVTMap map;
        ASSERT_TRUE(map.LoadFromData(data)) << length;
        EXPECT_EQ(map.Name, QString());
    }
}

// A write that fails part-way (here the file size limit, as a full disk would) must leave the
// previous map file as it was.
TEST(VTMapFile, FailedSaveKeepsThePreviousFile) {
    TempDir dir;
    const std::string path = dir.file("keep.vtm");
    ASSERT_TRUE(writeFile(path, "old map"));
    TVTMap map = mapFixtures()[1].build();
    // The map has to be larger than the 256 bytes allowed below; otherwise the save would succeed
    // and the test would show nothing.
    ASSERT_GT(map.SaveToData().size(), 256);

    const bool saved = underFileSizeLimit(256, [&] { return map.SaveToFile(q(path)); });

    EXPECT_FALSE(saved);
    EXPECT_EQ(readFile(path), "old map");
    // The one entry is keep.vtm itself; a temporary file left by the failed save would make it
    // two.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "no temporary left";
}

TEST(VTMapDescribe, NewMapGivesFourteenLines) {
    TVTMap map;
    QStringList lines;
    map.Describe(lines);
    // Empty lists still print their count and a pair of braces: two header lines plus three blocks
    // of four lines, blank line included, make 14.
    const QStringList expected = {"Name: \"Noname\"",
                                  "L,T,R,B: -250,-250,250,250",
                                  "",
                                  "Platforms[0]",
                                  "{",
                                  "}",
                                  "",
                                  "Spawnpoints[0]",
                                  "{",
                                  "}",
                                  "",
                                  "Items[0]",
                                  "{",
                                  "}"};
    EXPECT_EQ(lines, expected);
}

TEST(VTMapDescribe, MapWithEveryKindMatchesItsGoldenFile) {
    QStringList lines;
    mapFixtures()[0].build().Describe(lines);
    const std::string expected = readFile(sourcePath("tests/editor/describe/every_kind/expected.txt"));
    ASSERT_FALSE(expected.empty());
    // join puts line breaks between the lines only, so the one that ends the golden file is added
    // here.
    EXPECT_EQ(lines.join('\n').toStdString() + "\n", expected);
}

TEST(VTMapDescribe, RoundsCoordinatesHalfToEven) {
    TVTMap map;
    // Ties go to the even neighbour: 2.5 gives 2, -3.5 gives -4 and 1.5 gives 2. The -0.4 rounds
    // to negative zero, which must print as 0 without a sign.
    map.Spawnpoints = {{2.5f, -3.5f, 0}, {-0.4f, 1.5f, 1}};
    QStringList lines;
    map.Describe(lines);
    EXPECT_TRUE(lines.contains("\tX,Y: 2,-4"));
    EXPECT_TRUE(lines.contains("\tX,Y: 0,2"));
}

// The description's number forms at their edges: whole coordinates however large (or not a
// number at all), and bounces in general notation with an exponent only from 1E15 on.
TEST(VTMapDescribe, NumberFormsAtTheirEdges) {
    const float inf = std::numeric_limits<float>::infinity();
    // The long digit strings are the exact values of the floats: 1e20f is really
    // 100000002004087734272, as a float has only 24 significant bits.
    const std::pair<float, const char*> coordinates[] = {
        {-0.4f, "0"},
        {-0.6f, "-1"},
        {3.5f, "4"},
        {-16777216, "-16777216"},
        {1e20f, "100000002004087734272"},
        {-3.4028235e38f, "-340282346638528859811704183484516925440"},
        {inf, "inf"},
        {-inf, "-inf"},
        {std::numeric_limits<float>::quiet_NaN(), "nan"}};
    // Unlike coordinates, bounces keep the sign of negative zero and write infinity in capitals.
    // Fifteen significant digits are printed, so 999999999999999 still fits in plain form and
    // 1e15, with 16 digits, does not. Small values can take an exponent as well, as 1e-5 shows.
    const std::pair<double, const char*> bounces[] = {{0.0, "0"},
                                                      {-0.0, "-0"},
                                                      {-268435456, "-268435456"},
                                                      {999999999999999, "999999999999999"},
                                                      {1e15, "1E15"},
                                                      {-0.5, "-0.5"},
                                                      {1.0 / 3, "0.333333333333333"},
                                                      {-1e300, "-1E300"},
                                                      {1e-5, "1E-5"},
                                                      {std::numeric_limits<double>::infinity(), "INF"}};
    for (const auto& [value, text] : coordinates) {
        TVTMap map;
        map.Spawnpoints = {{value, 7, 0}};
        QStringList lines;
        map.Describe(lines);
        EXPECT_TRUE(lines.contains(QStringLiteral("\tX,Y: ") + text + ",7")) << text;
    }
    for (const auto& [value, text] : bounces) {
        TVTMap map;
        map.Platforms = {{0, 0, 8, 8, value}};
        QStringList lines;
        map.Describe(lines);
        EXPECT_TRUE(lines.contains(QStringLiteral("\tBounce: ") + text)) << text;
    }
}

// One picture and the platforms expected from it, in order. A string is a row of pixels and a
// letter is one pixel; M is the background colour that the import is told to skip.
struct BitmapCase {
    const char* what;
    std::vector<const char*> rows;
    std::vector<RPlatform> platforms;  // at scale 8
};

TEST(VTMapBitmapImport, ColourRegionsBecomePlatforms) {
    // The picture is centred on the origin. Two pixels by one at scale 8 cover 16 by 8 units, so
    // the left pixel spans x from -8 to 0 and y from -4 to 4. In the two-row case the lower block
    // would start at y 0, but its overlap moves that to -2.
    const BitmapCase cases[] = {
        {"one red pixel beside background", {"RM"}, {{-8, -4, 0, 4, 0}}},
        {"background only", {"MM", "MM"}, {}},
        // The lower block touches the upper one's colour above it, so it reaches 2 units into it.
        {"touching blocks overlap", {"RR", "RM"}, {{-8, -8, 8, 0, 0}, {-8, -2, 0, 8, 0}}},
        {"two colours side by side", {"RG"}, {{-8, -4, 0, 4, 0}, {0, -4, 8, 4, 0}}},
    };
    TempDir dir;
    for (const BitmapCase& c : cases) {
        const QImage picture = pictureFromRows(c.rows);
        const std::string path = dir.file("pic.bmp");
        ASSERT_TRUE(writeFile(path, bitmapBytes(picture).toStdString()));
        TVTMap map;
        ASSERT_TRUE(map.LoadFromBitmap(q(path), 0xFF00FF, 8, 8)) << c.what;
        // The map takes its title from the file name without folder or extension.
        EXPECT_EQ(map.Name, QStringLiteral("pic"));
        ASSERT_EQ(map.Platforms.size(), c.platforms.size()) << c.what;
        for (size_t i = 0; i < c.platforms.size(); ++i) {
            EXPECT_EQ(map.Platforms[i].X, c.platforms[i].X) << c.what << " " << i;
            EXPECT_EQ(map.Platforms[i].Y, c.platforms[i].Y) << c.what << " " << i;
            EXPECT_EQ(map.Platforms[i].X2, c.platforms[i].X2) << c.what << " " << i;
            EXPECT_EQ(map.Platforms[i].Y2, c.platforms[i].Y2) << c.what << " " << i;
        }
    }
}

TEST(VTMapBitmapImport, TwoByOneBoundaryAndUnreadablePicture) {
    TempDir dir;
    const std::string path = dir.file("two.bmp");
    ASSERT_TRUE(writeFile(path, bitmapBytes(pictureFromRows({"RM"})).toStdString()));
    TVTMap map;
    ASSERT_TRUE(map.LoadFromBitmap(q(path), 0xFF00FF, 8, 8));
    // The picture's only platform runs from (-8, -4) to (0, 4), and the expected sides lie 250
    // units beyond it: -8 - 250 is -258, and 0 + 250 is 250. The background pixel on the right
    // does not widen the map.
    EXPECT_EQ(map.Left, -258);
    EXPECT_EQ(map.Top, -254);
    EXPECT_EQ(map.Right, 250);
    EXPECT_EQ(map.Bottom, 254);

    // The same map still holds the platform of the first import, so the empty list below shows
    // that a failed import drops old platforms.
    ASSERT_TRUE(writeFile(path, "not a picture"));
    EXPECT_FALSE(map.LoadFromBitmap(q(path), 0xFF00FF, 8, 8));
    EXPECT_TRUE(map.Platforms.empty());
}

// A 2000 x 600 checkerboard in 11 KB of run-length codes would give a platform for every one
// of its 1.2 million pixels; the import stops at its limit and refuses the picture.
TEST(VTMapBitmapImport, APictureOfTooManyPlatformsIsRefused) {
    const int w = 2000, h = 600;
    // A run is a count byte and a byte holding two 4-bit colour numbers that are used in turn.
    // Since 250 is even, the pattern continues unbroken from one run to the next. Eight runs and a
    // row end take 18 bytes, so 600 rows need 10800.
    QByteArray codes;
    for (int row = 0; row < h; ++row) {
        // Runs of 250 pixels alternating red and green, shifted by one on every other row.
        for (int run = 0; run < w / 250; ++run)
            codes += QByteArray(1, char(250)) + (row % 2 ? "\x21" : "\x12");
        // Two zero bytes end a row in this coding. The length is passed because the literal starts
        // with a zero and would otherwise count as empty.
        codes += QByteArray("\x00\x00", 2);
    }
    TempDir dir;
    const std::string path = dir.file("noise.bmp");
    ASSERT_TRUE(writeFile(path, rleBitmapBytes(w, h, 4, 2, codes).toStdString()));
    TVTMap map;
    QString error;
    EXPECT_FALSE(map.LoadFromBitmap(q(path), 0xFF00FF, 1, 1, &error));
    EXPECT_TRUE(map.Platforms.empty());
    EXPECT_EQ(map.Name, QStringLiteral("noise"));
    EXPECT_EQ(map.Right, 24) << "the boundary as for a picture that does not read";
    EXPECT_TRUE(error.contains(QLatin1String("more than 1000000 platforms"))) << error.toStdString();

    // The same picture cut to 1000 rows of 1000 pixels stays just within the limit.
    QImage fits(1000, 1000, QImage::Format_RGB32);
    // Pixels that share an edge always differ in colour, so none can merge and a million pixels
    // give exactly a million platforms. The limit refuses only what goes above that number.
    for (int y = 0; y < 1000; ++y)
        for (int x = 0; x < 1000; ++x) fits.setPixel(x, y, (x + y) % 2 ? qRgb(255, 0, 0) : qRgb(0, 255, 0));
    EXPECT_TRUE(map.LoadFromPicture(fits, QStringLiteral("fits"), 0xFF00FF, 1, 1));
    EXPECT_EQ(map.Platforms.size(), 1000000u);
}

TEST(VTMapTransform, MirroringKeepsPlatformsFlippedOrNot) {
    TVTMap map;
    map.Platforms = {{0, 0, 10, 5, 0}, {30, 8, 20, 2, 0}};  // normal, then flipped on both axes
    map.Items = {{ItemAmmo, 4, 6, "pwr_ammo", -1}};
    map.Spawnpoints = {{1, 2, 0}};
    // The arguments are the factors for x and y, then the offsets. A negative factor swaps the
    // ends of a platform, so they are exchanged again: x from 0 to 10 becomes 100 to 80 and is
    // stored as 80 to 100.
    ASSERT_TRUE(map.Transform(-2, -1, 100, 0));
    EXPECT_EQ(map.Platforms[0].X, 80);
    EXPECT_EQ(map.Platforms[0].X2, 100);
    EXPECT_EQ(map.Platforms[0].Y, -5);
    EXPECT_EQ(map.Platforms[0].Y2, 0);
    // The flipped platform stays flipped: x from 30 to 20 maps to 40 and 60, stored as 60 and 40.
    EXPECT_GT(map.Platforms[1].X, map.Platforms[1].X2);
    EXPECT_GT(map.Platforms[1].Y, map.Platforms[1].Y2);
    EXPECT_EQ(map.Items[0].X, 92);
    EXPECT_EQ(map.Spawnpoints[0].Y, -2);
    EXPECT_EQ(map.Left, -400);  // 250 * -2 + 100
    EXPECT_EQ(map.Right, 600);
    EXPECT_EQ(map.Top, -250);
    EXPECT_EQ(map.Bottom, 250);
}

TEST(VTMapHitTests, TopMostRecordIsFoundFirst) {
    TVTMap map;
    map.Platforms = {{0, 0, 10, 10, 0}, {5, 5, 20, 20, 0}, {40, 40, 30, 30, 0}};
    // Platforms 0 and 1 both cover this point, and the later record counts as the upper one.
    EXPECT_EQ(map.PlatformAt(7, 7), 1);
    EXPECT_EQ(map.PlatformAt(-1, -1), 0);  // one unit of slack around each platform
    EXPECT_EQ(map.PlatformAt(35, 35), 2);  // flipped platforms are hit too
    // A miss returns the number of platforms, not -1, so callers must compare with the size before
    // indexing.
    EXPECT_EQ(map.PlatformAt(100, 0), 3);
    map.ReverseOrder = true;
    EXPECT_EQ(map.PlatformAt(7, 7), 0);

    map.Spawnpoints = {{0, 0, 0}, {6, 0, 1}};
    // Both spawn points are 3 units away in x and 8 in y. Each axis is tested by itself with 8
    // included; a circle of radius 8 would miss, at about 8.5. ReverseOrder is still set and has
    // no effect here, as the order for spawn points comes from the third argument.
    EXPECT_EQ(map.SpawnpointAt(3, 8), 1);
    EXPECT_EQ(map.SpawnpointAt(3, 8, true), 0);
    EXPECT_EQ(map.SpawnpointAt(3, 9), 2);
}

}  // namespace
