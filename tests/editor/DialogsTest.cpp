/*
 * Checks the render order dialog, the grid settings dialog and the helpers behind the Qt question
 * boxes, without opening the main window. The render dialog changes the array it was given as the
 * user works, so its tests read the array right after each step. The grid dialog hands its texts
 * over in ReadBack(), which replaces unreadable ones by defaults and holds numbers to fixed
 * ranges.
 */
#include <gtest/gtest.h>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

#include "editor/app/TGridSettings.h"
#include "editor/app/TQtQuestions.h"
#include "editor/app/TformRenderHierarchy.h"

namespace {

TEST(RenderHierarchy, EditsTheOrderInPlace) {
    TDynamicRenderArray order;
    TformRenderHierarchy dialog(order);
    // Row numbers equal indices in order.Entries, so moving row 2 down puts Platforms at index 3.
    dialog.List()->setCurrentRow(2);  // Platforms
    dialog.MoveDown();
    EXPECT_EQ(order.Entries[3].Layer, TDynamicRenderArray::Platforms);
    EXPECT_EQ(dialog.List()->currentRow(), 3) << "the selection moves with the entry";
    dialog.ToggleReverse();
    EXPECT_TRUE(order.Entries[3].Reverse);
    EXPECT_EQ(dialog.List()->item(3)->text(), QStringLiteral("Platforms {reverse}"));
    // Clearing the check box changes the entry at once, with no confirming step.
    dialog.List()->item(0)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(order.Entries[0].Visible);
    dialog.List()->setCurrentRow(0);
    dialog.MoveUp();  // already first: nothing
    EXPECT_EQ(order.Entries[0].Layer, TDynamicRenderArray::Grid);
    // Restores the positions, the visibility and the reverse flags together. All three were
    // changed above.
    dialog.Default();
    EXPECT_EQ(order.Entries[2].Layer, TDynamicRenderArray::Platforms);
    EXPECT_TRUE(order.Entries[0].Visible);
    EXPECT_FALSE(order.Entries[2].Reverse);
}

TEST(GridSettingsDialog, UnreadableTextsGiveTheirDefaults) {
    TGrid grid;
    // Values unlike the defaults, so a field that was merely left alone would fail the checks
    // below.
    grid.Zoom = 200, grid.StepX = 16, grid.CentreX = 40;
    TGridSettings dialog(grid);
    auto combos = dialog.findChildren<QComboBox*>();
    // An editable combo box has a line edit of its own inside it. Searching direct children only
    // keeps those out and leaves the two separate fields.
    auto edits = dialog.findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(combos.size(), 4);
    ASSERT_EQ(edits.size(), 2);
    EXPECT_EQ(combos[0]->currentText(), QStringLiteral("200"));
    for (QComboBox* c : combos) c->setCurrentText(QStringLiteral("?"));
    for (QLineEdit* e : edits) e->setText(QStringLiteral("?"));
    dialog.ReadBack();
    EXPECT_EQ(grid.Zoom, 100);
    EXPECT_EQ(grid.StepX, 1);
    EXPECT_EQ(grid.StepY, 1);
    EXPECT_EQ(grid.Lines, 10);
    EXPECT_EQ(grid.CentreX, 0);
}

// One set of typed texts and the grid expected from it. The text split goes into both step fields.
struct GridEntry {
    QString zoom, split, lines;
    double expectedZoom, expectedStep;
    qint32 expectedLines;
};

class GridSettingsHolds : public testing::TestWithParam<GridEntry> {};

// Typed values are held to the ranges zooming and the data file keep: a zoom of 0 would put
// new platforms' corners at infinity, a million lines cost seconds a redraw. A step keeps its
// sign, so one below 0 still switches its axis off.
TEST_P(GridSettingsHolds, TypedValuesToTheirRanges) {
    TGrid grid;
    TGridSettings dialog(grid);
    auto combos = dialog.findChildren<QComboBox*>();
    ASSERT_EQ(combos.size(), 4);
    // The boxes come in the order zoom, horizontal step, vertical step, lines.
    combos[0]->setCurrentText(GetParam().zoom);
    combos[1]->setCurrentText(GetParam().split);
    combos[2]->setCurrentText(GetParam().split);
    combos[3]->setCurrentText(GetParam().lines);
    dialog.ReadBack();
    EXPECT_EQ(grid.Zoom, GetParam().expectedZoom);
    EXPECT_EQ(grid.StepX, GetParam().expectedStep);
    EXPECT_EQ(grid.StepY, GetParam().expectedStep);
    EXPECT_EQ(grid.Lines, GetParam().expectedLines);
}

// Zoom is held to 0.0001 to 100000 and lines to 0 to 1000. A step other than 0 keeps its sign
// while its size is held to 0.01 to 1000000, so 0.0001 gives 0.01 and -1e9 gives -1000000, but 0
// stays 0. The last row shows that values on the limits pass unchanged.
INSTANTIATE_TEST_SUITE_P(Dialogs, GridSettingsHolds,
                         testing::Values(GridEntry{"0", "0", "0", 0.0001, 0, 0},
                                         GridEntry{"-50", "0.0001", "-3", 0.0001, 0.01, 0},
                                         GridEntry{"1e9", "1e9", "1000000", 100000, 1e6, 1000},
                                         GridEntry{"75", "-1e9", "70", 75, -1e6, 70},
                                         GridEntry{"100000", "0.01", "1000", 100000, 0.01, 1000}));

TEST(QtQuestions, AProgramThatDoesNotStartGivesTheReason) {
    TQtQuestions questions;
    QString error;
    EXPECT_FALSE(
        questions.StartProgram(QStringLiteral("/nonexistent/vantors2"), QStringLiteral("/"), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(QtQuestions, FiltersAndLineBreaks) {
    // Pairs split by "|" become Qt's form, with the pattern in parentheses and ";;" between the
    // filters.
    EXPECT_EQ(
        TQtQuestions::QtFilter(QStringLiteral("Rudivev 2 Map file|*.vtm|Bitmap file|*.bmp|Any file|*.*")),
        QStringLiteral("Rudivev 2 Map file (*.vtm);;Bitmap file (*.bmp);;Any file (*.*)"));
    EXPECT_EQ(TQtQuestions::Lines(QStringLiteral("a\rb")), QStringLiteral("a\nb"));
}

}  // namespace
