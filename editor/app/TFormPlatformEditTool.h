#pragma once

#include <QDialog>

#include "editor/core/VTMapUnit.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

// The "Edit Platform" dialog: the four edges, the bounce with its quick values, the flips and
// a text saying how the game treats the platform's flip state.
class TFormPlatformEditTool final : public QDialog {
public:
    TFormPlatformEditTool(const RPlatform& platform, QWidget* parent = nullptr);

    // Shows the dialog; true on Ok, with Platform() holding the values read back.
    bool Execute();
    const RPlatform& Platform() const { return working_; }

    // The controls, for tests.
    QLineEdit* Edit(int edge) const { return edits_[edge]; }  // 0 top, 1 left, 2 right, 3 bottom
    QComboBox* BounceBox() const { return bounce_; }
    QComboBox* QuickBox() const { return quick_; }
    QString Status() const;
    // One click of an edge's arrow: -1 up or left, +1 down or right.
    void Nudge(int edge, int direction);
    void FlipHorizontal();
    void FlipVertical();
    // Reads the five boxes into the working copy and writes them back in normal form.
    void ReadValues();

private:
    void writeValues();
    void updateQuick();
    void updateStatus();

    RPlatform working_;
    QLineEdit* edits_[4] = {};
    QComboBox* bounce_ = nullptr;
    QComboBox* quick_ = nullptr;
    QPlainTextEdit* status_ = nullptr;
    bool updating_ = false;
};
