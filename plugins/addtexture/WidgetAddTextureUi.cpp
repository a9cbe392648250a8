/*
 * Answers the form's requests with Qt's modal file dialogs and message boxes, parented to the
 * active window so that they open over the one in use. Opening and saving share one helper, and
 * message texts have their line breaks converted before they are shown. Each call blocks until the
 * user has answered.
 */
#include "plugins/addtexture/WidgetAddTextureUi.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

#include "plugins/addtexture/AddTextureDialog.h"

namespace {

QString chooseFile(QFileDialog::AcceptMode mode, const QString& title, const QString& suffix,
                   const QString& filter, const QString& start) {
    QFileDialog dialog(QApplication::activeWindow(), title, start, filter);
    dialog.setAcceptMode(mode);
    // A save must accept a name that does not exist yet, which ExistingFile would refuse.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // Added to a name typed without an extension.
    dialog.setDefaultSuffix(suffix);
    // The form asks about an existing image file itself.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().first();
}

// The messages break their lines with a carriage return.
QString lines(const QString& text) {
    return QString(text).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

}  // namespace

QString TWidgetAddTextureUi::OpenFile(const QString& title, const QString& defaultSuffix,
                                      const QString& filter, const QString& start) {
    return chooseFile(QFileDialog::AcceptOpen, title, defaultSuffix, filter, start);
}

QString TWidgetAddTextureUi::SaveFile(const QString& defaultSuffix, const QString& filter,
                                      const QString& start) {
    return chooseFile(QFileDialog::AcceptSave, QString(), defaultSuffix, filter, start);
}

void TWidgetAddTextureUi::Message(const QString& text) {
    QMessageBox::information(QApplication::activeWindow(), QString(), lines(text));
}

TAddTextureUi::TAnswer TWidgetAddTextureUi::Ask(const QString& text, const QString& title) {
    // Cancel is the default button, so pressing Enter at once overwrites nothing.
    switch (QMessageBox::question(QApplication::activeWindow(), title, lines(text),
                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                  QMessageBox::Cancel)) {
        case QMessageBox::Yes:
            return Yes;
        case QMessageBox::No:
            return No;
        // Closing the box without a choice counts as Cancel too.
        default:
            return Cancel;
    }
}

// The outcome stays in the form's Result and Closed, so the value of exec is not needed.
void TWidgetAddTextureUi::ShowModal(TAddTextureForm& form) {
    TAddTextureDialog dialog(form, QApplication::activeWindow());
    dialog.exec();
}
