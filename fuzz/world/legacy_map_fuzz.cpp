// Feeds arbitrary bytes to the import of the older map layout.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/world/Collision.h"
#include "game/world/GameMap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    GameMap map;
    if (!map.importLegacyMap(std::string_view(reinterpret_cast<const char*>(data), size))) {
        if (!map.platforms().empty() || map.spawnPointCount() != 0) std::abort();
        return 0;
    }
    // A second import onto a map with platforms does nothing.
    std::size_t platforms = map.platforms().size();
    if (platforms > 0 && map.importLegacyMap(std::string_view(reinterpret_cast<const char*>(data), size)))
        std::abort();
    if (map.platforms().size() != platforms) std::abort();
    const Rect& b = map.bounds();
    traceSegment(map.platformIndex(), Segment{b.left, b.top, b.right, b.bottom}, kTracePlatforms);
    return 0;
}
