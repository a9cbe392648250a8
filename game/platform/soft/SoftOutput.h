#pragma once

#include <cstdint>

// The display a device's frames go to.
struct SoftDisplayMode {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 32;
};

// Where a device presents its frames: a window, or memory.
class SoftOutput {
public:
    virtual ~SoftOutput() = default;
    // The display's current mode; false when it cannot be read.
    virtual bool displayMode(SoftDisplayMode& mode) = 0;
    // Gets ready to show frames of width x height; false when it cannot.
    virtual bool open(int width, int height) = 0;
    // Shows a frame of ARGB words, rows top first; the pixels stay the caller's.
    virtual void present(const std::uint32_t* pixels, int width, int height) = 0;
};
