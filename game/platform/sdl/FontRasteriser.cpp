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

struct FontChoice {
    std::string file;
    int index = 0;
    bool embolden = false;
    bool hasMatrix = false;
    FT_Matrix matrix{};
};

bool chooseFont(const std::string& face, int height, int flags, FontChoice& choice) {
    if (!FcInit()) return false;
    int weight = (flags & kFontBold) ? FC_WEIGHT_BOLD : FC_WEIGHT_MEDIUM;
    // The face is a family name as it stands, never parsed as a fontconfig pattern.
    std::string family = face;
    if (strcasecmp(face.c_str(), "System") == 0) {
        family = "sans-serif";
        weight = FC_WEIGHT_BOLD;
    }
    FcPattern* pattern = FcPatternCreate();
    if (pattern == nullptr) return false;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, weight);
    FcPatternAddInteger(pattern, FC_SLANT, (flags & kFontItalic) ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddDouble(pattern, FC_PIXEL_SIZE, double(height));
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (match == nullptr) return false;
    bool ok = false;
    FcChar8* file = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file != nullptr) {
        ok = true;
        choice.file = reinterpret_cast<const char*>(file);
        FcPatternGetInteger(match, FC_INDEX, 0, &choice.index);
        FcBool embolden = FcFalse;
        if (FcPatternGetBool(match, FC_EMBOLDEN, 0, &embolden) == FcResultMatch) choice.embolden = embolden;
        // A family without an italic face gets a slanted regular one from fontconfig's matrix.
        FcMatrix* matrix = nullptr;
        if (FcPatternGetMatrix(match, FC_MATRIX, 0, &matrix) == FcResultMatch && matrix != nullptr) {
            choice.hasMatrix = true;
            choice.matrix.xx = FT_Fixed(matrix->xx * 65536);
            choice.matrix.xy = FT_Fixed(matrix->xy * 65536);
            choice.matrix.yx = FT_Fixed(matrix->yx * 65536);
            choice.matrix.yy = FT_Fixed(matrix->yy * 65536);
        }
    }
    FcPatternDestroy(match);
    return ok;
}

void rasterise(FT_Face face, FT_ULong code, bool embolden, GlyphBitmap& glyph) {
    if (FT_Load_Char(face, code, FT_LOAD_DEFAULT) != 0) return;
    FT_GlyphSlot slot = face->glyph;
    if (embolden) FT_GlyphSlot_Embolden(slot);
    if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return;
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.advance = int((slot->advance.x + 32) >> 6);
    bool gray = bitmap.pixel_mode == FT_PIXEL_MODE_GRAY;
    bool mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
    if (!gray && !mono) return;
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.width = int(bitmap.width);
    glyph.rows = int(bitmap.rows);
    glyph.coverage.assign(std::size_t(glyph.width) * std::size_t(glyph.rows), 0);
    int levels = bitmap.num_grays > 1 ? bitmap.num_grays - 1 : 255;
    for (int row = 0; row < glyph.rows; ++row) {
        const unsigned char* src = bitmap.buffer + std::ptrdiff_t(row) * bitmap.pitch;
        std::uint8_t* dst = glyph.coverage.data() + std::size_t(row) * std::size_t(glyph.width);
        for (int col = 0; col < glyph.width; ++col) {
            if (gray)
                dst[col] = std::uint8_t(src[col] * 255 / levels);
            else
                dst[col] = (src[col / 8] & (0x80 >> (col % 8))) ? 255 : 0;
        }
    }
}

}  // namespace

bool rasteriseFont(const std::string& face, int height, int flags, GlyphSet& glyphs, std::string& error) {
    glyphs = GlyphSet{};
    if (height <= 0) {
        error = "Font height must be positive: " + face;
        return false;
    }
    FontChoice choice;
    if (!chooseFont(face, height, flags, choice)) {
        error = "No font found for " + face;
        return false;
    }
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        error = "Unable to start the font rasteriser for " + face;
        return false;
    }
    FT_Face ftFace = nullptr;
    if (FT_New_Face(library, choice.file.c_str(), choice.index, &ftFace) != 0) {
        FT_Done_FreeType(library);
        error = "Unable to open the font file " + choice.file;
        return false;
    }
    long pixels64 = long(height) * 64;
    FT_Size_RequestRec request{};
    request.type = FT_SIZE_REQUEST_TYPE_REAL_DIM;
    request.height = FT_Long(std::max(64L, pixels64));
    if (!FT_IS_SCALABLE(ftFace) || FT_Request_Size(ftFace, &request) != 0)
        FT_Set_Pixel_Sizes(ftFace, 0, FT_UInt(std::max(1L, (pixels64 + 32) / 64)));
    if (choice.hasMatrix) FT_Set_Transform(ftFace, &choice.matrix, nullptr);
    const FT_Size_Metrics& metrics = ftFace->size->metrics;
    // Whole pixels that add up to the cell: the ascent rounded, the rest below the baseline.
    glyphs.ascent = int((metrics.ascender + 32) >> 6);
    glyphs.descent = std::max(0, int((metrics.ascender - metrics.descender + 32) >> 6) - glyphs.ascent);
    glyphs.externalLeading = std::max(0, int((metrics.height + 32) >> 6) - glyphs.ascent - glyphs.descent);
    for (int i = 0; i < GlyphSet::kCharCount; ++i)
        rasterise(ftFace, FT_ULong(GlyphSet::kFirstChar + i), choice.embolden, glyphs.glyphs[std::size_t(i)]);
    FT_Done_Face(ftFace);
    FT_Done_FreeType(library);
    return true;
}
