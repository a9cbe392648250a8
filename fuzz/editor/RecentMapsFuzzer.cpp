#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

#include "editor/core/TRecentMaps.h"

// Reads the bytes as the editor's recent-maps file: the list is never longer than its limit
// and holds only absolute paths, each once.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("VTMapEditor.ini"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    const TRecentMaps recent(path);
    const QStringList& files = recent.Files();
    if (files.size() > TRecentMaps::MaxMaps) __builtin_trap();
    for (const QString& f : files)
        if (!QDir::isAbsolutePath(f) || files.count(f) != 1) __builtin_trap();
    return 0;
}
