/*
 * Holds the recent maps in memory and mirrors them to the settings file. The file is read once, in
 * the constructor, through Sane; Add and Remove then change files_ and write the whole list back.
 */
#include "editor/core/TRecentMaps.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {

const QString Key = QStringLiteral("RecentMaps/Files");

}  // namespace

TRecentMaps::TRecentMaps(const QString& settingsPath) : settingsPath_(settingsPath) {
    const QSettings settings(settingsPath_, QSettings::IniFormat);
    files_ = Sane(settings.value(Key).toStringList());
}

QStringList TRecentMaps::Sane(const QStringList& stored) {
    QStringList out;
    for (const QString& entry : stored) {
        // Counts the entries kept so far, so skipped ones take no place.
        if (out.size() == MaxMaps) break;
        // A relative entry would name a file of whatever folder is current.
        if (entry.isEmpty() || !QDir::isAbsolutePath(entry)) continue;
        const QString path = QDir::cleanPath(entry);
        if (!out.contains(path)) out << path;
    }
    return out;
}

void TRecentMaps::Add(const QString& path) {
    // Cleaned as in Sane, because entries are compared as text: /a/../b.map and /b.map must become
    // one.
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    files_.removeAll(absolute);
    files_.prepend(absolute);
    while (files_.size() > MaxMaps) files_.removeLast();
    write();
}

void TRecentMaps::Remove(const QString& path) {
    if (files_.removeAll(QDir::cleanPath(QFileInfo(path).absoluteFilePath())) > 0) write();
}

void TRecentMaps::write() const {
    QSettings settings(settingsPath_, QSettings::IniFormat);
    settings.setValue(Key, files_);
    settings.sync();
}
