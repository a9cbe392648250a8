#include "tools/vtmtool/MapTool.h"

#include <gtest/gtest.h>

#include "editor/core/VTMapUnit.h"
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

ToolRun run(const QStringList& args) {
    ToolRun r;
    QTextStream out(&r.out);
    QTextStream err(&r.err);
    r.status = runMapTool(args, out, err);
    out.flush();
    err.flush();
    return r;
}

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
        fixture.build().Describe(lines);
        EXPECT_EQ(r.out, lines.join('\n') + '\n') << fixture.name;
    }
}

TEST(MapTool, UnreadableFilesAndBadArgumentsFailWithAMessage) {
    TempDir dir;
    writeFile(dir.file("cut.vtm"), std::string("\x05\x00\x00\x00ab", 6));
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
    TVTMap good = mapFixtures()[0].build();
    ASSERT_TRUE(good.SaveToFile(q(dir.file("good.vtm"))));
    TVTMap longTitle = good;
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

    ASSERT_EQ(run({"merge", q(a), q(b), q(dir.file("m.vtm"))}).status, ToolOk);
    const TVTMap merged = load(dir.file("m.vtm"));
    EXPECT_EQ(merged.Platforms.size(), 8u);
    EXPECT_EQ(merged.Items.size(), 2u);
    EXPECT_EQ(merged.Spawnpoints.size(), 5u);
    EXPECT_EQ(merged.Platforms[5].Bounce, -1024);
    EXPECT_EQ(merged.Spawnpoints[4].Type, 2);
    EXPECT_EQ(merged.Name, QStringLiteral("first"));
    EXPECT_EQ(merged.Left, -600);

    ASSERT_EQ(run({"transform", q(b), q(dir.file("t.vtm")), "2", "1", "100", "-5"}).status, ToolOk);
    const TVTMap moved = load(dir.file("t.vtm"));
    EXPECT_EQ(moved.Platforms[0].X, 98);
    EXPECT_EQ(moved.Platforms[0].Y2, -1);
    EXPECT_EQ(moved.Items[0].X, 110);

    writeFile(dir.file("pic.bmp"), bitmapBytes(pictureFromRows({"RM"})).toStdString());
    ASSERT_EQ(run({"import-bmp", q(dir.file("pic.bmp")), q(dir.file("i.vtm")), "4"}).status, ToolOk);
    const TVTMap imported = load(dir.file("i.vtm"));
    ASSERT_EQ(imported.Platforms.size(), 1u);
    EXPECT_EQ(imported.Platforms[0].X, -4);
    EXPECT_EQ(imported.Platforms[0].Y2, 2);
    EXPECT_EQ(imported.Name, QStringLiteral("pic"));
}

}  // namespace
