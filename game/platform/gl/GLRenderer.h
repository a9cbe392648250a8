#pragma once

#include <cstdarg>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/platform/Renderer.h"
#include "game/platform/Window.h"
#include "game/platform/gl/GLSharedState.h"

class GLFont;

// What the OpenGL back-end did in a frame: the primitives the game asked for and the calls
// into OpenGL they took.
struct GLCallCounts {
    int primitives = 0;   // quads, rectangles and lines asked for
    int texts = 0;        // drawText and drawTextInRect with something to draw
    int glyphs = 0;       // characters of those texts with a glyph
    int offScreen = 0;    // primitives, texts and glyphs left out as wholly off the screen
    int beginEnds = 0;    // begin/end pairs (a run of primitives of the same state shares one)
    int binds = 0;        // texture binds
    int lineWidths = 0;   // line width changes
    int matrixLoads = 0;  // model-view matrix changes
    int filterSets = 0;   // texture filter changes
    int smoothings = 0;   // line smoothing switched on or off
    int blendings = 0;    // blending switched on or off
    int flushes = 0;      // what was drawn so far handed to the driver within the frame
};

// The OpenGL back-end: immediate-mode OpenGL 1.1 on a compatibility context of the game's
// window. The logical screen is letterboxed into the window with its aspect kept.
//
// One call draws one primitive, in the order the game makes them, but the back-end sets only
// the state that changes: the model-view matrix is loaded only when it changes (the identity,
// or the small offset of lines), a texture is bound when the next draw needs it and not
// when it is already bound, line widths, line smoothing and filters are set only when they
// differ (smoothing when the next line is drawn, since it acts on nothing else), and what
// lies wholly outside the logical screen is left out (see ScreenCull.h). Consecutive
// primitives of the same state share one begin/end: quads and rectangles as triangles (the
// two of each one's fan), lines as lines, glyphs as quads, each vertex with its primitive's
// colour. The begin/end stays open until a primitive of other state comes, or a call that
// may not come between a begin and its end (a state change, a texture load or delete, a
// read-back, the frame's end). Opaque primitives without a texture are drawn without blending,
// which gives the same pixels without reading the ones under them. Every so often within a frame
// what was drawn so far is flushed to the driver, so one that rasterises on threads of its own
// starts on it while the game goes on drawing. The pictures are the same as when every
// primitive set all of its state itself.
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
    // The counts of the last frame ended, and of the frame being drawn.
    const GLCallCounts& lastFrameCounts() const { return lastCounts_; }
    const GLCallCounts& frameCounts() const { return counts_; }

private:
    // The display mode, the context and the 2D state; false with startError_ set on failure.
    bool start();
    void writeScreenshot(const std::string& path) const;
    // Device pixels per logical unit, vertically.
    float pixelScale() const;
    // The font as a GLFont rasterised for the current scale; null when it cannot draw.
    const GLFont* preparedFont(const Font* font);
    // Draws already formatted text with its baseline starting at the pen, given in device
    // pixels from the viewport's top-left corner.
    void drawGlyphs(const GLFont& font, float penX, float penY, Colour colour, const char* text);
    // Formats into the shared text buffer (cut to fit); false when there is no text.
    bool formatText(const char* format, va_list args) __attribute__((format(printf, 2, 0)));
    // The model-view matrices of the frame: the identity, and the offset lines are drawn with.
    enum class ModelView { Identity, LineOffset };
    void useModelView(ModelView matrix);
    // Binds the texture in GL unless it is bound already.
    void useTexture(std::uint32_t name);
    // The state after the context changed the binding behind the back-end's back.
    void forgetBinding() { boundKnown_ = false; }
    // Sets the line width in pixels, line smoothing and blending unless GL has them already.
    void useLineWidth(float pixels);
    void useLineSmoothing(bool smooth);
    void useBlending(bool blend);
    using Batch = GLSharedState::Run;
    // Begins a run of the kind unless one is open already; the state is set before.
    void openBatch(Batch kind);
    // Ends the open run, before any call that may not come between a begin and its end.
    void closeBatch() const { state_->close(); }
    // Counts primitives and glyphs drawn, flushing once enough have come since the last flush.
    void drawn(int items);
    // True (and counted) when the box lies wholly outside the logical screen.
    bool skipOffScreen(float left, float top, float right, float bottom, float margin);

    void* context_ = nullptr;  // the SDL GL context
    std::string startError_;
    // Between beginFrame and endFrame. Outside a frame the back buffer holds nothing defined,
    // so a screenshot asked for then is taken at the end of the next frame.
    bool inFrame_ = false;
    std::string pendingScreenshot_;
    Viewport viewport_;
    // The shared buffer formatted text is built in; longer texts are cut at its end.
    char textBuffer_[1024] = {};
    // The texture the game bound (the one the next textured quad draws with), the one bound in
    // GL now, and whether that one is known.
    std::uint32_t selected_ = 0;
    std::uint32_t bound_ = 0;
    bool boundKnown_ = false;
    ModelView modelView_ = ModelView::Identity;
    // The open run and the filters, shared with the textures and fonts (reading pixels back
    // ends the open run too, so a const call may end it).
    std::shared_ptr<GLSharedState> state_ = std::make_shared<GLSharedState>();
    // The line width GL has; negative until set.
    float glLineWidth_ = -1;
    // Whether GL smooths lines (it starts without) and blends (set up to at the start).
    bool glLineSmoothing_ = false;
    bool glBlending_ = true;
    // Primitives and glyphs drawn since the last flush.
    int sinceFlush_ = 0;
    GLCallCounts counts_;
    GLCallCounts lastCounts_;
};
