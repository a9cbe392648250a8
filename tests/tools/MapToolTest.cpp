/*
 * Calls the map tool's entry function inside the test process and compares its exit status,
 * output, error text and written maps with expected ones. Apart from the fixtures read from the
 * source folder, inputs are made on the spot: a map is built in memory and saved, or raw bytes are
 * written, into a TempDir that goes when the test ends. The run helper then carries the arguments
 * in and both texts out, and load reads a result back through the editor's own reader. Tests of
 * refused commands often also look for the output file, so nothing else in them may create it.
 */
#include "tools/vtmtool/MapTool.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>

#include "editor/core/VTMapUnit.h"
#include "game/world/GameMap.h"
#include "tests/editor/BitmapBytes.h"
#include "tests/editor/MapFixtures.h"
#include "tests/support/TestPaths.h"

namespace {

QString q(const std::string& s) {
    return QString::fromStdString(s);
}

struct ToolRun {
    int status;
    QString out;
    QString err;
};

// The streams write into r's own strings and are flushed before r is handed back, so a test sees
// the complete texts.
ToolRun run(const QStringList& args) {
    ToolRun r;
    QTextStream out(&r.out);
    QTextStream err(&r.err);
    r.status = runMapTool(args, out, err);
    out.flush();
    err.flush();
    return r;
}

// Uses EXPECT because ASSERT returns from the function without a value, which one returning a map
// cannot do. After a failed read the test goes on with whatever the map then holds.
TVTMap load(const std::string& path) {
    TVTMap map;
    EXPECT_TRUE(map.LoadFromFile(q(path))) << path;
    return map;
}

TEST(MapTool, DescribePrintsTheDescriptionOfEveryFixture) {
    for (const MapFixture& fixture : mapFixtures()) {
        const std::string path = sourcePath("tests/fixtures/maps/" + fixture.name + ".vtm");
        const ToolRun r = run({"describe", q(path)});
        EXPECT_EQ(r.status, ToolOk) << fixture.name;
        QStringList lines;
        // The expected text comes from the fixture built in memory and the actual one from its
        // file on disk, so a difference in either the stored map or the printing shows here. The
        // tool ends every line with a break, hence the one after the join.
        fixture.build().Describe(lines);
        EXPECT_EQ(r.out, lines.join('\n') + '\n') << fixture.name;
    }
}

TEST(MapTool, UnreadableFilesAndBadArgumentsFailWithAMessage) {
    TempDir dir;
    // The title length 5 and two of its bytes: "\x00" "ab" keeps the letters out of the escape.
    writeFile(dir.file("cut.vtm"), std::string("\x05\x00\x00\x00"
                                               "ab",
                                               6));
    // The transform case names an unreadable map and a bad factor together: factors are parsed
    // before the map is loaded, so the usage error wins over the file error. The last three cases
    // match no command with its number of arguments, and the empty list reads as an empty command
    // name.
    const struct {
        QStringList args;
        int status;
    } cases[] = {
        {{"describe", q(dir.file("missing.vtm"))}, ToolFileError},
        {{"check", q(dir.file("cut.vtm"))}, ToolFileError},
        {{"merge", q(dir.file("cut.vtm")), q(dir.file("cut.vtm")), q(dir.file("o.vtm"))}, ToolFileError},
        {{"import-bmp", q(dir.file("cut.vtm")), q(dir.file("o.vtm"))}, ToolFileError},
        {{"transform", q(dir.file("cut.vtm")), q(dir.file("o.vtm")), "1", "x", "0", "0"}, ToolUsageError},
        {{"describe"}, ToolUsageError},
        {{"frobnicate", "a"}, ToolUsageError},
        {{}, ToolUsageError},
    };
    for (const auto& c : cases) {
        const ToolRun r = run(c.args);
        EXPECT_EQ(r.status, c.status) << c.args.join(' ').toStdString();
        EXPECT_FALSE(r.err.isEmpty()) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << c.args.join(' ').toStdString();
    }
    EXPECT_FALSE(std::filesystem::exists(dir.file("o.vtm")));
}

TEST(MapTool, CheckReportsWhatTheGameWouldRefuse) {
    TempDir dir;
    // The checks below rest on this fixture holding 8 items, the last of type 9. A type above
    // ItemBackground gives a warning, which leaves the status at ToolOk.
    TVTMap good = mapFixtures()[0].build();
    ASSERT_TRUE(good.SaveToFile(q(dir.file("good.vtm"))));
    TVTMap longTitle = good;
    // One byte over the 255 the game takes. Removing the spawn points as well shows that an error
    // does not hide the warnings, while the error alone decides the status.
    longTitle.Name = QString(256, QLatin1Char('n'));
    longTitle.Spawnpoints.clear();
    ASSERT_TRUE(longTitle.SaveToFile(q(dir.file("long.vtm"))));

    ToolRun r = run({"check", q(dir.file("good.vtm"))});
    EXPECT_EQ(r.status, ToolOk);
    EXPECT_TRUE(r.out.contains("8 items")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("warning: item 7 has type 9")) << r.out.toStdString();
    EXPECT_TRUE(r.out.endsWith("the game accepts it\n"));

    r = run({"check", q(dir.file("long.vtm"))});
    EXPECT_EQ(r.status, ToolRejected);
    EXPECT_TRUE(r.out.contains("error: the title is 256 bytes")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("warning: no spawn points"));
}

TEST(MapTool, TransformImportAndMergeWriteMaps) {
    TempDir dir;
    const std::string a = dir.file("a.vtm");
    const std::string b = dir.file("b.vtm");
    TVTMap first;
    first.Name = "first";
    first.Left = -600;
    first.Platforms.assign(5, RPlatform{0, 0, 10, 10, 0});
    first.Spawnpoints.assign(4, RSpawnpoint{1, 1, 0});
    TVTMap second;
    second.Platforms.assign(3, RPlatform{-1, -2, 3, 4, -1024});
    second.Items.assign(2, RItem{ItemWeapon, 5, 6, "M4", -1});
    second.Spawnpoints.assign(1, RSpawnpoint{2, 2, 2});
    ASSERT_TRUE(first.SaveToFile(q(a)));
    ASSERT_TRUE(second.SaveToFile(q(b)));

    // The second map's records follow the first's: 5 + 3 platforms put its first one at index 5,
    // and 4 + 1 spawn points put its only one at index 4. Name and boundary stay those of the
    // first.
    ASSERT_EQ(run({"merge", q(a), q(b), q(dir.file("m.vtm"))}).status, ToolOk);
    const TVTMap merged = load(dir.file("m.vtm"));
    EXPECT_EQ(merged.Platforms.size(), 8u);
    EXPECT_EQ(merged.Items.size(), 2u);
    EXPECT_EQ(merged.Spawnpoints.size(), 5u);
    EXPECT_EQ(merged.Platforms[5].Bounce, -1024);
    EXPECT_EQ(merged.Spawnpoints[4].Type, 2);
    EXPECT_EQ(merged.Name, QStringLiteral("first"));
    EXPECT_EQ(merged.Left, -600);

    // x becomes x * 2 + 100 and y becomes y * 1 - 5: platform X -1 gives 98, Y2 4 gives -1 and
    // item X 5 gives 110.
    ASSERT_EQ(run({"transform", q(b), q(dir.file("t.vtm")), "2", "1", "100", "-5"}).status, ToolOk);
    const TVTMap moved = load(dir.file("t.vtm"));
    EXPECT_EQ(moved.Platforms[0].X, 98);
    EXPECT_EQ(moved.Platforms[0].Y2, -1);
    EXPECT_EQ(moved.Items[0].X, 110);

    // Two pixels in one row at scale 4 make 8 by 4 units, and the expected edges are those of a
    // picture centred on the origin: left -4, bottom 2. The magenta background gives no platform,
    // so one remains, and the title is the file's name without its extension.
    writeFile(dir.file("pic.bmp"), bitmapBytes(pictureFromRows({"RM"})).toStdString());
    ASSERT_EQ(run({"import-bmp", q(dir.file("pic.bmp")), q(dir.file("i.vtm")), "4"}).status, ToolOk);
    const TVTMap imported = load(dir.file("i.vtm"));
    ASSERT_EQ(imported.Platforms.size(), 1u);
    EXPECT_EQ(imported.Platforms[0].X, -4);
    EXPECT_EQ(imported.Platforms[0].Y2, 2);
    EXPECT_EQ(imported.Name, QStringLiteral("pic"));
}

// A run-length bitmap of half a megabyte whose header asks for more pixels than any picture the
// editor reads is refused before it is decoded: its codes could fill 8192 x 8193 pixels of
// runs, hundreds of megabytes with the import's own map of them. One just within the limit,
// but narrow, imports.
TEST(MapTool, ImportBmpRefusesARunLengthPictureTooLargeToHold) {
    TempDir dir;
    writeFile(dir.file("huge.bmp"),
              rleBitmapBytes(8192, 8193, 8, 1, QByteArray(8193 * 64, '\x7f')).toStdString());
    ToolRun r = run({"import-bmp", q(dir.file("huge.bmp")), q(dir.file("o.vtm"))});
    EXPECT_EQ(r.status, ToolFileError);
    EXPECT_TRUE(r.err.contains("not a bitmap picture this editor reads")) << r.err.toStdString();
    EXPECT_FALSE(std::filesystem::exists(dir.file("o.vtm")));

    // Two rows of 16384 pixels, each row two runs of colour 1 then the rest at colour 0.
    QByteArray codes;
    // The length 6 is given because the codes contain zero bytes, at which a plain C string would
    // end.
    for (int row = 0; row < 2; ++row) codes.append("\xff\x01\xff\x01\x00\x00", 6);
    writeFile(dir.file("long.bmp"),
              rleBitmapBytes(16384, 2, 8, 1, codes + QByteArray(512, '\0')).toStdString());
    r = run({"import-bmp", q(dir.file("long.bmp")), q(dir.file("o.vtm")), "1"});
    ASSERT_EQ(r.status, ToolOk) << r.err.toStdString();
    EXPECT_FALSE(load(dir.file("o.vtm")).Platforms.empty());
}

// Records with a NaN or infinite coordinate stay in the file but the game never uses them;
// check says so, and says when no spawn point is left to use.
TEST(MapTool, CheckReportsWhatTheGameIgnores) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    TempDir dir;
    TVTMap map;
    // Platform 0 is sound, so the warnings must carry the indexes 1 and 2. One bad coordinate of
    // the four is enough, whether NaN or infinite, first or last.
    map.Platforms = {{0, 0, 10, 10, 0}, {nan, 0, 10, 10, 0}, {0, 0, 10, -inf, 0}};
    // The list is not empty but its one entry is ignored, which selects the "no usable spawn
    // points" wording instead of "no spawn points".
    map.Spawnpoints = {{inf, 0, 0}};
    ASSERT_TRUE(map.SaveToFile(q(dir.file("odd.vtm"))));
    const ToolRun r = run({"check", q(dir.file("odd.vtm"))});
    EXPECT_EQ(r.status, ToolOk);
    for (const char* line :
         {"warning: platform 1 has a coordinate that is not a finite number; the game ignores it\n",
          "warning: platform 2 has a coordinate",
          "warning: spawn point 0 has a coordinate that is not a finite number",
          "warning: no usable spawn points: soldiers have nowhere to appear\n"})
        EXPECT_TRUE(r.out.contains(QLatin1String(line))) << line << "\n" << r.out.toStdString();
    // Ignored records do not reject the map; they are counted in the closing line, with singular
    // and plural chosen for each kind.
    EXPECT_TRUE(r.out.endsWith("the game accepts it but ignores 2 platforms and 1 spawn point\n"))
        << r.out.toStdString();
}

