#include "game/world/GameMap.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

#include "common/FileRead.h"
#include "game/platform/Colour.h"
#include "game/platform/LittleEndian.h"
#include "game/weapons/WorldCamera.h"

namespace {

// Larger files are no maps: reading one stops before it is held in memory.

constexpr std::size_t kPlatformRecord = 24;
constexpr std::size_t kSpawnRecord = 12;
constexpr std::size_t kItemRecordHead = 16;
constexpr std::size_t kLegacyHeader = 44;
constexpr std::size_t kLegacySpawnRecord = 8;
constexpr std::size_t kLegacySkippedRecord = 24;
constexpr std::size_t kLegacyPlatformRecord = 24;
constexpr float kLegacyScale = 1.0f;

// Reads little-endian fields from a byte buffer; every read checks what is left first.
class ByteReader {
public:
    explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}

    std::size_t remaining() const { return bytes_.size() - pos_; }

    bool u32(std::uint32_t& value) {
        if (remaining() < 4) return false;
        value = loadU32(bytes_.data() + pos_);
        pos_ += 4;
        return true;
    }
    bool i32(std::int32_t& value) {
        std::uint32_t raw;
        if (!u32(raw)) return false;
        value = std::int32_t(raw);
        return true;
    }
    bool f32(float& value) {
        std::uint32_t raw;
        if (!u32(raw)) return false;
        value = std::bit_cast<float>(raw);
        return true;
    }
    bool text(std::size_t length, std::string& value) {
        if (remaining() < length) return false;
        value.assign(bytes_.data() + pos_, length);
        pos_ += length;
        return true;
    }
    bool skip(std::size_t length) {
        if (remaining() < length) return false;
        pos_ += length;
        return true;
    }
    // A record count: not negative and no more records than the rest of the buffer can hold.
    bool count(std::size_t recordSize, std::size_t& value) {
        std::int32_t n;
        if (!i32(n) || n < 0 || std::size_t(n) > remaining() / recordSize) return false;
        value = std::size_t(n);
        return true;
    }

private:
    std::string_view bytes_;
    std::size_t pos_ = 0;
};

// The rest of an open file, or false when it cannot be read or is too large to be a map.
bool readRest(std::FILE* file, std::string& bytes) {
    if (file == nullptr) return false;
    char buffer[65536];
    for (;;) {
        std::size_t n = std::fread(buffer, 1, sizeof buffer, file);
        if (bytes.size() + n > GameMap::kMaxFileSize) return false;
        bytes.append(buffer, n);
        if (n < sizeof buffer) return std::ferror(file) == 0;
    }
}

bool finitePoint(float x, float y) {
    return std::isfinite(x) && std::isfinite(y);
}

// A finite bounce within the limit; NaN and the infinities stay, as they throw nobody.
float heldBounce(float bounce) {
    if (!std::isfinite(bounce)) return bounce;
    return std::clamp(bounce, -GameMap::kBounceLimit, GameMap::kBounceLimit);
}

constexpr Colour kBlack = makeColour(0, 0, 0, 255);
constexpr Colour kWhite = makeColour(255, 255, 255, 255);

}  // namespace

bool GameMap::readMap(std::string_view bytes) {
    ByteReader in(bytes);
    std::uint32_t titleLength;
    std::string title;
    if (!in.u32(titleLength) || titleLength > kMaxTitleLength || !in.text(titleLength, title)) return false;
    // The stored bounds are replaced by the recomputed ones.
    if (!in.skip(16)) return false;

    std::size_t count;
    if (!in.count(kPlatformRecord, count)) return false;
    std::vector<Platform> platforms(count);
    for (Platform& p : platforms)
        if (!in.f32(p.left) || !in.f32(p.top) || !in.f32(p.right) || !in.f32(p.bottom) ||
            !in.f32(p.bounceX) || !in.f32(p.bounceY))
            return false;
    for (Platform& p : platforms) p.bounceY = heldBounce(p.bounceY);

    if (!in.count(kSpawnRecord, count)) return false;
    std::vector<SpawnPoint> spawns(count);
    for (SpawnPoint& s : spawns)
        if (!in.f32(s.x) || !in.f32(s.y) || !in.i32(s.kind)) return false;

    if (!in.count(kItemRecordHead, count)) return false;
    std::vector<MapItem> items(count);
    for (MapItem& item : items) {
        std::uint32_t nameLength;
        if (!in.i32(item.kind) || !in.f32(item.x) || !in.f32(item.y) || !in.u32(nameLength) ||
            !in.text(nameLength, item.name))
            return false;
    }

    mapTitle_ = std::move(title);
    platforms_ = std::move(platforms);
    spawnPoints_ = std::move(spawns);
    items_ = std::move(items);
    recomputeBounds();
    return true;
}

