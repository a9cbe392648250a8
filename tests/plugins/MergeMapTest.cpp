/*
 * Runs the map merge in-process against maps read from disk or built in memory, with a scripted
 * object standing in for the file dialog. RunMergeMap receives the open map, the sprite list, the
 * log and that object, and changes the map in place, so the tests inspect those same objects
 * afterwards. One test compares saved bytes and a text report with expected files for each case
 * folder. The others pin down single rules: order of appended entries, what stays from the open
 * map, runs that must change nothing, and merging a map into itself.
 */
#include "plugins/mergemap/MergeMapPlugin.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "editor/core/MergeMapUnit.h"
#include "tests/editor/MapFixtures.h"
#include "tests/support/TestPaths.h"

namespace {

namespace fs = std::filesystem;

QString q(const std::string& s) {
    return QString::fromStdString(s);
}

// Chooses a fixed path (empty cancels) and records what it was asked.
class ScriptedUi final : public TMergeMapUi {
public:
    QString path;
    QStringList asked;
    QString ChooseMap(const QString& title, const QString& suffix, const QString& filter) override {
        // Three entries are added per call, so comparing the whole list also shows that the dialog
        // was opened just once.
        asked << title << suffix << filter;
        return path;
    }
};

// The editor's sprite list loaded from the tests' small installation (no pictures).
void loadInstallation(TSpriteList& sprites) {
    // ASSERT_TRUE returns only from this helper, so after a failed load the calling test is marked
    // failed but still carries on.
    const std::string folder = sourcePath("tests/plugins/installation/");
    ASSERT_TRUE(sprites.LoadTables(q(folder + "VTwep.wtb"), q(folder + "VTgfx.gtb")));
}

// Flattens what the saved map bytes don't show into one comparable text. Two items with sprite
// indices 2 and 5 end it with "sprite indices: 2 5" and a newline; without items the label stands
// alone.
QString report(bool result, const QStringList& log, const QStringList& spriteLog, const TVTMap& map) {
    QStringList out = {QStringLiteral("result: ") + (result ? "true" : "false"), "log:"};
    out << log << "sprite log:" << spriteLog;
    QString indices = QStringLiteral("sprite indices:");
    for (const RItem& item : map.Items) indices += QLatin1Char(' ') + QString::number(item.SpriteIndex);
    out << indices;
    return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// Each folder under tests/plugins/mergemap is a case: the open map target.vtm merged with
// source.vtm (or with target.vtm itself when there is no source), giving the merged map
// expected.vtm and the report expected.txt. VT_UPDATE_FIXTURES=1 rewrites the expected files.
TEST(MergeMapGolden, EveryCaseFolder) {
    // Only the variable's presence counts, so even an empty value or 0 switches to rewriting.
    const bool update = std::getenv("VT_UPDATE_FIXTURES") != nullptr;
    int cases = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(sourcePath("tests/plugins/mergemap"))) {
        const fs::path folder = entry.path();
        if (!fs::exists(folder / "target.vtm")) continue;
        SCOPED_TRACE(folder.filename().string());
        ++cases;
        TVTMap map;
        ASSERT_TRUE(map.LoadFromFile(q((folder / "target.vtm").string())));
        TSpriteList sprites;
        loadInstallation(sprites);
        QStringList spriteLog;
        // Attached after the tables are loaded, so the report holds only sprite messages from the
        // merge itself.
        sprites.Log = &spriteLog;
        // This earlier line makes the report show what the merge does with text already in the
        // log.
        QStringList log = {QStringLiteral("before the merge")};
        const fs::path source =
            fs::exists(folder / "source.vtm") ? folder / "source.vtm" : folder / "target.vtm";
        ScriptedUi ui;
        ui.path = q(source.string());
        const bool result = RunMergeMap(map, sprites, log, ui);

        const QByteArray merged = map.SaveToData();
        const QString text = report(result, log, spriteLog, map);
        // When rewriting, the comparisons below read back what was just written, so such a run
        // doesn't check the merge; the changed files have to be read by hand.
        if (update) {
            writeFile((folder / "expected.vtm").string(), merged.toStdString());
            writeFile((folder / "expected.txt").string(), text.toStdString());
        }
        EXPECT_EQ(readFile((folder / "expected.vtm").string()), merged.toStdString());
        EXPECT_EQ(readFile((folder / "expected.txt").string()), text.toStdString());
    }
    // Without this, a directory holding no case would pass with nothing tested.
    EXPECT_GE(cases, 1) << "no case folders found";
}

TEST(MergeMapRun, CountsIndicesNameAndBoundary) {
    const std::string folder = sourcePath("tests/plugins/mergemap/counts_5_0_4_and_3_2_1/");
    TVTMap map, source;
    ASSERT_TRUE(map.LoadFromFile(q(folder + "target.vtm")));
    ASSERT_TRUE(source.LoadFromFile(q(folder + "source.vtm")));
    const TVTMap before = map;
    TSpriteList sprites;
    QStringList log;
    ScriptedUi ui;
    ui.path = q(folder + "source.vtm");
    ASSERT_TRUE(RunMergeMap(map, sprites, log, ui));
    // The folder name gives the counts: 5 + 3 platforms, 0 + 2 items and 4 + 1 spawnpoints. These
    // are ASSERTs because the indexing below relies on the sizes.
    ASSERT_EQ(map.Platforms.size(), 8u);
    ASSERT_EQ(map.Items.size(), 2u);
    ASSERT_EQ(map.Spawnpoints.size(), 5u);
    for (size_t k = 0; k < 5; ++k) EXPECT_EQ(map.Platforms[k].X, before.Platforms[k].X);
    // Source platforms follow the open map's five in their own order, so source platform 2 lands
    // at index 7.
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(map.Platforms[5 + k].X, source.Platforms[k].X);
        EXPECT_EQ(map.Platforms[5 + k].Bounce, source.Platforms[k].Bounce);
    }
    EXPECT_EQ(map.Items[1].Name, QStringLiteral("bush"));
    EXPECT_EQ(map.Spawnpoints[4].Type, 2);
    EXPECT_EQ(map.Name, QStringLiteral("Open map"));
    EXPECT_EQ(map.Left, before.Left);
    EXPECT_EQ(map.Bottom, before.Bottom);
    EXPECT_EQ(ui.asked,
              QStringList({"VTMapEditor Merge Map plugin - please find map", "vtm", "VT2 Map (*.vtm)"}));
}

