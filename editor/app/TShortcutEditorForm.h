#pragma once

#include <QDialog>
#include <functional>
#include <vector>

#include "editor/core/ShortCutUnit.h"
#include "editor/core/TModalQuestions.h"

class QListWidget;

// "Shortcuts": the shortcut table with its keys; "Change Key" captures a new key for the
// selected line. The keys are written back only on Ok.
class TShortcutEditorForm final : public QDialog {
public:
    TShortcutEditorForm(std::vector<TShortCut>& table, TModalQuestions& questions, QWidget* parent = nullptr);

    // Shows the dialog; true on Ok, with the keys written back into the table.
    bool Execute();
    // Asks for a new key for a line, as the "Change Key" button does.
    void ChangeKey(int row);
    // Writes the copied keys back into the table, as Ok does.
    void WriteBack();
    QListWidget* List() const { return list_; }

    // Where ChangeKey gets the key from: the key capture dialog unless a test sets it.
    std::function<quint16(quint16 current)> GetKey;

    // The text of a line: label + " {" + key name + "}", or label and two spaces.
    static QString LineText(const QString& label, quint16 key);

private:
    std::vector<TShortCut>& table_;
    TModalQuestions& questions_;
    std::vector<quint16> keys_;
    QListWidget* list_ = nullptr;
};
