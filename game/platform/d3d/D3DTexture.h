#pragma once

#include <memory>
#include <string>

#include "game/platform/Texture.h"

class SoftTexture;

// A picture of the software device's back-end, rows top first, so u = x / width and
// v = y * (1 / height) address column x and row y from the top.
class D3DTexture final : public Texture {
public:
    D3DTexture() = default;
    ~D3DTexture() override;
    D3DTexture(const D3DTexture&) = delete;
    D3DTexture& operator=(const D3DTexture&) = delete;

    float toU(int x) const override { return x == 0 ? 0.0f : float(x) / float(width); }
    float toV(int y) const override { return float(y) * (1.0f / float(height)); }

    // Reads the TGA file; returns kTgaOk or the reader's failure code, and leaves the device
    // texture null on failure.
    int load(const std::string& path);
    // The device's picture; shared so that a texture still bound when this is deleted stays
    // valid until it is unbound.
    const std::shared_ptr<const SoftTexture>& picture() const { return picture_; }

private:
    std::shared_ptr<const SoftTexture> picture_;
};
