/*
 * Measures one line of text and draws it glyph by glyph into a rectangle on a device. draw takes
 * the line's width and height from the two measuring methods, turns them into a pen position and a
 * baseline, and hands the visible part of each glyph to the device. The font itself stays
 * unchanged.
 */
#include "game/platform/soft/SoftFont.h"

#include <algorithm>

#include "game/platform/soft/SoftDevice.h"

int SoftFont::textWidth(std::string_view text) const {
    int width = 0;
    for (char c : text)
        if (const GlyphBitmap* g = glyphs_.glyph(static_cast<unsigned char>(c))) width += g->advance;
    return width;
}

int SoftFont::lineHeight(bool externalLeading) const {
    return glyphs_.ascent + glyphs_.descent + (externalLeading ? glyphs_.externalLeading : 0);
}

int SoftFont::draw(SoftDevice& device, std::string_view text, const SoftRect& rect, int flags,
                   std::uint32_t argb) const {
    int w = textWidth(text);
    int h = lineHeight((flags & kSoftTextExternalLeading) != 0);
    int x = rect.left;
    // Centring wins when both horizontal flags are set. Text wider than the rectangle starts left
    // of it: 120 in 100 gives an offset of -10.
    if (flags & kSoftTextCentre)
        x = rect.left + (rect.right - rect.left - w) / 2;
    else if (flags & kSoftTextRight)
        x = rect.right - w;
    int y = rect.top;
    if (flags & kSoftTextVCentre)
        y = rect.top + (rect.bottom - rect.top - h) / 2;
    else if (flags & kSoftTextBottom)
        y = rect.bottom - h;
    int baseline = y + glyphs_.ascent;
    bool clip = (flags & kSoftTextNoClip) == 0;
    int pen = x;
    for (char c : text) {
        const GlyphBitmap* g = glyphs_.glyph(static_cast<unsigned char>(c));
        if (g == nullptr) continue;
        if (g->width > 0 && g->rows > 0) {
            int gx = pen + g->left, gy = baseline - g->top;
            int col0 = 0, row0 = 0, col1 = g->width, row1 = g->rows;
            // Visible columns and rows, counted within the glyph: one starting 3 pixels left of
            // the rectangle gets col0 = 3.
            if (clip) {
                col0 = std::max(0, rect.left - gx);
                row0 = std::max(0, rect.top - gy);
                col1 = std::min(g->width, rect.right - gx);
                row1 = std::min(g->rows, rect.bottom - gy);
            }
            if (col0 < col1 && row0 < row1)
                device.drawCoverage(gx + col0, gy + row0, col1 - col0, row1 - row0,
                                    g->coverage.data() + std::size_t(row0) * std::size_t(g->width) + col0,
                                    g->width, argb);
        }
        // Blank or fully clipped glyphs advance too, keeping the pen in step with textWidth.
        pen += g->advance;
    }
    return h;
}
