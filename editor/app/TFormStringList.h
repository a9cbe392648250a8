#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;

// "Program List": the game installations with Ok, Cancel, Add and Remove.
class TFormStringList final : public QDialog {
public:
    explicit TFormStringList(QWidget* parent = nullptr);
    // 1 Ok, 2 Add, 3 Remove, 0 otherwise; index becomes the entry selected at closing.
    int Execute(const QStringList& list, int& index);

private:
    QListWidget* list_ = nullptr;
};
