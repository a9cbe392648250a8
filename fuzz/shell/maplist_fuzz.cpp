// Reads arbitrary bytes as the start of a map file for its title, as the map list scan does
// for every file of the maps folder (the scan's file handling has its own tests).
#include <cstdlib>
#include <cstring>

#include "game/shell/MapList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string title = mapTitleFromBytes(data, size);
    // The title is held in the bytes after the length, holds no NUL and is never longer than 255.
    if (title.size() > 255 || title.find('\0') != std::string::npos) std::abort();
    if (!title.empty() && (size < 4 + title.size() || std::memcmp(data + 4, title.data(), title.size()) != 0))
        std::abort();
    return 0;
}