bool GameMap::readMap(std::FILE* file) {
    std::string bytes;
    return readRest(file, bytes) && readMap(std::string_view(bytes));
}

void GameMap::writeMap(std::string& out) const {
    appendU32(out, std::uint32_t(mapTitle_.size()));
    out += mapTitle_;
    appendF32(out, bounds_.left);
    appendF32(out, bounds_.top);
    appendF32(out, bounds_.right);
    appendF32(out, bounds_.bottom);
    appendU32(out, std::uint32_t(platforms_.size()));
    for (const Platform& p : platforms_) {
        appendF32(out, p.left);
        appendF32(out, p.top);
        appendF32(out, p.right);
        appendF32(out, p.bottom);
        appendF32(out, p.bounceX);
        appendF32(out, p.bounceY);
    }
    appendU32(out, std::uint32_t(spawnPoints_.size()));
    for (const SpawnPoint& s : spawnPoints_) {
        appendF32(out, s.x);
        appendF32(out, s.y);
        appendU32(out, std::uint32_t(s.kind));
    }
    appendU32(out, std::uint32_t(items_.size()));
    for (const MapItem& item : items_) {
        appendU32(out, std::uint32_t(item.kind));
        appendF32(out, item.x);
        appendF32(out, item.y);
        appendU32(out, std::uint32_t(item.name.size()));
        out += item.name;
    }
}

bool GameMap::writeMap(std::FILE* file) const {
    if (file == nullptr) return false;
    std::string bytes;
    writeMap(bytes);
    return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0;
}

Platform& GameMap::addPlatform(float left, float top, float right, float bottom) {
    // Appending may move the list, so the index must not be used until it is rebuilt.
    index_.clear();
    Platform& p = platforms_.emplace_back();
    p.left = left;
    p.top = top;
    p.right = right;
    p.bottom = bottom;
    return p;
}

void GameMap::recomputeBounds() {
    bounds_ = {};
    bool first = true;
    for (const Platform& p : platforms_) {
        if (!p.isFinite()) continue;
        if (first) {
            bounds_ = {p.left - kBoundsMargin, p.top - kBoundsMargin, p.right + kBoundsMargin,
                       p.bottom + kBoundsMargin};
            first = false;
            continue;
        }
        bounds_.left = std::min(bounds_.left, p.left - kBoundsMargin);
        bounds_.top = std::min(bounds_.top, p.top - kBoundsMargin);
        bounds_.right = std::max(bounds_.right, p.right + kBoundsMargin);
        bounds_.bottom = std::max(bounds_.bottom, p.bottom + kBoundsMargin);
    }
    index_.buildIndex(platforms_, bounds_, indexDepthFor(platforms_.size()));
}

int GameMap::indexDepthFor(std::size_t platformCount) {
    // Leaves hold about two platforms on an evenly filled map: one more level for every
    // fourfold growth beyond 512 platforms. Answers do not depend on the depth, only speed.
    int depth = kIndexDepth;
    for (std::size_t leaves = std::size_t(1) << (2 * kIndexDepth); leaves * 2 < platformCount && depth < 12;
         leaves *= 4)
        ++depth;
    return depth;
}

bool GameMap::importLegacyMap(const std::string& path) {
    if (!platforms_.empty()) return false;
    std::FILE* file = openRegularFile(path);
    if (file == nullptr) return false;
    std::string bytes;
    bool read = readRest(file, bytes);
    std::fclose(file);
    return read && importLegacyMap(std::string_view(bytes));
}

