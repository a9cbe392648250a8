/*
 * Shows a list of strings and reports which button closed the dialog through the dialog's own
 * result code, along with the selected row.
 */
#include "editor/app/TFormStringList.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TFormStringList::TFormStringList(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Program List"));
    resize(520, 260);
    auto* layout = new QVBoxLayout(this);
    list_ = new QListWidget(this);
    layout->addWidget(list_);
    auto* row = new QHBoxLayout;
    const std::pair<const char*, int> buttons[] = {{"Ok", 1}, {"Cancel", 0}, {"Add", 2}, {"Remove", 3}};
    for (const auto& [caption, code] : buttons) {
        auto* b = new QPushButton(QString::fromLatin1(caption), this);
        b->setAutoDefault(false);
        // The button's number becomes exec()'s result; Escape gives 0, the same as Cancel.
        connect(b, &QPushButton::clicked, this, [this, code = code] { done(code); });
        row->addWidget(b);
    }
    layout->addLayout(row);
}

int TFormStringList::Execute(const QStringList& list, int& index) {
    list_->clear();
    list_->addItems(list);
    // An index outside the list, such as -1 for no selection, preselects nothing here.
    if (index >= 0 && index < list.size()) list_->setCurrentRow(index);
    const int result = exec();
    // Written back whichever button was used, Cancel included; it is -1 when no row is current.
    index = list_->currentRow();
    return result;
}
