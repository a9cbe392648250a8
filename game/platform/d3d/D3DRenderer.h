#pragma once

#include <cstdarg>
#include <cstdint>
#include <memory>
#include <string>

#include "game/platform/Renderer.h"
#include "game/platform/soft/SoftVertex.h"

class SoftDevice;
class SoftOutput;
class SoftTexture;
class SoftVertexBuffer;

// The second back-end, on the software device: a back buffer of width x height presented to
// the window (letterboxed into its real size) or to memory. Logical (x, y) becomes
// (x - width / 2, -(y - height / 2)), a y-up space centred on the screen that an orthographic
// projection maps back onto the back buffer; every vertex is at z = 1 with the depth buffer
// cleared to 1 and compared less-or-equal, so everything drawn passes.
class D3DRenderer final : public Renderer {
public:
    // Draws into the window. A null window or a display that cannot be read or used is
    // reported as fatal and leaves a renderer that draws nothing; its window still shows.
    D3DRenderer(Window* window, int width, int height, int colourDepth, Log& log);
    // Draws into the given output (memory for runs without a window).
    D3DRenderer(std::unique_ptr<SoftOutput> output, int width, int height, int colourDepth, Log& log);
    ~D3DRenderer() override;

    bool isOpenGL() const override { return false; }
    bool isDirect3D() const override { return true; }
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
    // This back-end takes no screenshots.
    void saveScreenshot(const std::string& path) override;
    void setSmoothFiltering(bool smooth) override;
    void setLineSmoothing(bool smooth) override;
    void setLineWidth(float width) override;

    // True once the device is made.
    bool ready() const { return device_ != nullptr; }
    // The fatal error's message when the device could not be made; empty when it was.
    const std::string& startError() const { return startError_; }
    // The device, to read its back buffer; null when not ready.
    const SoftDevice* device() const { return device_.get(); }

    // Text flags of drawText (single line, no clipping, external leading) and of
    // drawTextInRect (the same, centred both ways).
    static constexpr int kTextFlags = 0x320;
    static constexpr int kTextInRectFlags = 0x325;

private:
    void start(std::unique_ptr<SoftOutput> output);
    // A logical point in the device's y-up space.
    SoftVertex convert(float x, float y, std::uint32_t argb, float u, float v) const;
    bool formatText(const char* format, va_list args) __attribute__((format(printf, 2, 0)));

    std::unique_ptr<SoftOutput> output_;
    std::unique_ptr<SoftDevice> device_;
    std::unique_ptr<SoftVertexBuffer> lineBuffer_;
    std::unique_ptr<SoftVertexBuffer> quadBuffer_;
    // Keeps the bound picture alive while it is bound.
    std::shared_ptr<const SoftTexture> bound_;
    std::string startError_;
    char textBuffer_[1024] = {};
};
