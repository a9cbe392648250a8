#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "game/platform/Font.h"

// A font of the OpenGL back-end: the characters 32 to 127 rasterised once into 96 display
// lists, each drawing its glyph at the raster position and moving it on by the glyph's advance.
class GLFont final : public Font {
public:
    static constexpr int kFirstChar = 32;
    static constexpr int kCharCount = 96;

    // Finds the face through fontconfig (bold for kFontBold, italic for kFontItalic) and
    // rasterises it at a cell height of height pixels. The display lists are built only when
    // buildLists is set (a renderer without a GL context measures but draws nothing). On
    // failure the font measures and draws nothing and error says why.
    static std::unique_ptr<GLFont> create(const std::string& face, int height, int flags, bool buildLists,
                                          std::string& error);
    ~GLFont() override;
    GLFont(const GLFont&) = delete;
    GLFont& operator=(const GLFont&) = delete;

    // The display list of character 32, or 0 when the font has no lists.
    std::uint32_t firstList() const { return firstList_; }
    // The advance in pixels of a character; 0 outside 32..127.
    int advance(unsigned char c) const;
    // The sum of the advances of the text's characters.
    int textWidth(std::string_view text) const;
    // Pixels above and below the baseline.
    int ascent() const { return ascent_; }
    int descent() const { return descent_; }
    // The font file fontconfig chose.
    const std::string& file() const { return file_; }

private:
    explicit GLFont(int height) : Font(height) {}

    std::uint32_t firstList_ = 0;
    std::array<int, kCharCount> advances_{};
    int ascent_ = 0;
    int descent_ = 0;
    std::string file_;
};
