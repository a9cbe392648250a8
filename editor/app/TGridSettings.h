#pragma once

#include <QDialog>

#include "editor/core/GridUnit.h"

class QComboBox;
class QLineEdit;

// "Grid Settings": zoom, grid steps, line count and view centre.
class TGridSettings final : public QDialog {
public:
    TGridSettings(TGrid& grid, QWidget* parent = nullptr);
    // Shows the grid's values; Ok reads them back, a text that is no number giving the default.
    bool Execute();
    void ReadBack();

private:
    TGrid& grid_;
    QComboBox *zoom_, *splitX_, *splitY_, *lines_;
    QLineEdit *offsetX_, *offsetY_;
};
