#include "game/platform/gl/GLFont.h"

#include <GL/gl.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <strings.h>

#include <vector>

namespace {

// One rasterised character: an 8-bit coverage bitmap with its rows bottom first, as
// glDrawPixels takes them, and its place relative to the pen on the baseline.
struct Glyph {
    int width = 0;
    int rows = 0;
    int left = 0;
    int top = 0;
    int advance = 0;
    std::vector<std::uint8_t> coverage;
};

// What fontconfig chose for a face name.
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
    // The face is taken as a family name as it stands (a name with "-" or ":" in it is not
    // parsed as a fontconfig pattern). "System" names the desktop's interface font, a bold sans.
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

bool rasterise(FT_Face face, FT_ULong code, bool embolden, Glyph& glyph) {
    if (FT_Load_Char(face, code, FT_LOAD_DEFAULT) != 0) return false;
    FT_GlyphSlot slot = face->glyph;
    if (embolden) FT_GlyphSlot_Embolden(slot);
    if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0)
        return false;
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.advance = int((slot->advance.x + 32) >> 6);
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.width = int(bitmap.width);
    glyph.rows = int(bitmap.rows);
    glyph.coverage.assign(std::size_t(glyph.width) * std::size_t(glyph.rows), 0);
    bool gray = bitmap.pixel_mode == FT_PIXEL_MODE_GRAY;
    bool mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
    if (!gray && !mono) {
        glyph.width = glyph.rows = 0;
        glyph.coverage.clear();
        return true;
    }
    for (int row = 0; row < glyph.rows; ++row) {
        const unsigned char* src = bitmap.buffer + std::ptrdiff_t(row) * bitmap.pitch;
        std::uint8_t* dst =
            glyph.coverage.data() + std::size_t(glyph.rows - 1 - row) * std::size_t(glyph.width);
        for (int col = 0; col < glyph.width; ++col) {
            if (gray) {
                int levels = bitmap.num_grays > 1 ? bitmap.num_grays - 1 : 255;
                dst[col] = std::uint8_t(src[col] * 255 / levels);
            } else {
                dst[col] = (src[col / 8] & (0x80 >> (col % 8))) ? 255 : 0;
            }
        }
    }
    return true;
}

// Each list moves the raster position to the glyph's lower-left corner, draws its coverage
// as alpha (the renderer colours it through the pixel transfer biases) and moves on to the
// next pen position. Moving with an empty glBitmap keeps the raster position valid even
// when it leaves the screen, so text running past an edge still draws its visible part.
// The moves pass an empty bitmap rather than null: some drivers compile a null bitmap into a
// list as nothing at all, move included.
void compileGlyph(std::uint32_t list, const Glyph& glyph) {
    static const GLubyte kNoBits[1] = {0};
    glNewList(list, GL_COMPILE);
    glBitmap(0, 0, 0, 0, float(glyph.left), float(glyph.top - glyph.rows), kNoBits);
    if (glyph.width > 0 && glyph.rows > 0)
        glDrawPixels(glyph.width, glyph.rows, GL_ALPHA, GL_UNSIGNED_BYTE, glyph.coverage.data());
    glBitmap(0, 0, 0, 0, float(glyph.advance - glyph.left), float(glyph.rows - glyph.top), kNoBits);
    glEndList();
}

}  // namespace

std::unique_ptr<GLFont> GLFont::create(const std::string& face, int height, int flags, bool buildLists,
                                       std::string& error) {
    std::unique_ptr<GLFont> font(new GLFont(height));
    if (height <= 0) {
        error = "Font height must be positive: " + face;
        return font;
    }
    FontChoice choice;
    if (!chooseFont(face, height, flags, choice)) {
        error = "No font found for " + face;
        return font;
    }
    font->file_ = choice.file;

    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        error = "Unable to start the font rasteriser.";
        return font;
    }
    FT_Face ftFace = nullptr;
    if (FT_New_Face(library, choice.file.c_str(), choice.index, &ftFace) != 0) {
        FT_Done_FreeType(library);
        error = "Unable to open the font file " + choice.file;
        return font;
    }
    // The height is the cell from the ascender to the descender, so a font of height 16 takes
    // 16 rows of the screen from the top of its tallest accent to the bottom of its descenders.
    FT_Size_RequestRec request{};
    request.type = FT_SIZE_REQUEST_TYPE_REAL_DIM;
    request.height = FT_Long(height) * 64;
    if (!FT_IS_SCALABLE(ftFace) || FT_Request_Size(ftFace, &request) != 0)
        FT_Set_Pixel_Sizes(ftFace, 0, FT_UInt(height));
    if (choice.hasMatrix) FT_Set_Transform(ftFace, &choice.matrix, nullptr);
    font->ascent_ = int((ftFace->size->metrics.ascender + 63) >> 6);
    font->descent_ = int((-ftFace->size->metrics.descender + 63) >> 6);

    std::vector<Glyph> glyphs(kCharCount);
    for (int i = 0; i < kCharCount; ++i) {
        if (rasterise(ftFace, FT_ULong(kFirstChar + i), choice.embolden, glyphs[std::size_t(i)]))
            font->advances_[std::size_t(i)] = glyphs[std::size_t(i)].advance;
    }
    FT_Done_Face(ftFace);
    FT_Done_FreeType(library);

    if (buildLists) {
        GLuint first = glGenLists(kCharCount);
        if (first == 0) {
            error = "Unable to reserve display lists for " + face;
            return font;
        }
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        for (int i = 0; i < kCharCount; ++i) compileGlyph(first + GLuint(i), glyphs[std::size_t(i)]);
        font->firstList_ = first;
    }
    return font;
}

GLFont::~GLFont() {
    if (firstList_ != 0) glDeleteLists(firstList_, kCharCount);
}

int GLFont::advance(unsigned char c) const {
    if (c < kFirstChar || c >= kFirstChar + kCharCount) return 0;
    return advances_[std::size_t(c - kFirstChar)];
}

int GLFont::textWidth(std::string_view text) const {
    int width = 0;
    for (char c : text) width += advance(static_cast<unsigned char>(c));
    return width;
}
