/*
 * Asks for the map to merge in a modal Qt file dialog and returns the chosen path, or an empty
 * string, which RunMergeMap takes as a cancel.
 */
#include "plugins/mergemap/WidgetMergeMapUi.h"

#include <QApplication>
#include <QFileDialog>

QString TWidgetMergeMapUi::ChooseMap(const QString& title, const QString& defaultSuffix,
                                     const QString& filter) {
    QFileDialog dialog(QApplication::activeWindow(), title, QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Limits the choice to one file that exists, so the first selected entry is the whole answer.
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().first();
}