// The editor's double bounce made of the game's two floats: bounceX low, bounceY high.
double bounceOf(float x, float y) {
    // The shift binds tighter than the |, so y lands in the upper 32 bits and x in the lower.
    // Copying bits instead of converting values keeps even a NaN as it is. For example, x 0 and y
    // -4.5 make the double -1024.
    const std::uint64_t bits =
        std::uint64_t(std::bit_cast<std::uint32_t>(x)) | std::uint64_t(std::bit_cast<std::uint32_t>(y)) << 32;
    return std::bit_cast<double>(bits);
}

// A bounceY (the high half of the editor's bounce) beyond the limit the game's reader holds it
// to is reported; the game still accepts the map. bounceX takes any bits.
TEST(MapTool, CheckReportsBouncesTheGameHolds) {
    // The tool has a limit constant of its own, so taking the game's here ties the two together:
    // if one changes alone, the cases at the edge fail.
    const float limit = GameMap::kBounceLimit;
    const float big = std::numeric_limits<float>::max();
    struct Case {
        float x, y;
        bool held;
    };
    // The limit itself is allowed and the next float beyond it is held. A huge or NaN x changes
    // nothing, and an infinite y is not reported because the tool checks finite values of y.
    const Case cases[] = {
        {0, 0, false},
        {0, -22, false},
        {-limit, limit, false},
        {0, std::nextafter(-limit, -big), true},
        {0, -big, true},
        {5000, -4, false},
        {-big, -4, false},
        {std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::infinity(), false},
    };
    TempDir dir;
    for (const Case& k : cases) {
        TVTMap map = mapFixtures()[0].build();
        // Two platforms, with the bounce under test on the second, make the warning name index 1
        // while the closing line counts 1.
        map.Platforms.assign(2, RPlatform{0, 0, 10, 10, 0});
        map.Platforms[1].Bounce = bounceOf(k.x, k.y);
        ASSERT_TRUE(map.SaveToFile(q(dir.file("b.vtm"))));
        const ToolRun r = run({"check", q(dir.file("b.vtm"))});
        EXPECT_EQ(r.status, ToolOk) << k.x << " " << k.y;
        // Compared with held rather than expected to be true, so the same lines also prove that
        // nothing is reported for a bounce within the limit.
        EXPECT_EQ(r.out.contains("warning: platform 1 throws soldiers at"), k.held) << r.out.toStdString();
        EXPECT_EQ(r.out.endsWith("the game accepts it but holds the bounce of 1 platform\n"), k.held)
            << r.out.toStdString();
    }
    TVTMap map = mapFixtures()[0].build();
    // -3.4e38 is still a finite float, so it is reported, and clamping it to the range gives the
    // -1000 in the message.
    map.Platforms.assign(1, RPlatform{0, 0, 10, 10, bounceOf(0, -3.4e38f)});
    ASSERT_TRUE(map.SaveToFile(q(dir.file("b.vtm"))));
    EXPECT_TRUE(
        run({"check", q(dir.file("b.vtm"))})
            .out.contains("warning: platform 0 throws soldiers at -3.4e+38, beyond 1000 either way; the game "
                          "holds it to -1000\n"));
}

