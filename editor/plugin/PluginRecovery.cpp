/*
 * The constructor saves the map and the destructor deletes that file, so the copy normally
 * survives only when the process ends without running the destructor. PathIn gives the fixed place
 * where a later start looks for it. OfferRestore then loads it or drops it.
 */
#include "editor/plugin/PluginRecovery.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString TPluginRecovery::PathIn(const QString& programFolder) {
    return QDir(programFolder).filePath(QLatin1String(FileName));
}

TPluginRecovery::TPluginRecovery(const QString& path, const TVTMap& map) : path_(path) {
    if (path_.isEmpty()) return;
    written_ = map.SaveToFile(path_);
    // A failed save may leave a partial file, which the next start would offer to restore.
    if (!written_) QFile::remove(path_);
}

TPluginRecovery::~TPluginRecovery() {
    if (written_) QFile::remove(path_);
}

bool TPluginRecovery::OfferRestore(const QString& programFolder, TVTMap& map, TModalQuestions& questions) {
    const QString path = PathIn(programFolder);
    if (!QFileInfo(path).isFile()) return false;
    bool restored = false;
    if (questions.Ask(QLatin1String(Question), QLatin1String(Title), false) ==
        TModalQuestions::TAnswer::Yes) {
        // Read into a map of its own, so a broken copy leaves the open map as it is.
        TVTMap copy;
        restored = copy.LoadFromFile(path);
        if (restored)
            map = copy;
        else
            questions.Message(QStringLiteral("Error loading ") + path);
    }
    QFile::remove(path);
    return restored;
}
