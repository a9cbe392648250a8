#pragma once

#include <cstdarg>
#include <cstdint>
#include <string>
#include <vector>

#include "game/platform/Renderer.h"
#include "game/platform/Window.h"

class GLFont;

// The OpenGL back-end: immediate-mode OpenGL 1.1 on a compatibility context of the game's
// window. The logical screen is letterboxed into the window with its aspect kept.
class GLRenderer final : public Renderer {
public:
    // Enters the display mode, creates the context, sets up the 2D state and shows the
    // window. When any step fails the error is reported as fatal and the renderer draws nothing.
    GLRenderer(Window* window, int width, int height, int colourDepth, Log& log);
    ~GLRenderer() override;

    bool isOpenGL() const override { return true; }
    bool isDirect3D() const override { return false; }
    void setClearColour(std::uint8_t r, std::uint8_t g, std::uint8_t b) override;
    void beginFrame() override;
    void endFrame() override;
    std::unique_ptr<Texture> loadTexture(const std::string& path) override;
    void bindTexture(const Texture* texture) override;
    void drawTexturedQuad(float x1, float y1, float x2, float y2, float uLeft, float vTop, float uRight,
                          float vBottom, std::uint8_t alpha, float angle) override;
    void fillRect(float x1, float y1, float x2, float y2, Colour colour) override;
    void drawLine(float x1, float y1, float x2, float y2, Colour start, Colour end) override;
    void drawText(const Font* font, int x, int y, Colour colour, const char* format, ...) override
        __attribute__((format(printf, 6, 7)));
    void drawTextInRect(const Font* font, int x1, int y1, int x2, int y2, Colour colour, const char* format,
                        ...) override __attribute__((format(printf, 8, 9)));
    std::unique_ptr<Font> createFont(const std::string& face, int height, int flags) override;
    void saveScreenshot(const std::string& path) override;
    void setSmoothFiltering(bool smooth) override;
    void setLineSmoothing(bool smooth) override;
    void setLineWidth(float width) override;

    // True once the display mode and the context are set up.
    bool ready() const { return context_ != nullptr; }
    // Why the renderer could not start (the fatal error's message); empty when it did.
    const std::string& startError() const { return startError_; }
    // Reads back a rectangle of the drawable area in pixels (x, y from the bottom left) as RGB
    // bytes, rows bottom first; empty when the renderer is not ready.
    std::vector<std::uint8_t> readPixels(int x, int y, int w, int h) const;
    // The viewport of the frame being drawn read back and resampled (nearest pixel) to
    // outWidth x outHeight; RGB bytes, rows bottom first; empty when the renderer is not ready.
    std::vector<std::uint8_t> readViewport(int outWidth, int outHeight) const;

private:
    // The display mode, the context and the 2D state; false with startError_ set on failure.
    bool start();
    void writeScreenshot(const std::string& path) const;
    // Device pixels per logical unit, vertically.
    float pixelScale() const;
    // The font as a GLFont rasterised for the current scale; null when it cannot draw.
    const GLFont* preparedFont(const Font* font) const;
    // Draws already formatted text with its baseline starting at the pen, given in device
    // pixels from the viewport's top-left corner.
    void drawGlyphs(const GLFont& font, float penX, float penY, Colour colour, const char* text);
    // Formats into the shared text buffer (cut to fit); false when there is no text.
    bool formatText(const char* format, va_list args) __attribute__((format(printf, 2, 0)));

    void* context_ = nullptr;  // the SDL GL context
    std::string startError_;
    // Between beginFrame and endFrame. Outside a frame the back buffer holds nothing defined,
    // so a screenshot asked for then is taken at the end of the next frame.
    bool inFrame_ = false;
    std::string pendingScreenshot_;
    Viewport viewport_;
    // The shared buffer formatted text is built in; longer texts are cut at its end.
    char textBuffer_[1024] = {};
};
