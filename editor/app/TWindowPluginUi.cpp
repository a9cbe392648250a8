#include "editor/app/TWindowPluginUi.h"

#include <QFileInfo>
#include <memory>

#include "editor/plugin/PluginHost.h"

TPluginHostUi::TAnswer TWindowPluginUi::Ask(const QString& text, const QString& title) {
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
    return window_.Questions().OpenFile(TForm1::LibraryFilter, QString(), defaultSuffix);
}

void TWindowPluginUi::ShowMessage(const QString& text) {
    window_.Questions().Message(text);
}

void TWindowPluginUi::Install(TForm1& window) {
    const TEditorFolders& folders = window.Folders();
    auto host = std::make_shared<TPluginHost>(window.ProgramFolder(),
                                              folders.Installed ? folders.PluginFolder : QString());
    window.SetPluginRunner([host](TForm1& w, const QString& path, bool fromMenu) {
        TWindowPluginUi ui(w);
        // An installed game's graphics table is extended in the player's copy.
        PreparePlayerGraphicsTable(w.Folders().Install);
        TVTObj& doc = w.Document();
        const TPluginDocument document{*doc.Map, *doc.Sprites, *doc.Undo, w.LogLines};
        if (fromMenu)
            host->RunMenuEntry(QFileInfo(path).fileName(), document, ui);
        else
            host->ExecutePlugin(document, ui);
        w.SyncLog();
    });
}
