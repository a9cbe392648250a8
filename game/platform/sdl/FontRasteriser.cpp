/*
 * Turns a font name into glyph bitmaps in two stages: fontconfig ranks the installed fonts for the
 * name and style, then FreeType renders the characters from the first one that opens.
 * rasteriseFont joins the two and rounds FreeType's 1/64-pixel metrics to whole pixels. Each face
 * gets a FreeType library of its own, started and shut down within the call, so no FreeType state
 * is kept between calls.
 */
#include "game/platform/sdl/FontRasteriser.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <strings.h>

#include <algorithm>
#include <cmath>

#include "game/platform/Font.h"

namespace {

// The file, face index and synthesis fontconfig gives a font prepared for the pattern.
bool faceOf(FcPattern* font, FontFace& choice) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || file == nullptr) return false;
    // The string belongs to the pattern, which the caller destroys, so it is copied here.
    choice.file = reinterpret_cast<const char*>(file);
    // Stays 0 when the pattern has no index.
    FcPatternGetInteger(font, FC_INDEX, 0, &choice.index);
    FcBool embolden = FcFalse;
    if (FcPatternGetBool(font, FC_EMBOLDEN, 0, &embolden) == FcResultMatch) choice.embolden = embolden;
    // A family without an italic face gets a slanted regular one from fontconfig's matrix.
    FcMatrix* matrix = nullptr;
    if (FcPatternGetMatrix(font, FC_MATRIX, 0, &matrix) == FcResultMatch && matrix != nullptr) {
        choice.hasMatrix = true;
        // Fixed point with 1.0 as 65536, so a slant of 0.2 becomes 13107.
        choice.matrix = {long(FT_Fixed(matrix->xx * 65536)), long(FT_Fixed(matrix->xy * 65536)),
                         long(FT_Fixed(matrix->yx * 65536)), long(FT_Fixed(matrix->yy * 65536))};
    }
    return true;
}

}  // namespace

std::vector<FontFace> findFontFaces(const std::string& face, int height, int flags) {
    std::vector<FontFace> faces;
    if (!FcInit()) return faces;
    int weight = (flags & kFontBold) ? FC_WEIGHT_BOLD : FC_WEIGHT_MEDIUM;
    // The face is a family name as it stands, never parsed as a fontconfig pattern.
    std::string family = face;
    // Matched in any letter case, and bold even without kFontBold.
    if (strcasecmp(face.c_str(), "System") == 0) {
        family = "sans-serif";
        weight = FC_WEIGHT_BOLD;
    }
    FcPattern* pattern = FcPatternCreate();
    if (pattern == nullptr) return faces;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, weight);
    FcPatternAddInteger(pattern, FC_SLANT, (flags & kFontItalic) ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddDouble(pattern, FC_PIXEL_SIZE, double(height));
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // The configuration's rules go first and the defaults fill what is still unset; FcFontSort
    // expects a pattern that has been through both.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // Untrimmed: a font that covers no more characters than a better one is still a fallback
    // for it.
    FcFontSet* sorted = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
    if (sorted != nullptr) {
        for (int i = 0; i < sorted->nfont; ++i) {
            // Prepared as a match is, so the best one is what a plain match gives.
            FcPattern* font = FcFontRenderPrepare(nullptr, pattern, sorted->fonts[i]);
            if (font == nullptr) continue;
            FontFace choice;
            if (faceOf(font, choice)) faces.push_back(std::move(choice));
            FcPatternDestroy(font);
        }
        FcFontSetDestroy(sorted);
    }
    FcPatternDestroy(pattern);
    return faces;
}

namespace {

// An early return leaves the remaining fields as they were, so a character that fails to load or
// render stays empty, and one whose bitmap is neither gray nor mono keeps just its advance.
void rasterise(FT_Face face, FT_ULong code, bool embolden, GlyphBitmap& glyph) {
    if (FT_Load_Char(face, code, FT_LOAD_DEFAULT) != 0) return;
    FT_GlyphSlot slot = face->glyph;
    // Comes before rendering so that it can thicken the outline, and before the advance is read
    // because it widens that too.
    if (embolden) FT_GlyphSlot_Embolden(slot);
    if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return;
    const FT_Bitmap& bitmap = slot->bitmap;
    // Rounds 1/64 pixels to the nearest whole one: 608 (9.5 pixels) gives 640 >> 6 = 10.
    glyph.advance = int((slot->advance.x + 32) >> 6);
    bool gray = bitmap.pixel_mode == FT_PIXEL_MODE_GRAY;
    bool mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
    if (!gray && !mono) return;
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.width = int(bitmap.width);
    glyph.rows = int(bitmap.rows);
    glyph.coverage.assign(std::size_t(glyph.width) * std::size_t(glyph.rows), 0);
    // The highest gray value is stretched to 255: with 17 grays, a value of 8 becomes 8 * 255 / 16
    // = 127.
    int levels = bitmap.num_grays > 1 ? bitmap.num_grays - 1 : 255;
    for (int row = 0; row < glyph.rows; ++row) {
        // Source rows are pitch bytes apart, which may include padding, while the coverage rows
        // are packed.
        const unsigned char* src = bitmap.buffer + std::ptrdiff_t(row) * bitmap.pitch;
        std::uint8_t* dst = glyph.coverage.data() + std::size_t(row) * std::size_t(glyph.width);
        for (int col = 0; col < glyph.width; ++col) {
            // Mono bitmaps hold eight pixels a byte, leftmost in the high bit: column 10 is the
            // bit 0x80 >> 2 = 0x20 of byte 1.
            if (gray)
                dst[col] = std::uint8_t(src[col] * 255 / levels);
            else
                dst[col] = (src[col / 8] & (0x80 >> (col % 8))) ? 255 : 0;
        }
    }
}

}  // namespace

