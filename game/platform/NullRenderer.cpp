/*
 * Gives headless code real texture sizes without drawing: it reads the TGA file, then keeps only
 * its width, height and path.
 */
#include "game/platform/NullRenderer.h"

#include "game/platform/TgaImage.h"

// There is no window behind this renderer, so its window pointer stays null for its whole life.
NullRenderer::NullRenderer(Log& log, int width, int height) : Renderer(nullptr, width, height, 32, log) {}

void NullRenderer::setClearColour(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    clearColour[0] = r;
    clearColour[1] = g;
    clearColour[2] = b;
}

std::unique_ptr<Texture> NullRenderer::loadTexture(const std::string& path) {
    TgaImage image;
    if (readTgaFile(path, image) != kTgaOk) return nullptr;
    auto texture = std::make_unique<SizeOnlyTexture>();
    texture->width = image.width;
    texture->height = image.height;
    texture->name = path;
    return texture;
}

std::unique_ptr<Font> NullRenderer::createFont(const std::string&, int height, int) {
    return std::make_unique<Font>(height);
}
