#pragma once

#include <QDialog>

#include "plugins/addtexture/AddTextureForm.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;

// The add-terrain plug-in's window over its form: the edit boxes, buttons, entry preview and
// picture preview. Every control hands its event to the form and shows the form's state again.
class TAddTextureDialog final : public QDialog {
public:
    TAddTextureDialog(TAddTextureForm& form, QWidget* parent);

    // Closing the window any other way than Ok is Cancel.
    void reject() override;

private:
    TAddTextureForm& form_;
    QLineEdit* edtVTgfx_;
    QLineEdit* edtName_;
    QLineEdit* edtOImage_;
    QLineEdit* edtNImage_;
    QPlainTextEdit* memInfo_;
    QLabel* image1_;

    // Shows the form's state and closes when Ok or Cancel did.
    void refresh();
    void resizeEvent(QResizeEvent* event) override;
    void showPicture();
};
