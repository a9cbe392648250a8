#pragma once

#include <QString>
#include <QStringList>

// The maps opened or saved lately, newest first, kept in an INI file of the editor's own (never
// in its data file). Every change is written at once.
class TRecentMaps final {
public:
    static constexpr qsizetype MaxMaps = 8;

    // Reads the list kept in the file at settingsPath; a missing or unreadable file gives an
    // empty list.
    explicit TRecentMaps(const QString& settingsPath);

    const QStringList& Files() const { return files_; }
    // Puts a map at the head of the list (as an absolute path), dropping an older entry of the
    // same file and the entries past MaxMaps.
    void Add(const QString& path);
    void Remove(const QString& path);

    // The list as read from a file made sane: absolute paths only, each once, at most MaxMaps.
    static QStringList Sane(const QStringList& stored);

private:
    void write() const;

    QString settingsPath_;
    QStringList files_;
};
