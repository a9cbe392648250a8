#pragma once

#include <array>
#include <string>

#include "game/platform/GlyphSet.h"

// The font file fontconfig chose for a face name, flags and height.
struct FontFace {
    std::string file;
    int index = 0;
    // The family has no bold face, so the regular one is emboldened.
    bool embolden = false;
    // The family has no italic face, so the regular one is slanted by this matrix.
    bool hasMatrix = false;
    std::array<long, 4> matrix{};  // xx, xy, yx, yy in 16.16 fixed point
};

// Finds the face through fontconfig: bold for kFontBold, italic for kFontItalic, "System" for
// the desktop's bold sans; any other name is a family name as it stands, never a fontconfig
// pattern. False when no font file is found.
bool findFontFace(const std::string& face, int height, int flags, FontFace& found);

// The vertical metrics FreeType gives for the requested size, in 1/64 pixels (descender
// negative); each user rounds them to whole pixels its own way.
struct FaceMetrics64 {
    long ascender = 0;
    long descender = 0;
    long height = 0;
};

enum class FaceRasterResult { Done, NoRasteriser, NoFile };

// Rasterises the characters 32 to 127 of a found face with FreeType at a cell of pixels64 / 64
// pixels from the tallest ascender to the lowest descender (at least one pixel), 8-bit coverage,
// into glyphs.glyphs; glyphs' metrics are left alone. A character that cannot be rasterised
// keeps an empty glyph with no advance.
FaceRasterResult rasteriseFace(const FontFace& face, long pixels64, GlyphSet& glyphs, FaceMetrics64& metrics);

// Rasterises the characters 32 to 127 of a face found through fontconfig, as the OpenGL
// back-end's fonts are: a cell height of height pixels, the ascent rounded and the rest of the
// cell below the baseline. False with error set when no font file is found or it cannot be
// read.
bool rasteriseFont(const std::string& face, int height, int flags, GlyphSet& glyphs, std::string& error);
