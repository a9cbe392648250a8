#pragma once

#include <array>
#include <cstdint>
#include <vector>

// One rasterised character: an 8-bit coverage bitmap, rows top first, placed relative to the
// pen on the baseline (left columns to the right of it, top rows above it).
struct GlyphBitmap {
    int width = 0;
    int rows = 0;
    int left = 0;
    int top = 0;
    int advance = 0;
    std::vector<std::uint8_t> coverage;
};

// The characters 32 to 127 of a font at one size, with its vertical metrics in pixels.
struct GlyphSet {
    static constexpr int kFirstChar = 32;
    static constexpr int kCharCount = 96;

    int ascent = 0;
    int descent = 0;
    // Space the font asks for between lines, beyond its ascent and descent.
    int externalLeading = 0;
    std::array<GlyphBitmap, kCharCount> glyphs;

    // The glyph of a byte, or null outside 32..127.
    const GlyphBitmap* glyph(unsigned char c) const {
        if (c < kFirstChar || c >= kFirstChar + kCharCount) return nullptr;
        return &glyphs[std::size_t(c - kFirstChar)];
    }
};
