#pragma once

#include <QString>
#include <QStringList>

#include "editor/core/VTMapUndoUnit.h"
#include "editor/core/VTMapUnit.h"
#include "editor/core/VTSpriteUnit.h"
#include "editor/plugin/PluginHostUi.h"

// The parts of the editor's document a plug-in run works on; all belong to the window.
struct TPluginDocument {
    TVTMap& Map;
    TSpriteList& Sprites;
    TMapUndo& Undo;
    QStringList& Log;  // the lines of the log pane
};

// How a plug-in command ended.
enum class TPluginOutcome {
    Stopped,       // the save question or a dialog was cancelled, or a save failed
    NotFound,      // the menu entry's file is gone: nothing happened
    LoadFailed,    // "Error Loading Library!", then the system's reason on a line of its own
    NoEntryPoint,  // "Invalid Plugin: VTPluginProc not found!"
    WrongVersion,  // built against another layout of the shared types
    Succeeded,     // called; it returned true
    Failed,        // called; it returned false
    Threw,         // called; it threw an exception, which was caught and reported
};

// The editor's side of the plug-ins: lists the libraries of the program folder's "Plugins"
// folder and runs one, with the save question before, the undo history cleared and the map
// marked modified around the call, and the library unloaded in every case.
// The menu entries and "Execute Plugin" keep the recovery copy of TPluginRecovery in the
// program folder while a plug-in runs.
class TPluginHost final {
public:
    static constexpr const char* FolderName = "Plugins";
    // This platform's shared libraries.
    static constexpr const char* LibrarySuffix = ".so";
    static constexpr const char* LibraryFilter = "DLL Files (*.so)";

    static constexpr const char* SaveQuestion =
        "Warning, this may irreparably alter map data\rDo you wish to save first?";
    static constexpr const char* SaveTitle = "Save?";
    static constexpr const char* LoadError = "Error Loading Library!";
    static constexpr const char* EntryPointError = "Invalid Plugin: VTPluginProc not found!";
    static constexpr const char* Success = "Plugin executed Successfully";
    static constexpr const char* Failure = "Plugin executed Unsuccessfully";
    static constexpr const char* Exception = "Plugin raised an exception";

    // programFolder: the folder made current before a plug-in runs (the folder of the editor's
    // program file as built); pluginFolder: where the menu's libraries are, when not in its
    // "Plugins" folder (an installed editor's).
    explicit TPluginHost(const QString& programFolder, const QString& pluginFolder = QString());

    // The captions of the Plugins menu: the file names of the libraries in the program folder's
    // "Plugins" folder, in the order the file system lists them.
    QStringList ListPlugins() const;
    // A caption as a menu item's text that shows it exactly: "&" would otherwise mark an
    // accelerator letter.
    static QString MenuText(const QString& caption);

    // Runs the plug-in of a Plugins menu entry; a file deleted since the menu was built does
    // nothing (after the save question).
    TPluginOutcome RunMenuEntry(const QString& caption, TPluginDocument document, TPluginHostUi& ui) const;
    // File > "Execute Plugin": runs a library chosen in an open dialog.
    TPluginOutcome ExecutePlugin(TPluginDocument document, TPluginHostUi& ui) const;

    // The save question before a plug-in (and any other command that may alter the map beyond
    // undo): false when the command must stop. Yes saves through the save dialog without
    // changing the window's file name, and clears the undo history on success.
    static bool SaveWarning(TPluginDocument document, TPluginHostUi& ui);
    // Loads the library at path, checks its exports, calls it and unloads it, with the messages
    // the user sees. An exception out of the plug-in is caught and shown as Exception + ": " +
    // its text. With a recovery path the map is written there before the library is loaded and
    // the file is removed once the library is gone, so it is left only by a crash.
    static TPluginOutcome RunLibrary(const QString& path, TPluginDocument document, TPluginHostUi& ui,
                                     const QString& recoveryPath = QString());
    // Gives every string of the document's map, sprite list and log lines characters of its
    // own, so none points into a library that is about to be unloaded.
    static void OwnStrings(TPluginDocument document);

private:
    QString programFolder_;
    QString pluginFolder_;
};
