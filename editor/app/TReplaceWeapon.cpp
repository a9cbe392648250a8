/*
 * Shows two drop-down lists and reports the chosen rows as list indices. It changes no map data
 * itself: the caller reads From and To once the dialog is accepted and does the replacing.
 */
#include "editor/app/TReplaceWeapon.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>

TReplaceWeapon::TReplaceWeapon(const QStringList& itemNames, const QStringList& weapons, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("Replace Weapon"));
    auto* form = new QFormLayout(this);
    from_ = new QComboBox(this);
    from_->addItems(itemNames);
    // Filling an empty combo box selects its first item, so the selection is cleared again;
    // otherwise an untouched list would report 0 instead of -1.
    from_->setCurrentIndex(-1);
    to_ = new QComboBox(this);
    to_->addItems(weapons);
    to_->setCurrentIndex(-1);
    form->addRow(QStringLiteral("Change this :"), from_);
    form->addRow(QStringLiteral("to this :"), to_);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("Ok"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
    form->setSizeConstraint(QLayout::SetFixedSize);
}

int TReplaceWeapon::From() const {
    return from_->currentIndex();
}
int TReplaceWeapon::To() const {
    return to_->currentIndex();
}
