/*
 * The tests save editor settings and a grid to the binary data format, load them into settings
 * that already have shortcuts registered, and compare the two. Damaged data is made by cutting or
 * patching a good save at computed offsets. Shortcut keys are checked apart from the other fields,
 * because they follow their own rules when the counts differ or the load fails.
 */
#include "editor/core/SettingsUnit.h"

#include <gtest/gtest.h>

#include <limits>

#include "tests/support/TestPaths.h"

namespace {

// Registers shortcuts with the default keys 60, 61 and so on and handlers that do nothing. The
// number registered matters, because stored keys are taken over only when their count matches it.
TSettings withShortcuts(int count) {
    TSettings s;
    for (int i = 0; i < count; ++i)
        s.AddShortcut(QStringLiteral("Command %1 ").arg(i), quint16(60 + i), [] {});
    return s;
}

TSettings changed(int shortcuts) {
    TSettings s = withShortcuts(shortcuts);
    s.Reserved = 7;
    s.Snap = false;
    s.DebugInfo = false;
    s.ReverseDraw = true;
    s.DrawAxis = false;
    s.DrawGrid = false;
    s.DrawItems = false;
    s.DrawItemsBehind = true;
    s.ScrollSpeed = 0.75;
    s.SelectedProgram = 5;  // out of range is kept: then no program is selected
    // Keys from 100 up cannot be mistaken for the registered defaults from 60 up, so a test can
    // tell which set survived a load.
    for (size_t i = 0; i < s.Shortcuts.size(); ++i) s.Shortcuts[i].Key = quint16(100 + i);
    s.Programs = {QStringLiteral("/games/one/Vantors II.VI.exe"), QStringLiteral("/games/two/vt2")};
    return s;
}

TGrid changedGrid() {
    TGrid g;
    g.StepX = 2.5;
    g.StepY = 16;
    g.Lines = 30;
    return g;
}

// Leaves out the shortcut keys, which callers check themselves, and the grid, which is a separate
// argument of save and load.
void expectStoredFields(const TSettings& a, const TSettings& b) {
    EXPECT_EQ(a.Reserved, b.Reserved);
    EXPECT_EQ(a.Snap, b.Snap);
    EXPECT_EQ(a.DebugInfo, b.DebugInfo);
    EXPECT_EQ(a.ReverseDraw, b.ReverseDraw);
    EXPECT_EQ(a.DrawAxis, b.DrawAxis);
    EXPECT_EQ(a.DrawGrid, b.DrawGrid);
    EXPECT_EQ(a.DrawItems, b.DrawItems);
    EXPECT_EQ(a.DrawItemsBehind, b.DrawItemsBehind);
    EXPECT_EQ(a.ScrollSpeed, b.ScrollSpeed);
    EXPECT_EQ(a.SelectedProgram, b.SelectedProgram);
    EXPECT_EQ(a.Programs, b.Programs);
}

TEST(DataFile, WrittenAndReadBackFieldByField) {
    const TSettings saved = changed(3);
    TempDir dir;
    const QString path = QString::fromStdString(dir.file("VTMapEditor.dat"));
    ASSERT_TRUE(saved.SaveToFile(path, changedGrid()));
    const std::string bytes = readFile(path.toStdString());
    EXPECT_EQ(bytes.substr(0, 8), "VTMDAT13");
    // magic, reserved, speed, 7 flags, selection, 2 steps, lines, 3 keys, 2 programs
    EXPECT_EQ(bytes.size(), 8u + 1 + 8 + 7 + 4 + 16 + 4 + 4 + 6 + 4 + (4 + 28) + (4 + 14));

    TSettings loaded = withShortcuts(3);
    TGrid grid;
    ASSERT_TRUE(loaded.LoadFromFile(path, grid));
    expectStoredFields(loaded, saved);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(loaded.Shortcuts[i].Key, saved.Shortcuts[i].Key);
    EXPECT_EQ(grid.StepX, 2.5);
    EXPECT_EQ(grid.StepY, 16);
    EXPECT_EQ(grid.Lines, 30);
}

TEST(DataFile, OtherShortcutCountKeepsDefaultKeysButRestoresTheRest) {
    // One count is below the four registered shortcuts and one above. The programs come after the
    // keys, so they only compare equal if the reader steps over as many keys as were stored.
    for (int stored : {2, 5}) {
        const QByteArray data = changed(stored).SaveToData(changedGrid());
        TSettings loaded = withShortcuts(4);
        TGrid grid;
        ASSERT_TRUE(loaded.LoadFromData(data, grid)) << stored;
        expectStoredFields(loaded, changed(stored));
        EXPECT_EQ(grid.StepX, 2.5);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(loaded.Shortcuts[size_t(i)].Key, 60 + i) << stored;
    }
}

TEST(DataFile, FailuresBeforeTheMagicChangeNothing) {
    TSettings s = changed(2);
    TGrid grid;
    TempDir dir;
    EXPECT_FALSE(s.LoadFromFile(QString::fromStdString(dir.file("missing.dat")), grid));
    EXPECT_FALSE(s.LoadFromData(QByteArray(), grid));
    QByteArray other = changed(2).SaveToData(grid);
    // Index 7 is the last character of the magic, so "VTMDAT13" becomes "VTMDAT12" while the rest
    // stays well formed.
    other[7] = '2';
    EXPECT_FALSE(s.LoadFromData(other, grid));
    expectStoredFields(s, changed(2));
}

TEST(DataFile, FailuresAfterTheMagicRestoreDefaults) {
    const QByteArray whole = changed(2).SaveToData(changedGrid());
    auto i32 = [](qint32 v) { return QByteArray(reinterpret_cast<const char*>(&v), 4); };
    // Offset 48, where the shortcut count starts. Both offsets must follow the file layout if a
    // field is added.
    const qsizetype keysAt = 8 + 1 + 8 + 7 + 4 + 16 + 4;
    // Past the 4-byte count and two 2-byte keys, which gives 56.
    const qsizetype programsAt = keysAt + 4 + 4;
    std::vector<std::pair<std::string, QByteArray>> cases;
    // Starts at 8 so that the magic is whole in each case, and stops one byte short of the full
    // data.
    for (qsizetype n = 8; n < whole.size(); ++n)
        cases.push_back({"cut at " + std::to_string(n), whole.left(n)});
    cases.push_back({"negative shortcut count", whole.left(keysAt) + i32(-1)});
    // Two bytes for each of 0x40000000 keys would be 2^31 bytes, more than a signed 32-bit size
    // holds, while only eight bytes follow.
    cases.push_back({"huge shortcut count", whole.left(keysAt) + i32(0x40000000) + QByteArray(8, '\0')});
    cases.push_back({"huge program count", whole.left(programsAt) + i32(1 << 29)});
    cases.push_back({"negative path length", whole.left(programsAt) + i32(1) + i32(-3)});
    cases.push_back({"path beyond the file", whole.left(programsAt) + i32(1) + i32(1000) + "abc"});
    for (const auto& [what, data] : cases) {
        TSettings s = changed(2);
        TGrid grid;
        EXPECT_FALSE(s.LoadFromData(data, grid)) << what;
        TSettings defaults = withShortcuts(2);
        expectStoredFields(s, defaults);
        // The keys stay at 100 and up instead of going back to 60 and up, unlike the fields
        // compared above.
        for (size_t i = 0; i < 2; ++i) EXPECT_EQ(s.Shortcuts[i].Key, 100 + i) << what << ": keys untouched";
        // The stored step of 2.5 stands before the damage in many of the cases, yet the grid must
        // end with 8.
        EXPECT_EQ(grid.StepX, 8) << what;
    }
}

// Values a damaged or hand-made data file may hold are brought into ranges the view can draw
// with, keeping what they mean: a step of 0 or below is still no grid, the grid dialog's own
// choices (0, 0.2, ...) and the default scroll speed of 0 stay as they are.
TEST(DataFile, GridAndScrollValuesAreMadeSaneAsTheyAreRead) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double stored, step;
    } steps[] = {
        {8, 8},
        {0.2, 0.2},
        {0, 0},
        {32, 32},
        {1e-300, TGrid::MinStep},
        {-1, -1},
        {-1e-300, -TGrid::MinStep},
        {nan, 0},
        {inf, TGrid::MaxStep},
        {-inf, -TGrid::MaxStep},
    };
    for (const auto& c : steps) {
        TGrid stored;
        stored.StepX = c.stored;
        stored.StepY = c.stored;
        TGrid grid;
        TSettings s;
        // The bytes come from one grid and are read into another, so the value checked can only
        // have come through the data.
        ASSERT_TRUE(s.LoadFromData(s.SaveToData(stored), grid)) << c.stored;
        EXPECT_EQ(grid.StepX, c.step) << c.stored;
        EXPECT_EQ(grid.StepY, c.step) << c.stored;
        // NaN compares false with 0 and becomes 0, while 1e-300 is above 0 and must not be rounded
        // down to it.
        EXPECT_EQ(grid.StepX > 0, c.stored > 0) << c.stored << ": the grid is on or off as before";
    }
    // A negative line count becomes 0, whereas a negative step keeps its sign.
    const struct {
        qint32 stored, lines;
    } lines[] = {{10, 10}, {100, 100}, {0, 0}, {2147483647, TGrid::MaxLines}, {-5, 0}};
    for (const auto& c : lines) {
        TGrid stored;
        stored.Lines = c.stored;
        TGrid grid;
        TSettings s;
        ASSERT_TRUE(s.LoadFromData(s.SaveToData(stored), grid)) << c.stored;
        EXPECT_EQ(grid.Lines, c.lines) << c.stored;
    }
    // The limit applies to both directions: the sign is kept and only the size is cut. NaN has no
    // direction and becomes 0.
    const struct {
        double stored, speed;
    } speeds[] = {{0, 0},
                  {0.75, 0.75},
                  {-2, -2},
                  {nan, 0},
                  {1e308, TSettings::MaxScrollSpeed},
                  {-inf, -TSettings::MaxScrollSpeed}};
    for (const auto& c : speeds) {
        TSettings stored;
        stored.ScrollSpeed = c.stored;
        TSettings s;
        TGrid grid;
        ASSERT_TRUE(s.LoadFromData(stored.SaveToData(grid), grid)) << c.stored;
        EXPECT_EQ(s.ScrollSpeed, c.speed) << c.stored;
    }
}

}  // namespace
