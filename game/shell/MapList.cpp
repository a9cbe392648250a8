/*
 * Lists map files together with the titles read from their first bytes. scanMapFolders runs
 * scanMapList on one folder after another, which opens the files through readTitle and leaves the
 * decoding to mapTitleFromBytes. A file that opens but holds no usable title stays listed with an
 * empty one.
 */
#include "game/shell/MapList.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "common/FileRead.h"
#include "game/platform/LittleEndian.h"
#include "game/platform/TextFile.h"

namespace {

// Reads the file's first bytes, as many as the longest title needs.
bool readTitle(const std::string& path, std::string& title) {
    std::FILE* file = openRegularFile(path);
    if (file == nullptr) return false;
    std::uint8_t bytes[4 + 255];
    std::size_t got = std::fread(bytes, 1, sizeof bytes, file);
    std::fclose(file);
    title = mapTitleFromBytes(bytes, got);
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

std::vector<MapListEntry> scanMapFolders(const std::vector<std::string>& folders) {
    std::vector<MapListEntry> list;
    for (const std::string& folder : folders)
        for (MapListEntry& entry : scanMapList(folder)) {
            auto taken = [&](const MapListEntry& e) { return e.fileName == entry.fileName; };
            if (std::none_of(list.begin(), list.end(), taken)) list.push_back(std::move(entry));
        }
    // The order is by character code, so "Zoo.vtm" comes before "alpha.vtm".
    std::stable_sort(list.begin(), list.end(),
                     [](const MapListEntry& a, const MapListEntry& b) { return a.fileName < b.fileName; });
    return list;
}

std::string mapTitleFromBytes(const std::uint8_t* bytes, std::size_t size) {
    // This check also keeps size - 4 below from wrapping around.
    if (size < 4) return {};
    std::int32_t n = loadI32(bytes);
    if (n <= 0 || n > 255) return {};
    // With a stored length of 10 and 9 bytes read, min(10, 5) keeps five characters.
    std::size_t got = std::min(std::size_t(n), size - 4);
    std::string title(reinterpret_cast<const char*>(bytes + 4), got);
    std::size_t nul = title.find('\0');
    if (nul != std::string::npos) title.resize(nul);
    return title;
}
