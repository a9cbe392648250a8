#pragma once

#include <QByteArray>
#include <QString>

// Writes data as the whole new contents of path. The bytes go to a temporary file beside it,
// which is renamed over the old file only once every byte is on disk, so a write that fails
// part-way (a full disk, a size limit) leaves the previous file as it was and no temporary
// behind, and one that an earlier save of the same file left when it was killed goes then. Only regular files
// are replaced, never a device or a pipe. A new file gets the usual permissions, an existing one keeps its
// own. On failure error, when given, gets the reason.
bool ReplaceFileContents(const QString& path, const QByteArray& data, QString* error = nullptr);
