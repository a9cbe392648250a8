#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "game/platform/Font.h"
#include "game/platform/GlyphSet.h"
#include "game/platform/gl/GLSharedState.h"
#include "game/platform/sdl/FontRasteriser.h"

// A font of the OpenGL back-end: the characters 32 to 127 rasterised into one alpha texture,
// with the quad of each character's glyph around the pen and its advance. A text is drawn as
// one batch of these quads, the pen moving on by each advance. The quads are in device pixels,
// so the font is rasterised for the number of device pixels a logical unit covers, and again
// when that scale changes.
class GLFont final : public Font {
public:
    static constexpr int kFirstChar = GlyphSet::kFirstChar;
    static constexpr int kCharCount = GlyphSet::kCharCount;

    // Finds the face through fontconfig (bold for kFontBold, italic for kFontItalic) and
    // rasterises it at a cell height of height pixels (scale 1), going on to fontconfig's next
    // font when the match does not open. The texture is made only given the renderer's context
    // state (a renderer without a GL context measures but draws nothing), and deleted through
    // it. On failure the font measures and draws nothing and error says why.
    static std::unique_ptr<GLFont> create(const std::string& face, int height, int flags,
                                          std::shared_ptr<GLSharedState> context, std::string& error);
    ~GLFont() override;
    bool canDraw() const override;
    GLFont(const GLFont&) = delete;
    GLFont& operator=(const GLFont&) = delete;

    // Rasterises the glyphs again for scale device pixels per logical unit unless they already
    // are; the drawing state is a cache, so this is allowed on a const font. False when the
    // font has nothing to draw with.
    bool prepare(float scale, bool upload) const;
    // The scale the glyphs are rasterised for.
    float scale() const { return raster_.scale; }

    // Where a character's glyph lies: its quad in device pixels from the pen (y downwards, the
    // baseline at the pen) and its corners in the font's texture.
    struct GlyphQuad {
        float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        float u1 = 0, v1 = 0, u2 = 0, v2 = 0;
        bool ink = false;  // false for a glyph without pixels (the space)
    };
    // The texture the quads draw from, or 0 when the font has none.
    std::uint32_t texture() const { return raster_.texture; }
    // The quad of a character; one without ink outside 32..127.
    const GlyphQuad& quad(unsigned char c) const;
    // The advance in device pixels of a character at the current scale; 0 outside 32..127.
    int advance(unsigned char c) const;
    // The sum of the advances of the text's characters, in device pixels.
    int textWidth(std::string_view text) const;
    // Device pixels above and below the baseline at the current scale.
    int ascent() const { return raster_.ascent; }
    int descent() const { return raster_.descent; }
    // The font file that opened, of those fontconfig offered.
    const std::string& file() const { return face_.file; }

private:
    explicit GLFont(int height) : Font(height) {}

    struct Raster {
        float scale = 0;
        std::uint32_t texture = 0;
        std::array<int, kCharCount> advances{};
        std::array<GlyphQuad, kCharCount> quads{};
        int ascent = 0;
        int descent = 0;
    };
    void release() const;

    FontFace face_;
    std::shared_ptr<GLSharedState> context_;
    mutable Raster raster_;
};
