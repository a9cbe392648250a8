#pragma once

#include <string>

#include "game/world/GameMap.h"
#include "tests/support/TestPaths.h"

// A floor with two spawn points under the given title, written as a map file at `path`.
inline void writeFloorMap(const std::string& path, const std::string& title = "Floor") {
    GameMap map;
    map.setMapTitle(title);
    map.addPlatform(0, 100, 400, 120);
    map.spawnPoints().push_back({100, 80, 0});
    map.spawnPoints().push_back({300, 80, 0});
    map.recomputeBounds();
    std::string bytes;
    map.writeMap(bytes);
    writeFile(path, bytes);
}
