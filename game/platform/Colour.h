#pragma once

#include <cstdint>

// A colour of four bytes red, green, blue, alpha packed in one 32-bit word,
// red in the lowest byte and alpha in the highest.
using Colour = std::uint32_t;

constexpr Colour makeColour(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
    return Colour(r) | (Colour(g) << 8) | (Colour(b) << 16) | (Colour(a) << 24);
}
constexpr std::uint8_t colourRed(Colour c) {
    return std::uint8_t(c & 0xff);
}
constexpr std::uint8_t colourGreen(Colour c) {
    return std::uint8_t((c >> 8) & 0xff);
}
constexpr std::uint8_t colourBlue(Colour c) {
    return std::uint8_t((c >> 16) & 0xff);
}
constexpr std::uint8_t colourAlpha(Colour c) {
    return std::uint8_t((c >> 24) & 0xff);
}
