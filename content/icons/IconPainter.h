#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The programs' desktop icons, drawn in a square of 64 units at any pixel size, with 4 × 4
// samples a pixel so edges are smooth at 16 pixels as at 256.
struct IconColour {
    std::uint8_t r, g, b, a;
};

// One shape of an icon, in units of the 64-unit square.
struct IconShape {
    enum Kind { RoundedBox, Box, Line, Ring, Disc } kind;
    float x1, y1, x2, y2;  // box corners, line ends; a ring's or disc's centre and radius in x2
    float width;           // a line's or ring's width; a rounded box's corner radius
    IconColour colour;
};

// The shapes of an icon by program name ("vantors2", "VTMapEditor"); empty for another name.
std::vector<IconShape> iconShapes(const std::string& program);

// The icon drawn at size × size pixels: rows from the top, four bytes RGBA a pixel, later
// shapes over earlier ones.
std::vector<std::uint8_t> paintIcon(const std::vector<IconShape>& shapes, int size);

// A PNG file of RGBA rows (8 bits a channel, no interlace), its image data in stored deflate
// blocks: no compression library needed, and an icon of 256 pixels stays a few hundred KB.
std::string encodePng(const std::vector<std::uint8_t>& rgba, int width, int height);
