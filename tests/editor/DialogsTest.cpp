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
    dialog.List()->setCurrentRow(2);  // Platforms
    dialog.MoveDown();
    EXPECT_EQ(order.Entries[3].Layer, TDynamicRenderArray::Platforms);
    EXPECT_EQ(dialog.List()->currentRow(), 3) << "the selection moves with the entry";
    dialog.ToggleReverse();
    EXPECT_TRUE(order.Entries[3].Reverse);
    EXPECT_EQ(dialog.List()->item(3)->text(), QStringLiteral("Platforms {reverse}"));
    dialog.List()->item(0)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(order.Entries[0].Visible);
    dialog.List()->setCurrentRow(0);
    dialog.MoveUp();  // already first: nothing
    EXPECT_EQ(order.Entries[0].Layer, TDynamicRenderArray::Grid);
    dialog.Default();
    EXPECT_EQ(order.Entries[2].Layer, TDynamicRenderArray::Platforms);
    EXPECT_TRUE(order.Entries[0].Visible);
    EXPECT_FALSE(order.Entries[2].Reverse);
}

TEST(GridSettingsDialog, UnreadableTextsGiveTheirDefaults) {
    TGrid grid;
    grid.Zoom = 200, grid.StepX = 16, grid.CentreX = 40;
    TGridSettings dialog(grid);
    auto combos = dialog.findChildren<QComboBox*>();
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

TEST(QtQuestions, FiltersAndLineBreaks) {
    EXPECT_EQ(
        TQtQuestions::QtFilter(QStringLiteral("Rudivev 2 Map file|*.vtm|Bitmap file|*.bmp|Any file|*.*")),
        QStringLiteral("Rudivev 2 Map file (*.vtm);;Bitmap file (*.bmp);;Any file (*.*)"));
    EXPECT_EQ(TQtQuestions::Lines(QStringLiteral("a\rb")), QStringLiteral("a\nb"));
}

}  // namespace
