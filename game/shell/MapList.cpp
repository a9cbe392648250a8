#include "game/shell/MapList.h"

#include <cstdint>
#include <cstdio>

#include "game/platform/LittleEndian.h"
#include "game/platform/TextFile.h"

namespace {

// A map file begins with its title: a 32-bit length and that many bytes. Titles of up to 255
// bytes are read; a longer or negative length reads no title.
bool readTitle(const std::string& path, std::string& title) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return false;
    std::uint8_t len[4] = {};
    title.clear();
    if (std::fread(len, 1, 4, file) == 4) {
        std::int32_t n = loadI32(len);
        if (n > 0 && n <= 255) {
            char buffer[256];
            std::size_t got = std::fread(buffer, 1, std::size_t(n), file);
            title.assign(buffer, got);
            title.resize(title.find('\0') == std::string::npos ? title.size() : title.find('\0'));
        }
    }
    std::fclose(file);
    return true;
}

}  // namespace

std::vector<MapListEntry> scanMapList(const std::string& folder) {
    std::vector<MapListEntry> list;
    for (const std::string& name : listFiles(folder, ".vtm")) {
        MapListEntry entry{name, {}};
        if (readTitle(folder + "/" + name, entry.title)) list.push_back(std::move(entry));
    }
    return list;
}