TEST(MapTool, FactorsAndScalesOutsideTheirRangeAreRefused) {
    TempDir dir;
    ASSERT_TRUE(TVTMap().SaveToFile(q(dir.file("a.vtm"))));
    writeFile(dir.file("pic.bmp"), bitmapBytes(pictureFromRows({"RM"})).toStdString());
    const QString a = q(dir.file("a.vtm"));
    const QString pic = q(dir.file("pic.bmp"));
    const QString out = q(dir.file("out.vtm"));
    // Map and picture are both readable, so the numbers alone can cause the refusal. "nan" and
    // "inf" parse as numbers and fail the later finite test. 1e40 fits a double but not a float,
    // -1e400 not even a double, and 1e-50 would become 0 as a float; "two" is no number at all.
    const struct {
        QStringList args;
        const char* message;
    } cases[] = {
        {{"transform", a, out, "nan", "1", "0", "0"}, "\"nan\" is not a finite number"},
        {{"transform", a, out, "1", "inf", "0", "0"}, "\"inf\" is not a finite number"},
        {{"transform", a, out, "1", "1", "-inf", "0"}, "\"-inf\" is not a finite number"},
        {{"transform", a, out, "1e40", "1", "0", "0"}, "\"1e40\" is out of range"},
        {{"transform", a, out, "1", "1", "0", "-1e400"}, "\"-1e400\" is out of range"},
        {{"transform", a, out, "1", "1", "0", "1e-50"}, "\"1e-50\" is out of range"},
        {{"transform", a, out, "1", "1", "0", "two"}, "\"two\" is not a number"},
        {{"import-bmp", pic, out, "0"}, "the scale must be above 0"},
        {{"import-bmp", pic, out, "-8"}, "the scale must be above 0"},
        {{"import-bmp", pic, out, "nan"}, "not a finite number"},
    };
    for (const auto& c : cases) {
        const ToolRun r = run(c.args);
        EXPECT_EQ(r.status, ToolUsageError) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(QLatin1String(c.message))) << r.err.toStdString();
    }
    EXPECT_FALSE(std::filesystem::exists(dir.file("out.vtm")));
}

