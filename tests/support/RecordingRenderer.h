#pragma once

#include <string>
#include <vector>

#include "game/platform/NullRenderer.h"

// A renderer that records every drawing call it receives, so tests assert drawing order and
// coordinates without pixels. Textures load as the headless renderer loads them.
class RecordingRenderer final : public NullRenderer {
public:
    enum class Op { BeginFrame, EndFrame, Bind, Quad, Fill, Line, Text, TextInRect, Screenshot, ClearColour };

    struct Call {
        Op op;
        // Quad: x1 y1 x2 y2 uLeft vTop uRight vBottom; Fill and Line: x1 y1 x2 y2; Text: x y;
        // TextInRect: x1 y1 x2 y2.
        float v[8] = {};
        Colour colour = 0;     // Fill, Line (start), Text, TextInRect
        Colour colourEnd = 0;  // Line
        std::uint8_t alpha = 0;
        float angle = 0;
        float lineWidth = 0;
        bool flip = false;
        const Texture* texture = nullptr;  // Bind, Quad (the bound texture)
        const Font* font = nullptr;
        std::string text;  // Text, TextInRect (formatted), Screenshot (path)
    };

    explicit RecordingRenderer(Log& log) : NullRenderer(log) {}

    std::vector<Call> calls;
    const Texture* bound = nullptr;
    // Whether it answers isOpenGL as the OpenGL back-end does, for layouts that depend on it.
    bool openGL = false;
    // What drawsText answers: a recording renderer stands in for one that draws text unless
    // a test says otherwise.
    bool textDrawn = true;

    // The recorded calls of one kind, in order.
    std::vector<Call> callsOf(Op op) const;
    void clear() { calls.clear(); }

    bool isOpenGL() const override { return openGL; }
    void setClearColour(std::uint8_t r, std::uint8_t g, std::uint8_t b) override;
    void beginFrame() override;
    void endFrame() override;
    void bindTexture(const Texture* texture) override;
    void drawTexturedQuad(float x1, float y1, float x2, float y2, float uLeft, float vTop, float uRight,
                          float vBottom, std::uint8_t alpha, float angle) override;
    void fillRect(float x1, float y1, float x2, float y2, Colour colour) override;
    void drawLine(float x1, float y1, float x2, float y2, Colour start, Colour end) override;
    void drawText(const Font* font, int x, int y, Colour colour, const char* format, ...) override
        __attribute__((format(printf, 6, 7)));
    void drawTextInRect(const Font* font, int x1, int y1, int x2, int y2, Colour colour, const char* format,
                        ...) override __attribute__((format(printf, 8, 9)));
    void saveScreenshot(const std::string& path) override;
    bool drawsText() const override { return textDrawn; }
};
