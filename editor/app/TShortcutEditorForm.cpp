/*
 * Edits the keys of a shortcut table on a private copy. The constructor copies the keys into keys_
 * and adds one list line for each, so one row number indexes the list, keys_ and table_ alike.
 * ChangeKey alters only the copy and the line's text. Ok carries the copy into the table through
 * WriteBack before the dialog closes, while Cancel leaves the table as it was.
 */
#include "editor/app/TShortcutEditorForm.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor/app/TGetKeyForm.h"
#include "editor/core/ShortcutTable.h"

TShortcutEditorForm::TShortcutEditorForm(std::vector<TShortCut>& table, TModalQuestions& questions,
                                         QWidget* parent)
    : QDialog(parent), table_(table), questions_(questions) {
    setWindowTitle(QStringLiteral("Shortcuts"));
    resize(420, 520);
    auto* layout = new QVBoxLayout(this);
    list_ = new QListWidget(this);
    layout->addWidget(list_);
    auto* row = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("Ok"), this);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    auto* change = new QPushButton(QStringLiteral("Change Key"), this);
    row->addWidget(ok);
    row->addWidget(cancel);
    row->addWidget(change);
    layout->addLayout(row);
    connect(ok, &QPushButton::clicked, this, [this] {
        WriteBack();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(change, &QPushButton::clicked, this, [this] { ChangeKey(list_->currentRow()); });
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] { ChangeKey(list_->currentRow()); });

    for (const TShortCut& s : table_) {
        keys_.push_back(s.Key);
        list_->addItem(LineText(s.Label, s.Key));
    }
    GetKey = [this](quint16 current) {
        TGetKeyForm form(current, this);
        return form.Execute();
    };
}

QString TShortcutEditorForm::LineText(const QString& label, quint16 key) {
    if (key == 0) return label + QStringLiteral("  ");
    return label + QStringLiteral(" {") + KeyName(key) + QStringLiteral("}");
}

void TShortcutEditorForm::ChangeKey(int row) {
    // The list reports row -1 when no line is selected, so the button then does nothing.
    if (row < 0 || size_t(row) >= keys_.size()) return;
    const quint16 key = GetKey(keys_[size_t(row)]);
    // Key 0 means no shortcut and may stand on many lines, and capturing the line's own key again
    // changes nothing, so neither asks for confirmation.
    if (key != 0 && key != keys_[size_t(row)]) {
        bool used = false;
        for (size_t i = 0; i < keys_.size(); ++i)
            if (int(i) != row && keys_[i] == key) used = true;
        // Any answer but Yes leaves the copy and the line untouched. After Yes both lines hold the
        // same key; the other line is not cleared.
        if (used && questions_.Ask(QStringLiteral("This shortcut is already used, are you sure?"),
                                   QStringLiteral("Warning"), false) != TModalQuestions::TAnswer::Yes)
            return;
    }
    keys_[size_t(row)] = key;
    list_->item(row)->setText(LineText(table_[size_t(row)].Label, key));
}

void TShortcutEditorForm::WriteBack() {
    for (size_t i = 0; i < keys_.size() && i < table_.size(); ++i) table_[i].Key = keys_[i];
}

bool TShortcutEditorForm::Execute() {
    return exec() == QDialog::Accepted;
}