bool GameMap::importLegacyMap(std::string_view bytes) {
    if (!platforms_.empty()) return false;
    ByteReader in(bytes);
    if (!in.skip(kLegacyHeader)) return false;
    std::size_t count;
    if (!in.count(kLegacySpawnRecord, count)) return false;
    std::vector<SpawnPoint> spawns(count);
    for (SpawnPoint& s : spawns) {
        if (!in.f32(s.x) || !in.f32(s.y)) return false;
        s.x *= kLegacyScale;
        s.y *= kLegacyScale;
    }
    if (!in.count(kLegacySkippedRecord, count) || !in.skip(count * kLegacySkippedRecord)) return false;
    if (!in.count(kLegacyPlatformRecord, count)) return false;
    std::vector<Rect> rects(count);
    for (Rect& r : rects)
        if (!in.skip(8) || !in.f32(r.left) || !in.f32(r.top) || !in.f32(r.right) || !in.f32(r.bottom))
            return false;

    spawnPoints_.insert(spawnPoints_.end(), spawns.begin(), spawns.end());
    platforms_.reserve(platforms_.size() + rects.size());
    for (const Rect& r : rects)
        addPlatform(r.left * kLegacyScale, r.top * kLegacyScale, r.right * kLegacyScale,
                    r.bottom * kLegacyScale);
    recomputeBounds();
    return true;
}

Vec2 GameMap::boundsCentre() const {
    return {bounds_.left + (bounds_.right - bounds_.left) / 2,
            bounds_.top + (bounds_.bottom - bounds_.top) / 2};
}

void GameMap::setMapTitle(std::string_view title) {
    mapTitle_ = title.substr(0, kMaxTitleLength);
}

void GameMap::resolveSprites(const SpriteIdLookup& spriteId) {
    for (MapItem& item : items_)
        if (item.kind == kItemForeground || item.kind == kItemBackground) item.spriteId = spriteId(item.name);
}

namespace {

// The map rectangle the camera shows.
Rect visibleRect(const WorldCamera& camera) {
    const Renderer& r = camera.renderer();
    return {camera.originX(), camera.originY(), camera.originX() + float(r.width),
            camera.originY() + float(r.height)};
}

bool visible(const Rect& view, const Platform& p) {
    return p.isFinite() && view.right >= p.left && view.left <= p.right && view.bottom >= p.top &&
           view.top <= p.bottom;
}

void drawDecoration(WorldCamera& camera, const MapItem& item) {
    if (!finitePoint(item.x, item.y)) return;
    camera.drawSprite(item.spriteId, item.x, item.y, 0.8f, 0.8f, 255, 0.0f);
}

}  // namespace

void GameMap::draw(WorldCamera& camera) const {
    // Bodies before frames: a body is filled one unit larger than its platform on every side,
    // so frames drawn first would vanish under it and leave the platforms white on white.
    drawBackground(camera);
    drawPlatformBodies(camera);
    drawPlatformFrames(camera);
}

void GameMap::drawBackground(WorldCamera& camera) const {
    for (const MapItem& item : items_)
        if (item.kind == kItemBackground) drawDecoration(camera, item);
}

void GameMap::drawPlatformFrames(WorldCamera& camera) const {
    const Rect view = visibleRect(camera);
    const Platform* last = nullptr;
    for (const Platform& p : platforms_) {
        // An opaque frame drawn again just after itself changes no pixel; the translucent
        // strokes of a bounce platform do, so those are drawn every time.
        const bool again = last != nullptr && last->identicalTo(p) && p.bounceY == 0;
        last = &p;
        if (again || !visible(view, p)) continue;
        camera.drawFrame(p.left, p.top, p.right, p.bottom, kBlack);
        if (p.bounceY == 0) continue;
        // Two fading strokes above the top edge mark a bounce platform, darkest at the centre.
        const float cx = p.centreX();
        const float y1 = p.top - 1, y2 = p.top - 2;
        camera.drawLine(p.left, y1, cx + 1, y1, makeColour(0, 0, 0, 50), kBlack);
        camera.drawLine(p.right, y1, cx - 1, y1, makeColour(0, 0, 0, 50), kBlack);
        camera.drawLine(p.left, y2, cx + 1, y2, makeColour(0, 0, 0, 0), makeColour(0, 0, 0, 100));
        camera.drawLine(p.right, y2, cx - 1, y2, makeColour(0, 0, 0, 0), makeColour(0, 0, 0, 100));
    }
}

void GameMap::drawPlatformBodies(WorldCamera& camera) const {
    const Rect view = visibleRect(camera);
    // Every body is the same opaque white: one drawn again just after itself changes no pixel.
    const Platform* last = nullptr;
    for (const Platform& p : platforms_) {
        const bool again = last != nullptr && last->identicalTo(p);
        last = &p;
        if (!again && visible(view, p))
            camera.fillRect(p.left - 1, p.top - 1, p.right + 1, p.bottom + 1, kWhite);
    }
}

void GameMap::drawForegroundItem(WorldCamera& camera, const MapItem& item) const {
    if (item.kind == kItemForeground) drawDecoration(camera, item);
}
