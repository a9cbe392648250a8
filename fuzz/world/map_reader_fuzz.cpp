// Feeds arbitrary bytes to the map reader. A map it accepts must write back to the same bytes
// (bounds aside, and bounces beyond the limit held to it) and survive the index, the queries
// and drawing, whatever numbers it holds.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "game/platform/Log.h"
#include "game/platform/NullRenderer.h"
#include "game/weapons/WorldCamera.h"
#include "game/world/Collision.h"
#include "game/world/GameMap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    GameMap map;
    if (!map.readMap(bytes)) return 0;

    std::string written;
    map.writeMap(written);
    const std::size_t boundsAt = 4 + map.mapTitle().size();
    if (written.size() > size) std::abort();
    // The file as the reader holds it: each finite bounceY beyond the limit clamped to it.
    std::string held(bytes.substr(0, written.size()));
    for (std::size_t i = 0; i < map.platforms().size(); ++i) {
        const std::size_t at = boundsAt + 16 + 4 + 24 * i + 20;
        float bounceY;
        std::memcpy(&bounceY, held.data() + at, 4);
        if (std::isfinite(bounceY))
            bounceY = std::clamp(bounceY, -GameMap::kBounceLimit, GameMap::kBounceLimit);
        std::memcpy(held.data() + at, &bounceY, 4);
    }
    if (written.substr(0, boundsAt) != held.substr(0, boundsAt) ||
        written.substr(boundsAt + 16) != held.substr(boundsAt + 16))
        std::abort();

    const PlatformIndex& index = map.platformIndex();
    const Rect& b = map.bounds();
    for (const SpawnPoint& s : map.spawnPoints()) {
        Segment shot{s.x, s.y, s.x + 40, s.y + 25};
        traceSegment(index, shot, kTracePlatforms);
        segmentBlocked(index, Segment{s.x, s.y, b.left, b.top});
        Vec2 pos{s.x, s.y}, vel{1.8f, 0.5f};
        moveSoldierBox(index, b, pos, vel, 1.0f);
        Rect box = soldierBox({s.x, s.y});
        pushOutBox(index, box);
        pointInPlatform(map.platforms(), s.x, s.y);
    }

    MemoryLog log;
    NullRenderer renderer(log);
    WorldCamera camera(renderer, [](int) { return nullptr; });
    camera.setOrigin(b.left, b.top);
    map.draw(camera);
    for (const MapItem& item : map.items()) map.drawForegroundItem(camera, item);
    index.drawDebug(camera, true);
    return 0;
}
