/*
 * Connects the main window to the plug-in host. Install creates the host and gives the window a
 * runner; each run builds a fresh TWindowPluginUi, lets the host run a plug-in with it, then
 * refreshes the window. During the run the host's questions go to the window's modal dialogs, and
 * the chosen library and last message are kept so that Status can word the result afterwards.
 */
#include "editor/app/TWindowPluginUi.h"

#include <QFileInfo>
#include <memory>

#include "editor/core/EditorRules.h"

TPluginHostUi::TAnswer TWindowPluginUi::Ask(const QString& text, const QString& title) {
    // Passing true offers Cancel as a third choice, and an answer that is neither Yes nor No is
    // taken as Cancel.
    switch (window_.Questions().Ask(text, title, true)) {
        case TModalQuestions::TAnswer::Yes:
            return Yes;
        case TModalQuestions::TAnswer::No:
            return No;
        default:
            return Cancel;
    }
}

QString TWindowPluginUi::ChooseSaveFile() {
    return window_.Questions().SaveFile(TForm1::MapSaveFilter, QString(), QStringLiteral(".vtm"));
}

// The window's dialogs take filters written "Name|pattern"; the host's own filter text names
// the same libraries.
QString TWindowPluginUi::ChooseLibrary(const QString& defaultSuffix, const QString&) {
    library_ = window_.Questions().OpenFile(TForm1::LibraryFilter, QString(), defaultSuffix);
    return library_;
}

void TWindowPluginUi::ShowMessage(const QString& text) {
    lastMessage_ = text;
    window_.Questions().Message(text);
}

QString TWindowPluginUi::Status(TPluginOutcome outcome, const QString& library, const QString& message,
                                const TVTMap& map) {
    const QString name = library.isEmpty() ? QStringLiteral("the plug-in") : library;
    switch (outcome) {
        case TPluginOutcome::Stopped:
            return QStringLiteral("Did not run ") + name;
        case TPluginOutcome::NotFound:
            return QStringLiteral("Could not run ") + name +
                   QStringLiteral(": it is no longer in the Plugins folder");
        case TPluginOutcome::Succeeded:
            return QStringLiteral("Ran ") + name + QStringLiteral(": ") + EditorRules::MapSummary(map);
        case TPluginOutcome::Failed:
            return QStringLiteral("Ran ") + name + QStringLiteral(" unsuccessfully: ") +
                   EditorRules::MapSummary(map);
        case TPluginOutcome::Threw:
            return name + QStringLiteral(" failed: ") + message + QStringLiteral("; ") +
                   EditorRules::MapSummary(map);
        // These outcomes leave the switch for the shared last line, which gives the host's message
        // as the reason and no map summary.
        case TPluginOutcome::LoadFailed:
        case TPluginOutcome::NoEntryPoint:
        case TPluginOutcome::WrongVersion:
            break;
    }
    return QStringLiteral("Could not run ") + name + QStringLiteral(": ") + message;
}

void TWindowPluginUi::Install(TForm1& window) {
    const TEditorFolders& folders = window.Folders();
    // The runner shares ownership of the host, so the host outlives Install and the same one
    // serves each run.
    auto host = std::make_shared<TPluginHost>(window.ProgramFolder(),
                                              folders.Installed ? folders.PluginFolder : QString());
    window.SetPluginRunner([host](TForm1& w, const QString& path, bool fromMenu) {
        // A new object for each run starts with an empty library name and message, so the status
        // line cannot repeat those of an earlier run.
        TWindowPluginUi ui(w);
        // An installed game's graphics table is extended in the player's copy.
        PreparePlayerGraphicsTable(w.Folders().Install);
        TVTObj& doc = w.Document();
        const TPluginDocument document{*doc.Map, *doc.Sprites, *doc.Undo, w.LogLines};
        const TPluginOutcome outcome = fromMenu ? host->RunMenuEntry(QFileInfo(path).fileName(), document, ui)
                                                : host->ExecutePlugin(document, ui);
        // The log, title and drawing are refreshed whatever the outcome, since a plug-in that
        // failed may still have changed the map or the log.
        w.SyncLog();
        // A menu run already knows its path; otherwise the name comes from the library picked in
        // ChooseLibrary during the run.
        w.ShowStatus(
            Status(outcome, QFileInfo(fromMenu ? path : ui.library_).fileName(), ui.lastMessage_, *doc.Map));
        w.SetTitle();
        w.Draw();
    });
}
