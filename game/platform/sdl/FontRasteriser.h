#pragma once

#include <string>

#include "game/platform/GlyphSet.h"

// Rasterises the characters 32 to 127 of a face found through fontconfig (bold for kFontBold,
// italic for kFontItalic, "System" for the desktop's bold sans) with FreeType, as the OpenGL
// back-end's fonts are: a cell height of height pixels from the tallest ascender to the lowest
// descender, 8-bit coverage. False with error set when no font file is found or it cannot be
// read.
bool rasteriseFont(const std::string& face, int height, int flags, GlyphSet& glyphs, std::string& error);
