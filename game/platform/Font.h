#pragma once

// A font made by a renderer's createFont; it knows its height in pixels.
class Font {
public:
    explicit Font(int height) : height_(height) {}
    virtual ~Font() = default;
    int height() const { return height_; }

private:
    int height_;
};

// Flags of createFont.
constexpr int kFontBold = 1;
constexpr int kFontItalic = 2;
