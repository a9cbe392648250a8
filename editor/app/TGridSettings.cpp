#include "editor/app/TGridSettings.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "editor/core/EditorRules.h"

using namespace EditorRules;

namespace {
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
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("Ok"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);

    zoom_->setCurrentText(FormatNumber(grid.Zoom));
    splitX_->setCurrentText(FormatNumber(grid.StepX));
    splitY_->setCurrentText(FormatNumber(grid.StepY));
    lines_->setCurrentText(QString::number(grid.Lines));
    offsetX_->setText(FormatNumber(grid.CentreX));
    offsetY_->setText(FormatNumber(grid.CentreY));
}

void TGridSettings::ReadBack() {
    grid_.Zoom = ParseNumber(zoom_->currentText()).value_or(100);
    grid_.StepX = ParseNumber(splitX_->currentText()).value_or(1);
    grid_.StepY = ParseNumber(splitY_->currentText()).value_or(1);
    grid_.Lines = ParseInteger(lines_->currentText()).value_or(10);
    grid_.CentreX = ParseNumber(offsetX_->text()).value_or(0);
    grid_.CentreY = ParseNumber(offsetY_->text()).value_or(0);
}

bool TGridSettings::Execute() {
    if (exec() != QDialog::Accepted) return false;
    ReadBack();
    return true;
}
