#pragma once

#include <cstddef>
#include <cstdint>

#include <string>
#include <vector>

// A map found in the maps folder: its file name and the title stored at its start.
struct MapListEntry {
    std::string fileName;
    std::string title;
};

// Every "*.vtm" file of the folder, by name, with its title; files that do not open are left out.
std::vector<MapListEntry> scanMapList(const std::string& folder);
// The maps of several folders, by name: of two files with the same name the one of the earlier
// folder is listed (the player's maps come before the shipped ones).
std::vector<MapListEntry> scanMapFolders(const std::vector<std::string>& folders);

// The title stored at the start of a map file, from the file's first bytes: a 32-bit length
// and that many bytes, up to the first NUL. Titles of up to 255 bytes are read; a longer,
// zero or negative length gives no title, and a title cut short keeps the bytes there are.
std::string mapTitleFromBytes(const std::uint8_t* bytes, std::size_t size);
