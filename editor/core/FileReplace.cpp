#include "editor/core/FileReplace.h"

#include <QFile>

#include "common/FileReplace.h"

bool ReplaceFileContents(const QString& path, const QByteArray& data) {
    const QByteArray target = QFile::encodeName(path);
    return replaceFileContents(target.toStdString(), data.constData(), std::size_t(data.size()));
}
