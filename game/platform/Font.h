#pragma once

// A font made by a renderer's createFont; it knows its height in pixels.
class Font {
public:
    explicit Font(int height) : height_(height) {}
    virtual ~Font() = default;
    int height() const { return height_; }
    // False when no font file could be opened for it: the font then draws no text at all.
    virtual bool canDraw() const { return true; }

private:
    int height_;
};

// Flags of createFont.
constexpr int kFontBold = 1;
constexpr int kFontItalic = 2;
