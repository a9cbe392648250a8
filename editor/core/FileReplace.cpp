/*
 * Adapts replaceFileContents from common/FileReplace.h to Qt types, passing the reason on only
 * when the write failed and the caller supplied an error string.
 */
#include "editor/core/FileReplace.h"

#include <QFile>
#include <string>

#include "common/FileReplace.h"

bool ReplaceFileContents(const QString& path, const QByteArray& data, QString* error) {
    const QByteArray target = QFile::encodeName(path);
    std::string reason;
    const bool ok =
        replaceFileContents(target.toStdString(), data.constData(), std::size_t(data.size()), &reason);
    if (!ok && error) *error = QString::fromLocal8Bit(reason);
    return ok;
}
