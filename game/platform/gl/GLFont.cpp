#include "game/platform/gl/GLFont.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "game/platform/GlyphSet.h"

namespace {

// Where each glyph lies in the font's texture: rows of glyphs left to right with a pixel of
// space around each, in the narrowest power-of-two square-ish sheet that holds them all.
struct Sheet {
    int width = 0;
    int height = 0;
    std::vector<int> x, y;
};

Sheet packGlyphs(const GlyphSet::Glyphs& glyphs) {
    Sheet sheet;
    for (int width = 64;; width *= 2) {
        sheet.x.assign(glyphs.size(), 0);
        sheet.y.assign(glyphs.size(), 0);
        int penX = 1, penY = 1, rowHeight = 0;
        bool fits = true;
        for (std::size_t i = 0; i < glyphs.size(); ++i) {
            const GlyphBitmap& g = glyphs[i];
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

// Uploads the glyphs into one alpha texture and notes each glyph's quad in device pixels
// around the pen (y downwards, the baseline at the pen) with its texture corners. The colour is
// the vertex colour of the quads.
template <std::size_t N>
bool uploadGlyphs(const GlyphSet::Glyphs& glyphs, std::uint32_t& texture,
                  std::array<GLFont::GlyphQuad, N>& quads) {
    Sheet sheet = packGlyphs(glyphs);
    std::vector<std::uint8_t> pixels(std::size_t(sheet.width) * std::size_t(sheet.height), 0);
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const GlyphBitmap& g = glyphs[i];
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
    for (std::size_t i = 0; i < glyphs.size() && i < N; ++i) {
        const GlyphBitmap& g = glyphs[i];
        GLFont::GlyphQuad& q = quads[i];
        q = GLFont::GlyphQuad{};
        if (g.width <= 0 || g.rows <= 0) continue;
        q.x1 = float(g.left);
        q.y1 = float(-g.top);
        q.x2 = q.x1 + float(g.width);
        q.y2 = q.y1 + float(g.rows);
        q.u1 = float(sheet.x[i]) * du;
        q.v1 = float(sheet.y[i]) * dv;
        q.u2 = q.u1 + float(g.width) * du;
        q.v2 = q.v1 + float(g.rows) * dv;
        q.ink = true;
    }
    texture = name;
    return true;
}

}  // namespace

std::unique_ptr<GLFont> GLFont::create(const std::string& face, int height, int flags,
                                       std::shared_ptr<GLSharedState> context, std::string& error) {
    std::unique_ptr<GLFont> font(new GLFont(height));
    const bool upload = context != nullptr;
    font->context_ = std::move(context);
    if (height <= 0) {
        error = "Font height must be positive: " + face;
        return font;
    }
    const std::vector<FontFace> faces = findFontFaces(face, height, flags);
    if (faces.empty()) {
        error = "No font found for " + face;
        return font;
    }
    // The best match first; when its file does not open, the next one fontconfig offers.
    for (const FontFace& found : faces) {
        font->face_ = found;
        if (font->prepare(1.0f, upload)) return font;
        if (font->raster_.scale > 0) {
            error = "Unable to make the glyph texture for " + face;
            return font;
        }
    }
    font->face_ = FontFace{};
    error = "Unable to open any of the " + std::to_string(faces.size()) + " font files for " + face;
    return font;
}

bool GLFont::prepare(float scale, bool upload) const {
    if (face_.file.empty() || !(scale > 0)) return false;
    if (scale == raster_.scale && (!upload || raster_.texture != 0)) return true;
    // The height is the cell from the ascender to the descender, so a font of height 16 takes
    // 16 rows of the screen (times the scale) from the top of its tallest accent to the bottom
    // of its descenders.
    GlyphSet glyphs;
    FaceMetrics64 metrics;
    if (rasteriseFace(face_, std::lround(double(height()) * double(scale) * 64.0), glyphs, metrics) !=
        FaceRasterResult::Done)
        return false;
    release();
    raster_ = Raster{};
    raster_.scale = scale;
    raster_.ascent = int((metrics.ascender + 63) >> 6);
    raster_.descent = int((-metrics.descender + 63) >> 6);
    for (int i = 0; i < kCharCount; ++i)
        raster_.advances[std::size_t(i)] = glyphs.glyphs[std::size_t(i)].advance;
    if (upload) return uploadGlyphs(glyphs.glyphs, raster_.texture, raster_.quads);
    return true;
}

void GLFont::release() const {
    if (raster_.texture != 0 && context_ != nullptr) context_->deleteTexture(raster_.texture);
    raster_.texture = 0;
}

bool GLFont::canDraw() const {
    return !face_.file.empty();
}

GLFont::~GLFont() {
    release();
}

int GLFont::advance(unsigned char c) const {
    if (c < kFirstChar || c >= kFirstChar + kCharCount) return 0;
    return raster_.advances[std::size_t(c - kFirstChar)];
}

const GLFont::GlyphQuad& GLFont::quad(unsigned char c) const {
    static constexpr GlyphQuad kNone{};
    if (c < kFirstChar || c >= kFirstChar + kCharCount) return kNone;
    return raster_.quads[std::size_t(c - kFirstChar)];
}

int GLFont::textWidth(std::string_view text) const {
    int width = 0;
    for (char c : text) width += advance(static_cast<unsigned char>(c));
    return width;
}
