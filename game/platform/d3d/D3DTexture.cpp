/*
 * Reads a TGA file into a shared picture and sets the texture's members only once that has
 * succeeded.
 */
#include "game/platform/d3d/D3DTexture.h"

#include "game/platform/TgaImage.h"
#include "game/platform/soft/SoftTexture.h"

D3DTexture::~D3DTexture() = default;

int D3DTexture::load(const std::string& path) {
    int result = kTgaOk;
    std::unique_ptr<SoftTexture> picture = SoftTexture::loadTga(path, result);
    if (picture == nullptr) return result;
    // The size is taken before the move below leaves this pointer null.
    width = picture->width();
    height = picture->height();
    name = path;
    picture_ = std::move(picture);
    return kTgaOk;
}
