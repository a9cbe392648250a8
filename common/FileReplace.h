#pragma once

#include <cstddef>
#include <string>

// Writes size bytes as the whole new contents of path. The bytes go to a temporary file beside
// it, which is renamed over the old file only once every byte is on disk, so a write that fails
// part-way (a full disk, a size limit) leaves the previous file as it was and no temporary
// behind. A new file gets the usual permissions, an existing one keeps its own. Shared by the
// game and the editor, so it depends on nothing but the C library.
bool replaceFileContents(const std::string& path, const void* data, std::size_t size);
