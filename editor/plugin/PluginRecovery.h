#pragma once

#include <QString>

#include "editor/core/TModalQuestions.h"
#include "editor/core/VTMapUnit.h"

// The copy of the open map written beside the editor's data file before a plug-in is loaded
// (its constructors run at loading, before anything of it is checked) and removed when control
// comes back from it. When a plug-in crashes the editor, the copy is still there at the next
// start, which offers to restore it.
class TPluginRecovery final {
public:
    static constexpr const char* FileName = "VTMapEditor.recovery.vtm";
    static constexpr const char* Question =
        "VTMapEditor ended while a plugin was running.\rDo you want to restore the map as it was "
        "before the plugin ran?";
    static constexpr const char* Title = "Restore map?";

    // The recovery file of the editor whose program folder (where its data file lies) is given.
    static QString PathIn(const QString& programFolder);

    // Writes the map to path (an empty path writes nothing); the file is removed when the object
    // goes. A write that fails leaves no file and lets the plug-in run all the same.
    TPluginRecovery(const QString& path, const TVTMap& map);
    ~TPluginRecovery();
    TPluginRecovery(const TPluginRecovery&) = delete;
    TPluginRecovery& operator=(const TPluginRecovery&) = delete;

    bool Written() const { return written_; }

    // At start: when a recovery file is left in the program folder, asks Question (Yes/No).
    // Yes reads it into map ("Error loading " + path when that fails); either answer removes
    // the file. True when the map was restored.
    static bool OfferRestore(const QString& programFolder, TVTMap& map, TModalQuestions& questions);

private:
    QString path_;
    bool written_ = false;
};
