#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "game/platform/GlyphSet.h"

class SoftDevice;

// Flags of SoftFont::draw, placing a line of text in its rectangle.
constexpr int kSoftTextCentre = 0x1;   // horizontally centred (else from the left)
constexpr int kSoftTextRight = 0x2;    // against the right side
constexpr int kSoftTextVCentre = 0x4;  // vertically centred (single line only; else from the top)
constexpr int kSoftTextBottom = 0x8;   // against the bottom (single line only)
constexpr int kSoftTextSingleLine = 0x20;
constexpr int kSoftTextNoClip = 0x100;           // may spill over the rectangle
constexpr int kSoftTextExternalLeading = 0x200;  // the line's height includes the font's leading

// A rectangle in pixels, right and bottom exclusive.
struct SoftRect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// A font object of the device: glyph bitmaps made once, drawn as coverage blended in a colour.
// Text is one line; bytes outside 32..127 draw nothing and take no room.
class SoftFont final {
public:
    explicit SoftFont(GlyphSet glyphs) : glyphs_(std::move(glyphs)) {}

    // The sum of the advances of the text's characters.
    int textWidth(std::string_view text) const;
    // The height of a line: ascent and descent, and the external leading when asked.
    int lineHeight(bool externalLeading) const;
    // Draws the text placed in the rectangle by the flags, clipped to it unless kSoftTextNoClip
    // is given; returns the height of the text drawn.
    int draw(SoftDevice& device, std::string_view text, const SoftRect& rect, int flags,
             std::uint32_t argb) const;
    const GlyphSet& glyphs() const { return glyphs_; }

private:
    GlyphSet glyphs_;
};
