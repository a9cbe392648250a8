#pragma once

#include <QString>

// The questions the plug-in host asks of the editor's main window, which implements them with
// its dialogs and its tool owner.
class TPluginHostUi {
public:
    enum TAnswer { Yes, No, Cancel };

    virtual ~TPluginHostUi() = default;

    // A Yes/No/Cancel message box with this text and title.
    virtual TAnswer Ask(const QString& text, const QString& title) = 0;
    // The save-map dialog, its file name not preset; empty when cancelled.
    virtual QString ChooseSaveFile() = 0;
    // The open dialog for a library with this default extension and filter (Qt's filter form);
    // empty when cancelled.
    virtual QString ChooseLibrary(const QString& defaultSuffix, const QString& filter) = 0;
    // Selects no tool; any unfinished tool action is cancelled.
    virtual void SelectNoTool() = 0;
    // An information message box.
    virtual void ShowMessage(const QString& text) = 0;
};
