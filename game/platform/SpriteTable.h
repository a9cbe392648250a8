#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/platform/Sprite.h"
#include "game/platform/Texture.h"

class Log;
class Renderer;

// The graphics table: every picture of the game is a named rectangle (a sprite) of one of the
// loaded TGA images. Names are resolved to indices once; drawing uses the index.
class SpriteTable final {
public:
    // Sprite coordinates lie within this many texels of 0 either way; a line with one further
    // out is skipped. Far past any image, and sizes made from them (right minus left) fit an
    // int and are whole in a float.
    static constexpr int kMaxCoordinate = 1 << 24;

    SpriteTable(Renderer& renderer, Log& log);
    ~SpriteTable();
    SpriteTable(const SpriteTable&) = delete;
    SpriteTable& operator=(const SpriteTable&) = delete;

    // Loads every "*.tga" of folder + "/Images/" as a texture named after its file, in name order.
    void addImageFolder(const std::string& folder);
    // Appends an already loaded texture; sprites find it by its name.
    void addTexture(std::unique_ptr<Texture> texture);
    // Reads a graphics table file; false only when the file does not open.
    bool loadTable(const std::string& path);

    // Index of the first sprite with exactly that name; 0 (the first sprite) when there is none.
    int spriteIndex(std::string_view name) const;
    // The sprite at the index, or null for -1 and any index outside the table.
    const Sprite* sprite(int index) const;
    // The first texture with that image file name, or null.
    const Texture* textureByName(std::string_view name) const;

    int spriteCount() const { return int(sprites_.size()); }
    int textureCount() const { return int(textures_.size()); }

private:
    void readLine(const std::string& line, std::string& currentImage);

    std::vector<std::pair<std::string, std::unique_ptr<Sprite>>> sprites_;
    std::vector<std::unique_ptr<Texture>> textures_;
    Renderer& renderer_;
    Log& log_;
};
