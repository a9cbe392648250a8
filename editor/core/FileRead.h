#pragma once

#include <QByteArray>
#include <QString>

// The most bytes the editor reads from each kind of file: maps the game's own limit, pictures
// room for an 8192 x 8192 picture of four bytes a pixel, the text tables and the data file a
// size no real one comes near.
constexpr qint64 MapFileLimit = qint64(64) << 20;
constexpr qint64 PictureFileLimit = qint64(256) << 20;
constexpr qint64 TextFileLimit = qint64(16) << 20;

// Reads the whole of a regular file of at most limit bytes. A missing file, a device, a pipe,
// a folder or a file past the limit is refused without being read whole; on failure error,
// when given, gets the reason in a few words.
bool ReadWholeFile(const QString& path, qint64 limit, QByteArray& data, QString* error = nullptr);
