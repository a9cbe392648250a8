/*
 * Keeps a picture as ARGB words and builds one from a decoded TGA image, so a sampler can ask for
 * a texel at any whole coordinate, negative ones included.
 */
#include "game/platform/soft/SoftTexture.h"

#include "game/platform/TgaImage.h"
#include "game/platform/soft/SoftVertex.h"

SoftTexture::SoftTexture(int width, int height, std::vector<std::uint32_t> texels)
    : width_(width), height_(height), texels_(std::move(texels)) {}

std::unique_ptr<SoftTexture> SoftTexture::loadTga(const std::string& path, int& result) {
    TgaImage image;
    result = readTgaFile(path, image);
    if (result != kTgaOk) return nullptr;
    int bytes = image.bitsPerPixel / 8;
    std::vector<std::uint32_t> texels(std::size_t(image.width) * std::size_t(image.height));
    for (int row = 0; row < image.height; ++row) {
        const std::uint8_t* src = image.pixels.data() + std::size_t(row) * std::size_t(image.width) * bytes;
        // Flips the rows: with a height of 4, source row 0 fills row 3.
        std::uint32_t* dst = texels.data() + std::size_t(image.height - 1 - row) * std::size_t(image.width);
        for (int x = 0; x < image.width; ++x, src += bytes)
            dst[x] = softArgb(bytes == 4 ? src[3] : 255, src[0], src[1], src[2]);
    }
    return std::make_unique<SoftTexture>(image.width, image.height, std::move(texels));
}

std::uint32_t SoftTexture::at(int x, int y) const {
    x %= width_;
    y %= height_;
    // The remainder takes the sign of the coordinate: -1 in a width of 8 stays -1 and becomes 7
    // here. Neither size may be 0.
    if (x < 0) x += width_;
    if (y < 0) y += height_;
    return texels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)];
}
