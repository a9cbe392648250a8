#pragma once

#include "editor/app/TForm1.h"
#include "editor/plugin/PluginHost.h"
#include "editor/plugin/PluginHostUi.h"

// The plug-in host's questions answered by the main window: its dialogs go through the
// window's modal questions, and choosing no tool goes to its tool owner.
class TWindowPluginUi final : public TPluginHostUi {
public:
    explicit TWindowPluginUi(TForm1& window) : window_(window) {}

    TAnswer Ask(const QString& text, const QString& title) override;
    QString ChooseSaveFile() override;
    QString ChooseLibrary(const QString& defaultSuffix, const QString& filter) override;
    void SelectNoTool() override { window_.SelectNoTool(); }
    void ShowMessage(const QString& text) override;

    // Gives the window's Plugins menu and File > "Execute Plugin" to the plug-in host.
    static void Install(TForm1& window);

    // The status bar's line after a run of the library (a file name; empty when none was
    // chosen): what the map holds after a run, else why nothing ran, with the last message.
    static QString Status(TPluginOutcome outcome, const QString& library, const QString& message,
                          const TVTMap& map);

private:
    TForm1& window_;
    QString library_;      // the library chosen in the open dialog
    QString lastMessage_;  // the last message shown
};
