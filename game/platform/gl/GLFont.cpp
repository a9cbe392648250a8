#include "game/platform/gl/GLFont.h"

#include <GL/gl.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <strings.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// One rasterised character: an 8-bit coverage bitmap, rows top first, and its place relative
// to the pen on the baseline.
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
        std::uint8_t* dst = glyph.coverage.data() + std::size_t(row) * std::size_t(glyph.width);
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

// Where each glyph lies in the font's texture: rows of glyphs left to right with a pixel of
// space around each, in the narrowest power-of-two square-ish sheet that holds them all.
struct Sheet {
    int width = 0;
    int height = 0;
    std::vector<int> x, y;
};

Sheet packGlyphs(const std::vector<Glyph>& glyphs) {
    Sheet sheet;
    for (int width = 64;; width *= 2) {
        sheet.x.assign(glyphs.size(), 0);
        sheet.y.assign(glyphs.size(), 0);
        int penX = 1, penY = 1, rowHeight = 0;
        bool fits = true;
        for (std::size_t i = 0; i < glyphs.size(); ++i) {
            const Glyph& g = glyphs[i];
            if (g.width + 2 > width) {
                fits = false;
                break;
            }
            if (penX + g.width + 1 > width) {
                penX = 1;
                penY += rowHeight + 1;
                rowHeight = 0;
            }
            sheet.x[i] = penX;
            sheet.y[i] = penY;
            penX += g.width + 1;
            rowHeight = std::max(rowHeight, g.rows);
        }
        int used = penY + rowHeight + 1;
        if (fits && (used <= width || width >= 4096)) {
            sheet.width = width;
            sheet.height = 1;
            while (sheet.height < used) sheet.height *= 2;
            return sheet;
        }
    }
}

// Font textures take their names from the top half of the name range: the texture loader
// counts its names up from 1 without asking GL (so GL could hand it out again), and this
// keeps the two apart.
std::uint32_t gNextFontTexture = 0x80000000u;

// Uploads the glyphs into one alpha texture and compiles a list per glyph: a quad in device
// pixels around the pen (y downwards, the baseline at the pen), then a move of the pen by the
// advance. The colour is the vertex colour set before the lists are called.
bool buildGlyphLists(const std::vector<Glyph>& glyphs, std::uint32_t& firstList, std::uint32_t& texture) {
    GLuint first = glGenLists(GLsizei(glyphs.size()));
    if (first == 0) return false;
    Sheet sheet = packGlyphs(glyphs);
    std::vector<std::uint8_t> pixels(std::size_t(sheet.width) * std::size_t(sheet.height), 0);
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const Glyph& g = glyphs[i];
        for (int row = 0; row < g.rows; ++row)
            std::copy_n(g.coverage.data() + std::size_t(row) * std::size_t(g.width), g.width,
                        pixels.data() + std::size_t(sheet.y[i] + row) * std::size_t(sheet.width) +
                            std::size_t(sheet.x[i]));
    }
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    GLuint name = gNextFontTexture++;
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, sheet.width, sheet.height, 0, GL_ALPHA, GL_UNSIGNED_BYTE,
                 pixels.data());
    glBindTexture(GL_TEXTURE_2D, GLuint(previous));

    float du = 1.0f / float(sheet.width), dv = 1.0f / float(sheet.height);
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const Glyph& g = glyphs[i];
        glNewList(first + GLuint(i), GL_COMPILE);
        if (g.width > 0 && g.rows > 0) {
            float x1 = float(g.left), y1 = float(-g.top);
            float x2 = x1 + float(g.width), y2 = y1 + float(g.rows);
            float u1 = float(sheet.x[i]) * du, v1 = float(sheet.y[i]) * dv;
            float u2 = u1 + float(g.width) * du, v2 = v1 + float(g.rows) * dv;
            glBegin(GL_QUADS);
            glTexCoord2f(u1, v1);
            glVertex2f(x1, y1);
            glTexCoord2f(u2, v1);
            glVertex2f(x2, y1);
            glTexCoord2f(u2, v2);
            glVertex2f(x2, y2);
            glTexCoord2f(u1, v2);
            glVertex2f(x1, y2);
            glEnd();
        }
        glTranslatef(float(g.advance), 0, 0);
        glEndList();
    }
    firstList = first;
    texture = name;
    return true;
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
    font->faceIndex_ = choice.index;
    font->embolden_ = choice.embolden;
    font->hasMatrix_ = choice.hasMatrix;
    font->matrix_ = {choice.matrix.xx, choice.matrix.xy, choice.matrix.yx, choice.matrix.yy};
    if (!font->prepare(1.0f, buildLists)) {
        error = font->raster_.scale > 0 ? "Unable to reserve display lists for " + face
                                        : "Unable to open the font file " + choice.file;
    }
    return font;
}

bool GLFont::prepare(float scale, bool buildLists) const {
    if (file_.empty() || !(scale > 0)) return false;
    if (scale == raster_.scale && (!buildLists || raster_.firstList != 0)) return true;
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return false;
    FT_Face ftFace = nullptr;
    if (FT_New_Face(library, file_.c_str(), faceIndex_, &ftFace) != 0) {
        FT_Done_FreeType(library);
        return false;
    }
    // The height is the cell from the ascender to the descender, so a font of height 16 takes
    // 16 rows of the screen (times the scale) from the top of its tallest accent to the bottom
    // of its descenders.
    long pixels64 = std::lround(double(height()) * double(scale) * 64.0);
    FT_Size_RequestRec request{};
    request.type = FT_SIZE_REQUEST_TYPE_REAL_DIM;
    request.height = FT_Long(std::max(64L, pixels64));
    if (!FT_IS_SCALABLE(ftFace) || FT_Request_Size(ftFace, &request) != 0)
        FT_Set_Pixel_Sizes(ftFace, 0, FT_UInt(std::max(1L, (pixels64 + 32) / 64)));
    if (hasMatrix_) {
        FT_Matrix matrix{matrix_[0], matrix_[1], matrix_[2], matrix_[3]};
        FT_Set_Transform(ftFace, &matrix, nullptr);
    }
    release();
    raster_ = Raster{};
    raster_.scale = scale;
    raster_.ascent = int((ftFace->size->metrics.ascender + 63) >> 6);
    raster_.descent = int((-ftFace->size->metrics.descender + 63) >> 6);
    std::vector<Glyph> glyphs(kCharCount);
    for (int i = 0; i < kCharCount; ++i) {
        if (rasterise(ftFace, FT_ULong(kFirstChar + i), embolden_, glyphs[std::size_t(i)]))
            raster_.advances[std::size_t(i)] = glyphs[std::size_t(i)].advance;
    }
    FT_Done_Face(ftFace);
    FT_Done_FreeType(library);
    if (buildLists) return buildGlyphLists(glyphs, raster_.firstList, raster_.texture);
    return true;
}

void GLFont::release() const {
    if (raster_.firstList != 0) glDeleteLists(raster_.firstList, kCharCount);
    if (raster_.texture != 0) {
        GLuint name = raster_.texture;
        glDeleteTextures(1, &name);
    }
    raster_.firstList = raster_.texture = 0;
}

GLFont::~GLFont() {
    release();
}

int GLFont::advance(unsigned char c) const {
    if (c < kFirstChar || c >= kFirstChar + kCharCount) return 0;
    return raster_.advances[std::size_t(c - kFirstChar)];
}

int GLFont::textWidth(std::string_view text) const {
    int width = 0;
    for (char c : text) width += advance(static_cast<unsigned char>(c));
    return width;
}