// Factors that are finite floats can still push a coordinate past the largest float; such a
// transform is refused whole and writes nothing.
TEST(MapTool, ATransformWhoseResultDoesNotFitAFloatIsRefused) {
    TempDir dir;
    // The values sit at different distances from the largest float, about 3.4e38, so that each
    // factor below pushes a chosen part over it first.
    TVTMap map;
    map.Left = -250;
    map.Top = -10;
    map.Right = 250;
    map.Bottom = 10;
    map.Platforms.push_back({});
    map.Platforms.back().X = 0;
    map.Platforms.back().X2 = 1e30f;
    map.Spawnpoints.push_back({});
    map.Spawnpoints.back().Y = 3e38f;
    ASSERT_TRUE(map.SaveToFile(q(dir.file("a.vtm"))));
    const QString a = q(dir.file("a.vtm"));
    const QString out = q(dir.file("out.vtm"));
    // With sx 1e36 the right edge reaches 2.5e38 and fits, but X2 would be 1e66. With 1e38 both
    // overflow and the boundary is named, since it is looked at first. Spawn point Y overflows as
    // 3e38 * 2 and as 3e38 + 1e38. With 1e8, X2 becomes 1e38 and fits.
    const struct {
        QStringList factors;
        const char* part;  // null: the transform fits
    } cases[] = {
        {{"1e36", "1", "0", "0"}, "platform 0"},   {{"1", "2", "0", "0"}, "spawn point 0"},
        {{"1e38", "1", "0", "0"}, "the boundary"}, {{"1", "1", "0", "1e38"}, "spawn point 0"},
        {{"1e8", "1", "0", "0"}, nullptr},         {{"-1", "0.5", "100", "-100"}, nullptr},
    };
    for (const auto& c : cases) {
        // A case that fits leaves a map behind; removing it first makes the existence check below
        // speak of this run alone.
        std::filesystem::remove(dir.file("out.vtm"));
        const ToolRun r = run(QStringList{"transform", a, out} + c.factors);
        const std::string what = c.factors.join(' ').toStdString();
        if (c.part == nullptr) {
            EXPECT_EQ(r.status, ToolOk) << what << ": " << r.err.toStdString();
            EXPECT_TRUE(std::isfinite(load(dir.file("out.vtm")).Right)) << what;
            continue;
        }
        // The map itself read well and the factors are to blame, so this is a usage error, not a
        // file error.
        EXPECT_EQ(r.status, ToolUsageError) << what;
        EXPECT_TRUE(
            r.err.contains(QStringLiteral("%1 does not fit a 32-bit float").arg(QLatin1String(c.part))))
            << what << ": " << r.err.toStdString();
        EXPECT_FALSE(std::filesystem::exists(dir.file("out.vtm"))) << what;
    }
}

