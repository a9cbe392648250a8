#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/platform/Geometry.h"
#include "game/world/MapItem.h"
#include "game/world/Platform.h"
#include "game/world/PlatformIndex.h"
#include "game/world/Rect.h"
#include "game/world/SpawnPoint.h"

class WorldCamera;

// The map of a match: a title, the bounds, platforms, spawn points and item placements, with
// the platform index over the platforms.
//
// A map file is little-endian with no header: title length (u32) and title, bounds left, top,
// right, bottom (floats), platform count and 24-byte platforms (left, top, right, bottom,
// bounceX, bounceY), spawn count and 12-byte spawns (x, y, kind), item count and items (kind,
// x, y, name length, name).
class GameMap final {
public:
    // Resolves a sprite name (a plain name, never a format) to its sprite table index.
    using SpriteIdLookup = std::function<int(const std::string& name)>;

    static constexpr std::size_t kMaxTitleLength = 255;
    // No map file is read past this size.
    static constexpr std::size_t kMaxFileSize = 64u << 20;
    // The index is four levels deep; maps with many hundreds of platforms get more levels, so
    // a query still meets only a handful of platforms.
    static constexpr int kIndexDepth = 4;
    static int indexDepthFor(std::size_t platformCount);
    // Bounds reach this far beyond the outermost platforms.
    static constexpr float kBoundsMargin = 250;
    // A platform's bounceY is held to [-kBounceLimit, kBounceLimit] when a map is read. A
    // soldier thrown up at 1000 a tick climbs about 4.8 million units before gravity (0.105 a
    // tick per tick) brings it back, which floats still hold; a bounce near the float limit
    // sends it to an infinite height on the next frames. The maps the game and the editor make
    // use at most 22. A bounceY that is no finite number is kept as it is (it throws nobody),
    // and so is bounceX, which only takes part in the not-zero test: the editor's double view
    // of the two halves gives it any bits.
    static constexpr float kBounceLimit = 1000;

    GameMap() = default;
    // The index points into the platform list, so a map is moved, never copied.
    GameMap(const GameMap&) = delete;
    GameMap& operator=(const GameMap&) = delete;
    GameMap(GameMap&&) = default;
    GameMap& operator=(GameMap&&) = default;

    // Fills an empty map from the bytes of a map file, holding each finite bounceY to
    // kBounceLimit, then recomputes the bounds. A file that cannot be read whole and sane (title over 255
    // bytes, a count that is negative or larger than the rest of the file holds, a file that ends early)
    // leaves the map unchanged and gives false.
    bool readMap(std::string_view bytes);
    // The same from an open binary file, read from its current position to its end.
    bool readMap(std::FILE* file);
    // Appends the map's bytes.
    void writeMap(std::string& out) const;
    // Writes the map to an open binary file; false when a write fails.
    bool writeMap(std::FILE* file) const;

    // Appends a platform with a zero bounce vector. Until recomputeBounds runs the index is
    // empty, as its pointers no longer hold.
    Platform& addPlatform(float left, float top, float right, float bottom);
    // Bounds from the platforms (250 beyond them; (0, 0, 0, 0) without platforms), then the
    // index is rebuilt over them with indexDepthFor(the platform count).
    void recomputeBounds();
    // Reads a map of the older layout into a map without platforms: its spawn points (kind 0)
    // and platforms. Does nothing and gives false when the map already has platforms or the
    // file cannot be opened or read whole.
    bool importLegacyMap(const std::string& path);
    bool importLegacyMap(std::string_view bytes);

    const Rect& bounds() const { return bounds_; }
    Vec2 boundsCentre() const;
    // Change the list only through addPlatform, or run recomputeBounds after changing it.
    std::vector<Platform>& platforms() { return platforms_; }
    const std::vector<Platform>& platforms() const { return platforms_; }
    int spawnPointCount() const { return int(spawnPoints_.size()); }
    const SpawnPoint& spawnPoint(int i) const { return spawnPoints_[std::size_t(i)]; }
    std::vector<SpawnPoint>& spawnPoints() { return spawnPoints_; }
    const std::vector<SpawnPoint>& spawnPoints() const { return spawnPoints_; }
    std::vector<MapItem>& items() { return items_; }
    const std::vector<MapItem>& items() const { return items_; }
    const std::string& mapTitle() const { return mapTitle_; }
    // Titles are cut to 255 bytes, all a file can hold.
    void setMapTitle(std::string_view title);
    const std::string& mapFileName() const { return mapFileName_; }
    void setMapFileName(std::string_view name) { mapFileName_ = name; }
    const PlatformIndex& platformIndex() const { return index_; }

    // Looks up the sprite of every item name once, for drawing the decorations.
    void resolveSprites(const SpriteIdLookup& spriteId);

    // The map passes of a frame, each skipping what lies outside the camera's view: background
    // decorations, platform bodies, then platform frames with the bounce marks.
    void draw(WorldCamera& camera) const;
    void drawBackground(WorldCamera& camera) const;
    void drawPlatformFrames(WorldCamera& camera) const;
    void drawPlatformBodies(WorldCamera& camera) const;
    // A foreground decoration (kind 5), drawn in front of the soldiers right after the item's
    // own step; other kinds draw nothing.
    void drawForegroundItem(WorldCamera& camera, const MapItem& item) const;

private:
    std::string mapTitle_ = "Noname";
    std::string mapFileName_ = "new.vtm";
    Rect bounds_;
    std::vector<Platform> platforms_;
    std::vector<SpawnPoint> spawnPoints_;
    std::vector<MapItem> items_;
    PlatformIndex index_;
};
