#pragma once

#include <cstdint>
#include <string>
#include <vector>

// An RGB picture, rows top first, three bytes a pixel.
struct RgbPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;

    bool operator==(const RgbPicture&) const = default;
};

// Writes the picture as an 8-bit RGB PNG (each row filtered against the pixel to its left);
// false when the file cannot be written.
bool writeRgbPng(const std::string& path, const RgbPicture& picture);
// Reads an 8-bit RGB, non-interlaced PNG of at most 4096 x 4096 pixels, any row filters;
// false with error set for any other file.
bool readRgbPng(const std::string& path, RgbPicture& picture, std::string& error);