// Every command reads regular files only and maps up to the game's limit, and writes over
// regular files only.
TEST(MapToolFiles, UnboundedInputsAndOutputsThatAreNoFilesAreRefused) {
    TempDir dir;
    ASSERT_TRUE(TVTMap().SaveToFile(q(dir.file("a.vtm"))));
    ASSERT_TRUE(writeFile(dir.file("huge.vtm"), ""));
    // One byte past 64 MiB, 67108864 + 1, is the smallest size that must be refused. Resizing sets
    // the length without writing that much data.
    std::filesystem::resize_file(dir.file("huge.vtm"), (std::uintmax_t(64) << 20) + 1);
    // Opening a pipe for reading normally waits for a writer, and none comes here, so the tool has
    // to look at the kind of file before it opens it or the test would hang.
    ASSERT_EQ(::mkfifo(dir.file("pipe.vtm").c_str(), 0644), 0);
    const QString a = q(dir.file("a.vtm"));
    const QString huge = q(dir.file("huge.vtm"));
    const QString out = q(dir.file("out.vtm"));
    // /dev/zero never ends, so reading it to the end would not finish. In the last case the input
    // is a good map, which makes the refusal come from the save, as its "cannot write the map"
    // shows.
    const struct {
        QStringList args;
        const char* message;
    } cases[] = {
        {{"describe", "/dev/zero"}, "/dev/zero: not a regular file"},
        {{"check", huge}, "huge.vtm: larger than 67108864 bytes"},
        {{"transform", "/dev/zero", out, "1", "1", "0", "0"}, "not a regular file"},
        {{"transform", huge, out, "1", "1", "0", "0"}, "larger than"},
        {{"import-bmp", "/dev/zero", out}, "/dev/zero: not a regular file"},
        {{"describe", q(dir.file("pipe.vtm"))}, "pipe.vtm: not a regular file"},
        {{"transform", a, q(dir.file("pipe.vtm")), "1", "1", "0", "0"},
         "pipe.vtm: cannot write the map: not a regular file"},
    };
    for (const auto& c : cases) {
        const ToolRun r = run(c.args);
        EXPECT_EQ(r.status, ToolFileError) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(QLatin1String(c.message))) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << c.args.join(' ').toStdString();
    }
    EXPECT_FALSE(std::filesystem::exists(dir.file("out.vtm")));
    // Stays false as long as the save has not put an ordinary file in the pipe's place.
    EXPECT_FALSE(std::filesystem::is_regular_file(dir.file("pipe.vtm"))) << "the pipe is still a pipe";
}

