#pragma once

#include <string>
#include <vector>

// A map found in the maps folder: its file name and the title stored at its start.
struct MapListEntry {
    std::string fileName;
    std::string title;
};

// Every "*.vtm" file of the folder, by name, with its title; files that do not open are left out.
std::vector<MapListEntry> scanMapList(const std::string& folder);