TEST(MergeMapRun, CancelledDialogAndUnreadableMapChangeNothing) {
    TempDir dir;
    const std::string cut = dir.file("cut.vtm");
    // The explicit length of 6 is needed because the text contains zero bytes; without it the
    // string would end after its first byte.
    writeFile(cut, std::string("\x04\0\0\0ab", 6));
    struct Case {
        const char* what;
        QString path;
        bool result;
    } cases[] = {
        {"cancelled", QString(), true},
        {"missing", q(dir.file("none.vtm")), false},
        {"cut short", q(cut), false},
    };
    // Cancelling counts as success and an unreadable file as failure, yet both must leave the map,
    // the log and the sprite log as they were.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TVTMap map;
        map.Platforms.push_back({0, 0, 1, 1, 0});
        const QByteArray before = map.SaveToData();
        TSpriteList sprites;
        QStringList spriteLog;
        sprites.Log = &spriteLog;
        QStringList log = {QStringLiteral("kept")};
        ScriptedUi ui;
        ui.path = c.path;
        EXPECT_EQ(RunMergeMap(map, sprites, log, ui), c.result);
        EXPECT_EQ(map.SaveToData(), before);
        EXPECT_EQ(log, QStringList({"kept"}));
        EXPECT_TRUE(spriteLog.isEmpty());
    }
}

TEST(MergeMaps, NoSourceIsRefusedAndAMapMergedIntoItselfDoubles) {
    TVTMap map;
    map.Platforms = {{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}};
    map.Items = {{ItemWeapon, 1, 1, QStringLiteral("M4"), 2}};
    EXPECT_FALSE(MergeMaps(map, nullptr));
    EXPECT_EQ(map.Platforms.size(), 2u);
    // Source and target are the same object here, so the merge appends to the very lists it reads.
    // Two platforms must become four, not grow further, and index 3 must repeat index 1 with its
    // Bounce of 10.
    ASSERT_TRUE(MergeMaps(map, &map));
    ASSERT_EQ(map.Platforms.size(), 4u);
    EXPECT_EQ(map.Platforms[3].Bounce, 10);
    ASSERT_EQ(map.Items.size(), 2u);
    EXPECT_EQ(map.Items[1].Name, QStringLiteral("M4"));
    EXPECT_EQ(map.Items[1].SpriteIndex, 2) << "all five fields are copied";
}

}  // namespace
