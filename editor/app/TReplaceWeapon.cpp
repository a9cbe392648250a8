#include "editor/app/TReplaceWeapon.h"

#include <QComboBox>
#include <QFormLayout>

#include "editor/app/OkCancelButtons.h"

TReplaceWeapon::TReplaceWeapon(const QStringList& itemNames, const QStringList& weapons, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("Replace Weapon"));
    auto* form = new QFormLayout(this);
    from_ = new QComboBox(this);
    from_->addItems(itemNames);
    from_->setCurrentIndex(-1);
    to_ = new QComboBox(this);
    to_->addItems(weapons);
    to_->setCurrentIndex(-1);
    form->addRow(QStringLiteral("Change this :"), from_);
    form->addRow(QStringLiteral("to this :"), to_);
    AddOkCancelButtons(*this, *form);
    form->setSizeConstraint(QLayout::SetFixedSize);
}

int TReplaceWeapon::From() const {
    return from_->currentIndex();
}
int TReplaceWeapon::To() const {
    return to_->currentIndex();
}