// Titles and item names are printed with control bytes escaped, so a map can neither send the
// terminal escapes nor start lines of its own.
TEST(MapTool, TitlesAndNamesArePrintedWithControlBytesEscaped) {
    TempDir dir;
    TVTMap map;
    // The literal is split after \x9b because a hex escape takes all the hex digits that follow,
    // and the 1 would become part of it. The title ends in a real backslash and x, to show that
    // those are printed unchanged.
    map.Name = QString::fromLatin1(
        "evil\x1b[2J\nwarning: fake\x9b"
        "1m\\x");
    // Carriage return and 0x7f are control bytes and get escaped; 0xe9 lies above the range 0x80
    // to 0x9f and must come out as the letter it is.
    map.Items = {{ItemWeapon, 0, 0, QString::fromLatin1("M4\r\x7f\xe9"), -1}};
    ASSERT_TRUE(map.SaveToFile(q(dir.file("evil.vtm"))));
    const QString escapedTitle = QStringLiteral("evil\\x1b[2J\\x0awarning: fake\\x9b1m\\x");
    const ToolRun described = run({"describe", q(dir.file("evil.vtm"))});
    EXPECT_TRUE(described.out.startsWith("Name: \"" + escapedTitle + "\"\n")) << described.out.toStdString();
    EXPECT_TRUE(described.out.contains(QString::fromLatin1("\tName: \"M4\\x0d\\x7f\xe9\"\n")))
        << described.out.toStdString();
    const ToolRun checked = run({"check", q(dir.file("evil.vtm"))});
    EXPECT_TRUE(checked.out.contains(": reads: \"" + escapedTitle + "\", ")) << checked.out.toStdString();
    for (const QString& text : {described.out, checked.out}) {
        // Line breaks and tabs are let through because the tool's own layout uses them. The second
        // range covers 0x7f and the controls up to 0x9f, one of which is the 0x9b in the title.
        for (QChar c : text) {
            const char16_t u = c.unicode();
            EXPECT_FALSE((u < 0x20 && u != '\n' && u != '\t') || (u >= 0x7F && u <= 0x9F)) << int(u);
        }
        // The title's own line break must not survive, or its tail would stand as a line that
        // looks like a warning from check.
        EXPECT_FALSE(text.contains(QLatin1String("\nwarning: fake")));
    }
}

}  // namespace
