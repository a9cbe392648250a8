/*
 * Puts the editor's questions to the user as modal dialogs over Parent, and starts outside
 * programs. The platform, weapon and text questions write to the caller's variables only when
 * confirmed, while the grid, render order and shortcut dialogs are handed the caller's object
 * itself. Starting a program or opening a document does not wait for the other program to end.
 */
#include "editor/app/TQtQuestions.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include "editor/app/TFormPlatformEditTool.h"
#include "editor/app/TFormStringList.h"
#include "editor/app/TGridSettings.h"
#include "editor/app/TReplaceWeapon.h"
#include "editor/app/TShortcutEditorForm.h"
#include "editor/app/TformRenderHierarchy.h"

QString TQtQuestions::QtFilter(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    // The filter is a run of description|patterns pairs: "Maps|*.map;*.bak|All|*" becomes "Maps
    // (*.map *.bak);;All (*)". A last part without a partner is dropped.
    for (int i = 0; i + 1 < parts.size(); i += 2)
        out << parts[i] + QStringLiteral(" (") +
                   QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' ')) + QStringLiteral(")");
    return out.join(QStringLiteral(";;"));
}

QString TQtQuestions::Lines(const QString& text) {
    return QString(text).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

void TQtQuestions::Message(const QString& text, const QString& title) {
    QMessageBox::information(Parent, title.isEmpty() ? QStringLiteral("VTMapEditor") : title, Lines(text));
}

TModalQuestions::TAnswer TQtQuestions::Ask(const QString& text, const QString& title, bool withCancel) {
    auto buttons = QMessageBox::Yes | QMessageBox::No;
    if (withCancel) buttons |= QMessageBox::Cancel;
    // Enter falls on the button that changes least: Cancel where there is one, otherwise No.
    const auto answer = QMessageBox::question(Parent, title, Lines(text), buttons,
                                              withCancel ? QMessageBox::Cancel : QMessageBox::No);
    if (answer == QMessageBox::Yes) return TAnswer::Yes;
    if (answer == QMessageBox::No) return TAnswer::No;
    // Any other way of closing the box counts as Cancel, or as No when Cancel was not offered.
    return withCancel ? TAnswer::Cancel : TAnswer::No;
}

bool TQtQuestions::Input(const QString& title, const QString& prompt, QString& value) {
    bool ok = false;
    const QString text = QInputDialog::getText(Parent, title, prompt, QLineEdit::Normal, value, &ok);
    // On Cancel value keeps its old text. An empty text that was confirmed still returns true, so
    // callers must check for it themselves.
    if (ok) value = text;
    return ok;
}

static QString runFileDialog(QWidget* parent, QFileDialog::AcceptMode mode, const QString& filter,
                             const QString& preset, const QString& defaultExt) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setNameFilter(TQtQuestions::QtFilter(filter));
    // The editor asks about replacing files itself.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // The extension may come with or without its dot: ".map" and "map" both give the suffix "map".
    if (!defaultExt.isEmpty())
        dialog.setDefaultSuffix(defaultExt.startsWith(QLatin1Char('.')) ? defaultExt.mid(1) : defaultExt);
    if (!preset.isEmpty()) dialog.selectFile(preset);
    // An empty string is the answer for a cancelled dialog.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().first();
}

QString TQtQuestions::OpenFile(const QString& filter, const QString& preset, const QString& defaultExt) {
    return runFileDialog(Parent, QFileDialog::AcceptOpen, filter, preset, defaultExt);
}

QString TQtQuestions::SaveFile(const QString& filter, const QString& preset, const QString& defaultExt) {
    return runFileDialog(Parent, QFileDialog::AcceptSave, filter, preset, defaultExt);
}

bool TQtQuestions::EditPlatform(RPlatform& platform) {
    TFormPlatformEditTool dialog(platform, Parent);
    if (!dialog.Execute()) return false;
    platform = dialog.Platform();
    return true;
}

int TQtQuestions::ProgramList(const QStringList& programs, int& index) {
    TFormStringList dialog(Parent);
    // index changes even when the result is 0, so the caller must look at the result before using
    // it.
    return dialog.Execute(programs, index);
}

bool TQtQuestions::GridSettings(TGrid& grid) {
    TGridSettings dialog(grid, Parent);
    return dialog.Execute();
}

void TQtQuestions::RenderOrder(TDynamicRenderArray& order) {
    TformRenderHierarchy dialog(order, Parent);
    // The dialog's result is dropped, so the caller is not told whether Ok or Cancel closed it.
    dialog.exec();
}

bool TQtQuestions::ReplaceWeapon(const QStringList& itemNames, const QStringList& weapons, int& from,
                                 int& to) {
    TReplaceWeapon dialog(itemNames, weapons, Parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    from = dialog.From();
    to = dialog.To();
    return true;
}

bool TQtQuestions::EditShortcuts(std::vector<TShortCut>& table) {
    TShortcutEditorForm dialog(table, *this, Parent);
    return dialog.Execute();
}

void TQtQuestions::Beep() {
    QApplication::beep();
}

bool TQtQuestions::StartProgram(const QString& program, const QString& folder, QString* error) {
    // The program is started directly, with no shell and no arguments, in its own folder.
    QProcess process;
    process.setProgram(program);
    process.setWorkingDirectory(folder);
    // A detached program lives on after the editor closes. True means only that it started, not
    // that it ran well.
    if (process.startDetached()) return true;
    if (error) *error = process.errorString();
    return false;
}

void TQtQuestions::OpenDocument(const QString& path, std::function<void()> notOpened) {
    const QUrl url = QUrl::fromLocalFile(path);
    // The desktop's opener starts at once even where no browser is set up, and only its exit
    // status tells; it is started without a shell, the path one argument.
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        // Without the opener, the immediate result of openUrl is all there is to go by.
        if (!QDesktopServices::openUrl(url) && notOpened) notOpened();
        return;
    }
    // The process must outlive this call, so it is on the heap and deleted by whichever handler
    // below ends it; qApp owns it until then.
    auto* process = new QProcess(qApp);
    process->setProgram(opener);
    process->setArguments({url.toString()});
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    // notOpened is copied into the handlers because it may run long after this function has
    // returned; whatever it refers to must still exist then. An exit code of 3, for example,
    // counts as not opened, and so does a crash.
    QObject::connect(process, &QProcess::finished, process,
                     [process, notOpened](int code, QProcess::ExitStatus status) {
                         if ((status != QProcess::NormalExit || code != 0) && notOpened) notOpened();
                         process->deleteLater();
                     });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, notOpened](QProcess::ProcessError e) {
                         // A program that failed to start never emits finished, so it is dealt
                         // with here. A crash does emit finished as well, and handling it here too
                         // would call notOpened twice.
                         if (e != QProcess::FailedToStart) return;
                         if (notOpened) notOpened();
                         process->deleteLater();
                     });
    // Started only after both handlers are connected, since a failure to start can be reported
    // from within start() itself.
    process->start();
}
