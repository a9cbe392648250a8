/*
 * Acts as a display in memory: present copies each valid frame over the last, whatever size open
 * was given.
 */
#include "game/platform/soft/SoftMemoryOutput.h"

#include <algorithm>

bool SoftMemoryOutput::displayMode(SoftDisplayMode& mode) {
    if (width_ <= 0 || height_ <= 0) return false;
    mode.width = width_;
    mode.height = height_;
    mode.bitsPerPixel = 32;
    return true;
}

bool SoftMemoryOutput::open(int width, int height) {
    return width > 0 && height > 0;
}

void SoftMemoryOutput::present(const std::uint32_t* pixels, int width, int height) {
    // A rejected frame leaves the stored one and the count as they were.
    if (pixels == nullptr || width <= 0 || height <= 0) return;
    frame_.assign(pixels, pixels + std::size_t(width) * std::size_t(height));
    frameWidth_ = width;
    frameHeight_ = height;
    ++presented_;
}
