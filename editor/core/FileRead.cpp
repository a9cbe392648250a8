/*
 * Adapts readWholeFile from common/FileRead.h to Qt types, encoding the path for the file system
 * and emptying data on failure so no earlier contents remain.
 */
#include "editor/core/FileRead.h"

#include <QFile>
#include <string>

#include "common/FileRead.h"

bool ReadWholeFile(const QString& path, qint64 limit, QByteArray& data, QString* error) {
    std::string bytes;
    std::string reason;
    if (!readWholeFile(QFile::encodeName(path).toStdString(), std::size_t(limit), bytes, &reason)) {
        data.clear();
        if (error) *error = QString::fromLocal8Bit(reason);
        return false;
    }
    data = QByteArray(bytes.data(), qsizetype(bytes.size()));
    return true;
}
