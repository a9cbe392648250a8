#pragma once

#include "game/platform/Renderer.h"

// A picture held only as its size, for renderers that draw nothing.
class SizeOnlyTexture final : public BottomUpTexture {};

// The renderer of headless runs: it draws nothing, but loads textures from TGA files under
// the same rules as the OpenGL back-end, so sprites get the same sizes and coordinates.
class NullRenderer : public Renderer {
public:
    explicit NullRenderer(Log& log, int width = 800, int height = 600);

    bool isOpenGL() const override { return false; }
    bool isDirect3D() const override { return false; }
    void setClearColour(std::uint8_t r, std::uint8_t g, std::uint8_t b) override;
    void beginFrame() override {}
    void endFrame() override {}
    std::unique_ptr<Texture> loadTexture(const std::string& path) override;
    void bindTexture(const Texture*) override {}
    void drawTexturedQuad(float, float, float, float, float, float, float, float, std::uint8_t,
                          float) override {}
    void fillRect(float, float, float, float, Colour) override {}
    void drawLine(float, float, float, float, Colour, Colour) override {}
    void drawText(const Font*, int, int, Colour, const char*, ...) override {}
    void drawTextInRect(const Font*, int, int, int, int, Colour, const char*, ...) override {}
    std::unique_ptr<Font> createFont(const std::string& face, int height, int flags) override;
    void saveScreenshot(const std::string&) override {}
    void setSmoothFiltering(bool) override {}
    void setLineSmoothing(bool smooth) override { lineSmoothing = smooth; }
    void setLineWidth(float width) override { lineWidth = width; }
    bool drawsText() const override { return false; }
};
