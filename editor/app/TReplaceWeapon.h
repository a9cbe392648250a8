#pragma once

#include <QDialog>
#include <QStringList>

class QComboBox;

// "Replace Weapon": turns every item of one name into a weapon of the installation.
class TReplaceWeapon final : public QDialog {
public:
    TReplaceWeapon(const QStringList& itemNames, const QStringList& weapons, QWidget* parent = nullptr);
    int From() const;  // index into the item names, -1 when none is chosen
    int To() const;    // index into the weapons, -1 when none is chosen

private:
    QComboBox *from_, *to_;
};
