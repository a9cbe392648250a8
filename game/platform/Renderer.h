#pragma once

#include <memory>
#include <string>

#include "game/platform/Colour.h"
#include "game/platform/Font.h"
#include "game/platform/Sprite.h"
#include "game/platform/Texture.h"

class Log;
class Window;

// Everything the game draws goes through this interface: flat 2D primitives on a logical
// screen of width x height units (800 x 600), origin top left, y downwards. Blending is
// always on (source alpha, one minus source alpha).
class Renderer {
public:
    Renderer(Window* window, int width, int height, int colourDepth, Log& log);
    virtual ~Renderer() = default;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    virtual bool isOpenGL() const = 0;
    virtual bool isDirect3D() const = 0;
    virtual void setClearColour(std::uint8_t r, std::uint8_t g, std::uint8_t b) = 0;
    virtual void beginFrame() = 0;
    virtual void endFrame() = 0;
    // Loads an image file; null when it cannot be loaded.
    virtual std::unique_ptr<Texture> loadTexture(const std::string& path) = 0;
    // Selects the texture for drawTexturedQuad; null selects none.
    virtual void bindTexture(const Texture* texture) = 0;
    // The bound texture on (x1, y1)-(x2, y2), white with the given alpha, rotated by angle
    // degrees about the rectangle's centre; mirrored left to right while flipHorizontal is set.
    virtual void drawTexturedQuad(float x1, float y1, float x2, float y2, float uLeft, float vTop,
                                  float uRight, float vBottom, std::uint8_t alpha, float angle) = 0;
    virtual void fillRect(float x1, float y1, float x2, float y2, Colour colour) = 0;
    // A line of lineWidth with the colour interpolated from start to end.
    virtual void drawLine(float x1, float y1, float x2, float y2, Colour start, Colour end) = 0;
    // Formatted text near (x, y); a null format draws nothing.
    virtual void drawText(const Font* font, int x, int y, Colour colour, const char* format, ...)
        __attribute__((format(printf, 6, 7))) = 0;
    // Formatted text centred in the rectangle on one line, not clipped; a null format draws nothing.
    virtual void drawTextInRect(const Font* font, int x1, int y1, int x2, int y2, Colour colour,
                                const char* format, ...) __attribute__((format(printf, 8, 9))) = 0;
    virtual std::unique_ptr<Font> createFont(const std::string& face, int height, int flags) = 0;
    virtual void saveScreenshot(const std::string& path) = 0;
    virtual void setSmoothFiltering(bool smooth) = 0;
    virtual void setLineSmoothing(bool smooth) = 0;
    virtual void setLineWidth(float width) = 0;
    // False for a renderer that draws no text at all, so callers may skip formatting it.
    virtual bool drawsText() const { return true; }

    // Four lines with the colour at both ends, corner to corner clockwise from (x1, y1).
    void drawFrame(float x1, float y1, float x2, float y2, Colour colour);
    // The sprite at its own size with its top-left corner at (x, y), without filtering.
    void drawSpriteAt(const Sprite& sprite, float x, float y, std::uint8_t alpha);
    // The sprite scaled about its centre (cx, cy) and rotated by angle degrees.
    void drawSpriteScaled(const Sprite& sprite, float cx, float cy, float scaleX, float scaleY,
                          std::uint8_t alpha, float angle);
    // The sprite stretched over the rectangle.
    void drawSpriteInRect(const Sprite& sprite, float x1, float y1, float x2, float y2, std::uint8_t alpha);
    void setFlipHorizontal(bool flip) { flipHorizontal = flip; }
    // Appends "FATAL ERROR: " or "ERROR: " and the message to the log.
    void reportError(const std::string& message, bool fatal);

    Log& log() const { return log_; }

    void* reserved = nullptr;
    float lineWidth = 1.0f;
    bool lineSmoothing = false;
    bool flipHorizontal = false;
    int width;
    int height;
    int colourDepth;
    Window* window;
    std::uint8_t clearColour[3] = {255, 255, 255};

private:
    Log& log_;
};
