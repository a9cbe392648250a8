#pragma once

#include <memory>

#include "game/platform/Font.h"
#include "game/platform/soft/SoftFont.h"

// A font of the software device's back-end: its height and the device's font object, which is
// null when no glyphs could be made (the font then draws nothing).
class D3DFont final : public Font {
public:
    D3DFont(int height, std::unique_ptr<SoftFont> font) : Font(height), font_(std::move(font)) {}

    const SoftFont* softFont() const { return font_.get(); }
    bool canDraw() const override { return font_ != nullptr; }

private:
    std::unique_ptr<SoftFont> font_;
};
