#pragma once

#include <string>

// A picture loaded by a renderer back-end.
class Texture {
public:
    virtual ~Texture() = default;
    // Texture coordinate of texel column x.
    virtual float toU(int x) const = 0;
    // Texture coordinate of texel row y, counted from the top of the picture.
    virtual float toV(int y) const = 0;

    std::string name = "Unknown";
    int width = 0;
    int height = 0;
};

// Coordinates of a texture uploaded as the TGA file stores it (bottom row first) with
// repeat wrapping: u = x / width, v = -(y * (1 / height)). The OpenGL back-end and the
// headless stand-ins share them so sprite coordinates are the same everywhere.
class BottomUpTexture : public Texture {
public:
    float toU(int x) const override { return x == 0 ? 0.0f : float(x) / float(width); }
    float toV(int y) const override { return -(float(y) * (1.0f / float(height))); }
};
