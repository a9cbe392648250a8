#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

// The game's pictures drawn from a readable description, one command a line ("#" starts a
// comment):
//   image NAME.tga WIDTH HEIGHT      starts a picture; its sprites are packed into it in rows
//   sprite NAME WIDTH HEIGHT         starts a sprite on the current picture
//   rect X Y W H COLOUR              a filled rectangle
//   disc CX CY R COLOUR [soft]       a filled disc; soft fades its alpha toward the edge
//   ring CX CY R COLOUR              the outline of a disc, as wide as the pen
//   line X1 Y1 X2 Y2 COLOUR          a line as wide as the pen
//   box X Y W H COLOUR               the outline of a rectangle, as wide as the pen
//   path COLOUR X1 Y1 X2 Y2 ...      connected lines through the points, as wide as the pen
//   poly COLOUR X1 Y1 X2 Y2 ...      a filled polygon through the points (even-odd rule)
//   pen WIDTH                        the width of the lines that follow (1 at each sprite)
//   palette CHAR COLOUR              names a colour for pixel rows
//   pixels                           the next HEIGHT lines are rows of palette characters
// Colours are RRGGBB or RRGGBBAA in hexadecimal. Coordinates are in the sprite's own pixels.

// A colour of a picture, alpha included.
struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
};

// One picture with the graphics-table lines of its sprites.
struct Picture {
    std::string name;
    int width = 0, height = 0;
    std::vector<Rgba> pixels;
    // Shelf packing: the next free place, and the height of the current row.
    int cursorX = 0, cursorY = 0, rowHeight = 0;
    std::vector<std::string> tableLines;
};

// Paints every picture of the description; false with "LINE: fault" in `error` when a line
// does not read.
bool paintPictures(std::istream& in, std::vector<Picture>& pictures, std::string& error);
// Writes a picture as a 32-bit uncompressed TGA, rows bottom first.
bool writeTga(const std::string& path, const Picture& picture);
