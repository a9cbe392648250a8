#pragma once

#include <QDialog>

#include "editor/core/TDynamicRenderArray.h"

class QListWidget;

// "Hierarchy": the view's six layers in drawing order, each shown or hidden and reversible.
// It edits the document's array directly.
class TformRenderHierarchy final : public QDialog {
public:
    TformRenderHierarchy(TDynamicRenderArray& order, QWidget* parent = nullptr);

    void MoveUp();
    void MoveDown();
    void ToggleReverse();
    void Default();
    QListWidget* List() const { return list_; }

private:
    void fill(int selected);
    TDynamicRenderArray& order_;
    QListWidget* list_ = nullptr;
    bool filling_ = false;
};
