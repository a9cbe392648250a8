#pragma once

#include <cstddef>
#include <string>

// Writes size bytes as the whole new contents of path. The bytes go to a temporary file in the
// same folder, which is renamed over the old file only once every byte is on disk, so a write
// that fails part-way (a full disk, a size limit) leaves the previous file as it was and no
// temporary behind; a temporary that an earlier save of the same file left when it was killed
// is removed by the next save. A link is followed and stays a link. Only regular files are replaced: a
// device, a pipe or a folder at path is refused. A new file gets the usual permissions, an
// existing one keeps its own. On failure the result is false and, when error is given, it gets
// the reason in a few words ("not a regular file", "File too large"). Shared by the game and
// the editor, so it depends on nothing but the C library.
bool replaceFileContents(const std::string& path, const void* data, std::size_t size,
                         std::string* error = nullptr);

// The start of the names of the temporaries that saves of path make beside it: the process's
// number and a unique tail follow it.
std::string saveTemporaryPrefix(const std::string& path);
