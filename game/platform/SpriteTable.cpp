/*
 * Builds sprites from graphics table files, each pointing at a texture loaded beforehand. Textures
 * must be added before loadTable runs, because a sprite line whose image is not found is logged
 * and dropped. A "[image]" line sets the image for the sprite lines after it, and each accepted
 * line is appended, so its index is its place among the accepted ones. The table owns both
 * textures and sprites until it is destroyed.
 */
#include "game/platform/SpriteTable.h"

#include <cctype>
#include <climits>

#include "game/platform/Log.h"
#include "game/platform/Renderer.h"
#include "game/platform/TextFile.h"

namespace {

bool isBlank(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

void skipBlanks(std::string_view text, std::size_t& at) {
    while (at < text.size() && isBlank(text[at])) ++at;
}

// A decimal integer as the C library's "%d" reads it: leading blanks, an optional sign, at
// least one digit. Values that do not fit in 32 bits are refused.
bool readInt(std::string_view text, std::size_t& at, int& value) {
    skipBlanks(text, at);
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    std::size_t start = at;
    long long v = 0;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
        v = v * 10 + (text[at++] - '0');
        // Checked after each digit so v cannot overflow. INT_MAX + 1 passes here because
        // -2147483648 needs it; the range check below refuses it without the minus sign.
        if (v > (long long)INT_MAX + 1) return false;
    }
    if (at == start) return false;
    if (negative) v = -v;
    if (v > INT_MAX || v < INT_MIN) return false;
    value = int(v);
    return true;
}

// Skips no blanks, unlike readInt: "1, 2" is read, but "1 ,2" is refused.
bool expect(std::string_view text, std::size_t& at, char c) {
    if (at >= text.size() || text[at] != c) return false;
    ++at;
    return true;
}

// A sprite line: a name ending at the first blank, blanks, then x1,y1,x2,y2.
bool parseSpriteLine(std::string_view line, std::string& name, int (&v)[4]) {
    std::size_t at = 0;
    skipBlanks(line, at);
    std::size_t start = at;
    while (at < line.size() && !isBlank(line[at])) ++at;
    if (at == start) return false;
    name.assign(line.substr(start, at - start));
    for (int i = 0; i < 4; ++i) {
        if (i > 0 && !expect(line, at, ',')) return false;
        if (!readInt(line, at, v[i])) return false;
    }
    // Text after the fourth number is not looked at, so a line may end in a remark.
    return true;
}

}  // namespace

SpriteTable::SpriteTable(Renderer& renderer, Log& log) : renderer_(renderer), log_(log) {}

SpriteTable::~SpriteTable() {
    // Sprites point into the textures, so they go first.
    sprites_.clear();
    textures_.clear();
}

void SpriteTable::addImageFolder(const std::string& folder) {
    const std::string images = folder + "/Images/";
    // When two folders hold the same file name, the folder added first wins, as textureByName
    // returns the first match.
    for (const std::string& file : listFiles(images, ".tga")) {
        const std::string path = images + file;
        std::unique_ptr<Texture> texture = renderer_.loadTexture(path);
        if (!texture) {
            log_.printf("Couldn't load %s", path.c_str());
            continue;
        }
        // The name keeps its extension and case, and "[image]" lines must match it exactly.
        texture->name = file;
        log_.printf("Loaded %s (%d x %d)", file.c_str(), texture->width, texture->height);
        addTexture(std::move(texture));
    }
}

void SpriteTable::addTexture(std::unique_ptr<Texture> texture) {
    // Dropping null here lets textureByName use every entry unchecked.
    if (texture) textures_.push_back(std::move(texture));
}

bool SpriteTable::loadTable(const std::string& path) {
    TextFile file(path);
    if (!file.isOpen()) return false;
    // Local to this call, so one table's last image does not carry over to the next table.
    std::string currentImage = "UNDEFINED";
    std::string line;
    while (file.readLine(line)) readLine(line, currentImage);
    return true;
}

void SpriteTable::readLine(const std::string& line, std::string& currentImage) {
    if (!line.empty() && line[0] == '[') {
        // Cuts the first and last characters, so "[ball.tga]" gives "ball.tga"; the bracket must
        // end the line.
        currentImage = line.size() >= 2 ? line.substr(1, line.size() - 2) : std::string();
        return;
    }
    std::string name;
    int v[4];
    if (!parseSpriteLine(line, name, v)) return;
    for (int value : v)
        if (value < -kMaxCoordinate || value > kMaxCoordinate) {
            log_.printf("Skipped \"%s\": a coordinate lies outside %d..%d", name.c_str(), -kMaxCoordinate,
                        kMaxCoordinate);
            return;
        }
    const Texture* texture = textureByName(currentImage);
    if (texture == nullptr) {
        log_.printf("Couldn't find %s", currentImage.c_str());
        return;
    }
    auto sprite = std::make_unique<Sprite>();
    sprite->texture = texture;
    sprite->px1 = v[0];
    sprite->py1 = v[1];
    sprite->px2 = v[2];
    sprite->py2 = v[3];
    // For a BottomUpTexture of 64 x 64 texels, the corner 16,16 becomes u 0.25 and v -0.25.
    sprite->uLeft = texture->toU(v[0]);
    sprite->vTop = texture->toV(v[1]);
    sprite->uRight = texture->toU(v[2]);
    sprite->vBottom = texture->toV(v[3]);
    log_.printf("Loaded \"%s\" from \"%s\"", name.c_str(), currentImage.c_str());
    // Moves name away, so the log call must come first. Each sprite has its own allocation, so
    // pointers from sprite() survive the list growing.
    sprites_.emplace_back(std::move(name), std::move(sprite));
}

int SpriteTable::spriteIndex(std::string_view name) const {
    for (std::size_t i = 0; i < sprites_.size(); ++i)
        if (sprites_[i].first == name) return int(i);
    // A missing name looks the same as the first sprite; in an empty table sprite(0) is then null.
    return 0;
}

const Sprite* SpriteTable::sprite(int index) const {
    if (index < 0 || std::size_t(index) >= sprites_.size()) return nullptr;
    return sprites_[std::size_t(index)].second.get();
}

const Texture* SpriteTable::textureByName(std::string_view name) const {
    for (const auto& texture : textures_)
        if (texture->name == name) return texture.get();
    return nullptr;
}
