#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "game/platform/Colour.h"
#include "game/platform/Font.h"
#include "game/platform/Geometry.h"
#include "game/platform/Renderer.h"
#include "game/platform/ScreenCull.h"
#include "game/platform/Sprite.h"

// Draws in map coordinates: converts map points to the logical screen by subtracting the
// origin (the map point at the screen's top-left corner) and hands the call to the renderer.
// Sprites, rectangles, frames and lines wholly off the screen (the rule of ScreenCull.h) are
// not handed on; the camera selects no texture in their place, as they would have left it.
// Sprites drawn at their own size (drawSpriteAt) always go on, since they set the texture's
// filtering for good.
class WorldCamera {
public:
    // The sprite of a sprite table index; null draws nothing.
    using SpriteById = std::function<const Sprite*(int id)>;

    // Room for one formatted text; longer texts are cut at the end.
    static constexpr std::size_t kTextBufferSize = 1024;

    WorldCamera(Renderer& renderer, SpriteById sprites);
    virtual ~WorldCamera() = default;
    WorldCamera(const WorldCamera&) = delete;
    WorldCamera& operator=(const WorldCamera&) = delete;

    void setOrigin(float x, float y);
    float originX() const { return originX_; }
    float originY() const { return originY_; }
    Renderer& renderer() const { return renderer_; }

    // Map to screen, in place.
    void toScreen(float& x, float& y) const;
    void toScreen(Vec2& point) const { toScreen(point.x, point.y); }
    void toScreen(float& x1, float& y1, float& x2, float& y2) const;
    // Screen to map, in place.
    void toWorld(float& x, float& y) const;
    void toWorld(Vec2& point) const { toWorld(point.x, point.y); }
    void toWorld(float& x1, float& y1, float& x2, float& y2) const;

    // The sprite scaled about its centre (x, y) and rotated by angle degrees.
    void drawSprite(int spriteId, float x, float y, float scaleX, float scaleY, std::uint8_t alpha,
                    float angle);
    // The sprite at its own size with its top-left corner at (x, y).
    void drawSpriteAt(int spriteId, float x, float y, std::uint8_t alpha);
    void drawSpriteInRect(int spriteId, float x1, float y1, float x2, float y2, std::uint8_t alpha);
    void fillRect(float x1, float y1, float x2, float y2, Colour colour);
    void drawFrame(float x1, float y1, float x2, float y2, Colour colour);
    void drawLine(float x1, float y1, float x2, float y2, Colour start, Colour end);

    // Formatted text at (x, y); a null format draws nothing. Text from files or players must be
    // passed as a "%s" argument, never as the format. Text is not formatted at all for a
    // renderer that draws none, nor drawn at a point that is not a number or lies millions of
    // units off the screen.
    virtual void drawTextAt(const Font* font, int x, int y, Colour colour, const char* format, ...)
        __attribute__((format(printf, 6, 7)));
    // Formatted text centred in the rectangle; a null format draws nothing.
    virtual void drawTextInRect(const Font* font, float x1, float y1, float x2, float y2, Colour colour,
                                const char* format, ...) __attribute__((format(printf, 8, 9)));

private:
    bool offScreen(const ScreenBox& box, float margin = 0) const;
    void leaveOut();

    Renderer& renderer_;
    SpriteById sprites_;
    float originX_ = 0;
    float originY_ = 0;
    char textBuffer_[kTextBufferSize] = {};
    char rectTextBuffer_[kTextBufferSize] = {};
};