FaceRasterResult rasteriseFace(const FontFace& face, long pixels64, GlyphSet& glyphs,
                               FaceMetrics64& metrics) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return FaceRasterResult::NoRasteriser;
    FT_Face ftFace = nullptr;
    if (FT_New_Face(library, face.file.c_str(), face.index, &ftFace) != 0) {
        FT_Done_FreeType(library);
        return FaceRasterResult::NoFile;
    }
    FT_Size_RequestRec request{};
    // Scales the face so that ascender to descender, not the em square, fills the requested
    // height.
    request.type = FT_SIZE_REQUEST_TYPE_REAL_DIM;
    request.height = FT_Long(std::max(64L, pixels64));
    // A face without outlines, or one that refuses the request, is asked for the nearest whole
    // pixel size instead: 1000 gives 1032 / 64 = 16.
    if (!FT_IS_SCALABLE(ftFace) || FT_Request_Size(ftFace, &request) != 0)
        FT_Set_Pixel_Sizes(ftFace, 0, FT_UInt(std::max(1L, (pixels64 + 32) / 64)));
    if (face.hasMatrix) {
        FT_Matrix matrix{FT_Fixed(face.matrix[0]), FT_Fixed(face.matrix[1]), FT_Fixed(face.matrix[2]),
                         FT_Fixed(face.matrix[3])};
        // FreeType applies the transform as a glyph is loaded, so it is set before the loop below.
        FT_Set_Transform(ftFace, &matrix, nullptr);
    }
    const FT_Size_Metrics& size = ftFace->size->metrics;
    metrics.ascender = long(size.ascender);
    metrics.descender = long(size.descender);
    metrics.height = long(size.height);
    for (int i = 0; i < GlyphSet::kCharCount; ++i)
        rasterise(ftFace, FT_ULong(GlyphSet::kFirstChar + i), face.embolden, glyphs.glyphs[std::size_t(i)]);
    FT_Done_Face(ftFace);
    FT_Done_FreeType(library);
    return FaceRasterResult::Done;
}

bool rasteriseFont(const std::string& face, int height, int flags, GlyphSet& glyphs, std::string& error) {
    // Cleared up front, so a failure leaves an empty set and not an earlier font's glyphs.
    glyphs = GlyphSet{};
    if (height <= 0) {
        error = "Font height must be positive: " + face;
        return false;
    }
    const std::vector<FontFace> faces = findFontFaces(face, height, flags);
    if (faces.empty()) {
        error = "No font found for " + face;
        return false;
    }
    FaceMetrics64 metrics;
    bool done = false;
    for (const FontFace& found : faces) {
        const FaceRasterResult result = rasteriseFace(found, long(height) * 64, glyphs, metrics);
        // Without FreeType the other fonts would fail as well, so the search ends here; NoFile
        // moves on to the next font.
        if (result == FaceRasterResult::NoRasteriser) {
            error = "Unable to start the font rasteriser for " + face;
            return false;
        }
        if (result == FaceRasterResult::Done) {
            done = true;
            break;
        }
    }
    if (!done) {
        error = "Unable to open any of the " + std::to_string(faces.size()) + " font files for " + face;
        return false;
    }
    // Whole pixels that add up to the cell: the ascent rounded, the rest below the baseline.
    glyphs.ascent = int((metrics.ascender + 32) >> 6);
    // Subtracting the rounded ascent from the rounded cell keeps their sum exact: ascender 800 and
    // descender -224 give ascent 13, cell 16 and descent 3, where rounding 224 alone would give 4.
    glyphs.descent = std::max(0, int((metrics.ascender - metrics.descender + 32) >> 6) - glyphs.ascent);
    // What the line height adds to the cell, or 0 when it is the smaller: a height of 1180 rounds
    // to 18, leaving 2 beyond 13 + 3.
    glyphs.externalLeading = std::max(0, int((metrics.height + 32) >> 6) - glyphs.ascent - glyphs.descent);
    return true;
}
