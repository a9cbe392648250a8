#pragma once

#include <cstdint>

#include "game/platform/soft/SoftVertex.h"

class SoftTexture;

// Where primitives land: a colour buffer of ARGB words and, when depth is not null, a 16-bit
// depth buffer of the same size, both rows top first.
struct SoftTarget {
    std::uint32_t* colour = nullptr;
    std::uint16_t* depth = nullptr;
    int width = 0;
    int height = 0;
};

enum class SoftFilter { Point, Linear };
enum class SoftCull { None, Clockwise, CounterClockwise };
enum class SoftCompare { Always, Less, LessEqual, Equal };

// How a primitive's pixels are shaded, tested and written.
struct SoftPipelineState {
    const SoftTexture* texture = nullptr;
    // Texture times diffuse colour when set; the texture alone otherwise.
    bool modulate = true;
    // Filter when a texel covers more than a pixel; smaller texels are always point sampled.
    SoftFilter magFilter = SoftFilter::Point;
    // result = source * source alpha + destination * (1 - source alpha), alpha included.
    bool blend = false;
    bool depthTest = false;
    SoftCompare depthCompare = SoftCompare::LessEqual;
    bool depthWrite = true;
    SoftCull cull = SoftCull::None;
};

// The rasterisation rules, all in pixels of the target with pixel (i, j) covering
// [i, i + 1) x [j, j + 1) and its centre at (i + 0.5, j + 0.5):
//
// - A triangle covers the pixels whose centres lie inside it. A centre exactly on an edge
//   belongs to the triangle when the edge is a left edge or a flat top edge, so triangles that
//   share an edge (the two halves of a quad) cover each pixel along it exactly once.
// - Colour, depth and texture coordinates are interpolated linearly at the pixel centre.
//   Texture coordinates address the picture with wrapping: u = 0 is the left border of
//   column 0 and u = 1 its right end; point sampling takes the texel under the coordinate,
//   linear sampling mixes the four texels around it.
// - A line is one pixel wide, not smoothed. Along its major axis it takes each pixel whose
//   border it crosses going from start to end: the pixel holding the start is drawn, the one
//   holding the end is not, so lines drawn end to end meet without overlapping. Across, it
//   takes the pixel under the line at the pixel's centre. Lines are taken 3/8 of a pixel
//   right of and below where they are given, so a line along whole coordinates (a pixel
//   border) falls on the pixels right of and below it rather than between two rows, as
//   2D drawing on OpenGL commonly does. Lines take the diffuse colour only.
// - Depth is z in 0..1 as a 16-bit value; a pixel that fails the comparison with the stored
//   depth is left alone, one that passes writes its depth when depthWrite is set.
// - Everything is clipped to the target.
void softDrawTriangle(const SoftTarget& target, const SoftPipelineState& state, const SoftVertex& a,
                      const SoftVertex& b, const SoftVertex& c);
void softDrawLine(const SoftTarget& target, const SoftPipelineState& state, const SoftVertex& a,
                  const SoftVertex& b);
// Blends the colour over a rectangle of 8-bit coverage (rows top first, pitch bytes apart) with
// its top-left pixel at (x, y): coverage times the colour's alpha is the source alpha. Depth is
// neither tested nor written.
void softBlendCoverage(const SoftTarget& target, int x, int y, int width, int height,
                       const std::uint8_t* coverage, int pitch, std::uint32_t argb);

// (a * b) / 255 rounded, for bytes.
constexpr std::uint32_t softMul255(std::uint32_t a, std::uint32_t b) {
    std::uint32_t x = a * b + 128;
    return (x + (x >> 8)) >> 8;
}
// Source over destination with the source's alpha, channel by channel, alpha included.
std::uint32_t softBlendPixel(std::uint32_t source, std::uint32_t destination);
