/*
 * Edits a grid's settings in place through a reference, so the grid must outlive the dialog. The
 * constructor fills the controls from the grid, and nothing is written to it until Ok leads
 * Execute to ReadBack. ReadBack can also be called without showing the dialog and then takes
 * whatever the controls hold.
 */
#include "editor/app/TGridSettings.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>

#include "editor/app/OkCancelButtons.h"
#include "editor/core/EditorRules.h"

using namespace EditorRules;

namespace {
// Being editable, the box treats its choices as suggestions only, so ReadBack must cope with any
// text.
QComboBox* combo(QWidget* parent, const QStringList& choices) {
    auto* box = new QComboBox(parent);
    box->setEditable(true);
    box->addItems(choices);
    return box;
}
}  // namespace

TGridSettings::TGridSettings(TGrid& grid, QWidget* parent) : QDialog(parent), grid_(grid) {
    setWindowTitle(QStringLiteral("Grid Settings"));
    auto* form = new QFormLayout(this);
    const QStringList splits = {"0", "0.2", "0.8", "1", "2", "4", "8", "16", "24", "32"};
    zoom_ = combo(this, {"10", "20", "50", "75", "100", "200", "400", "800"});
    splitX_ = combo(this, splits);
    splitY_ = combo(this, splits);
    lines_ = combo(this, {"10", "20", "30", "40", "50", "70", "100"});
    offsetX_ = new QLineEdit(this);
    offsetY_ = new QLineEdit(this);
    form->addRow(QStringLiteral("Zoom"), zoom_);
    auto* split = new QHBoxLayout;
    split->addWidget(splitX_);
    split->addWidget(splitY_);
    form->addRow(QStringLiteral("Split"), split);
    form->addRow(QStringLiteral("Lines"), lines_);
    auto* offset = new QHBoxLayout;
    offset->addWidget(offsetX_);
    offset->addWidget(offsetY_);
    form->addRow(QStringLiteral("Offset:"), offset);
    AddOkCancelButtons(*this, *form);

    // In an editable box setCurrentText accepts text outside the choices, so a zoom of 130 is
    // shown as it is and not moved to the nearest entry.
    zoom_->setCurrentText(FormatNumber(grid.Zoom));
    splitX_->setCurrentText(FormatNumber(grid.StepX));
    splitY_->setCurrentText(FormatNumber(grid.StepY));
    lines_->setCurrentText(QString::number(grid.Lines));
    offsetX_->setText(FormatNumber(grid.CentreX));
    offsetY_->setText(FormatNumber(grid.CentreY));
}

// Typed values are held to the ranges zooming and the data file keep to: a zoom of 0 would
// put every point of a new platform at infinity, and a million grid lines take seconds a
// redraw.
void TGridSettings::ReadBack() {
    // The default replaces only text that is no number: "abc" becomes 100, while "0" parses and
    // reaches SaneZoom as 0. Both results pass through the range check.
    grid_.Zoom = TGrid::SaneZoom(ParseNumber(zoom_->currentText()).value_or(100));
    grid_.StepX = TGrid::SaneStep(ParseNumber(splitX_->currentText()).value_or(1));
    grid_.StepY = TGrid::SaneStep(ParseNumber(splitY_->currentText()).value_or(1));
    // The line count is read as an integer, with 10 where ParseInteger gives no value.
    grid_.Lines = TGrid::SaneLines(ParseInteger(lines_->currentText()).value_or(10));
    // The centre has no range check, unlike the values above; text that is no number moves it to
    // 0.
    grid_.CentreX = ParseNumber(offsetX_->text()).value_or(0);
    grid_.CentreY = ParseNumber(offsetY_->text()).value_or(0);
}

bool TGridSettings::Execute() {
    if (exec() != QDialog::Accepted) return false;
    ReadBack();
    return true;
}
