#pragma once

#include <array>
#include <string>
#include <vector>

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
// pattern. Every font fontconfig knows, best match first, so a caller whose match does not open
// (a file gone or broken since fontconfig's cache was made) can go on to the next; empty when
// there is none.
std::vector<FontFace> findFontFaces(const std::string& face, int height, int flags);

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
// cell below the baseline. The first of findFontFaces' fonts that opens is used; false with
// error set when none does.
bool rasteriseFont(const std::string& face, int height, int flags, GlyphSet& glyphs, std::string& error);
