#pragma once

#include <cstdint>

// The device's one vertex layout, 24 bytes: a position, a diffuse colour as an ARGB word
// (alpha in the highest byte) and one texture coordinate pair.
struct SoftVertex {
    float x = 0, y = 0, z = 0;
    std::uint32_t argb = 0xffffffffu;
    float u = 0, v = 0;
};
static_assert(sizeof(SoftVertex) == 24, "a vertex is 24 bytes");

constexpr std::uint32_t softArgb(std::uint8_t a, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return (std::uint32_t(a) << 24) | (std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) | std::uint32_t(b);
}
constexpr std::uint8_t softAlpha(std::uint32_t argb) {
    return std::uint8_t(argb >> 24);
}
constexpr std::uint8_t softRed(std::uint32_t argb) {
    return std::uint8_t(argb >> 16);
}
constexpr std::uint8_t softGreen(std::uint32_t argb) {
    return std::uint8_t(argb >> 8);
}
constexpr std::uint8_t softBlue(std::uint32_t argb) {
    return std::uint8_t(argb);
}
