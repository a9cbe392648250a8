#include "game/platform/gl/GLRenderer.h"

#include <GL/gl.h>
#include <SDL.h>
#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <utility>

#include "common/FileReplace.h"
#include "game/platform/Log.h"
#include "game/platform/ScreenCull.h"
#include "game/platform/TgaImage.h"
#include "game/platform/gl/GLFont.h"
#include "game/platform/gl/GLTexture.h"

namespace {

constexpr double kDegreesToRadians = 0.017453292519444445;
constexpr int kScreenshotWidth = 800;
constexpr int kScreenshotHeight = 600;
// A quad's corners, clockwise from the top left, as the two triangles of their fan.
constexpr int kQuadTriangles[6] = {0, 1, 2, 0, 2, 3};
// Primitives and glyphs drawn between flushes within a frame: often enough that a rasteriser
// thread has work from early in the frame, seldom enough that the flushes cost little.
constexpr int kFlushEvery = 128;

void colour4(Colour c) {
    glColor4ub(colourRed(c), colourGreen(c), colourBlue(c), colourAlpha(c));
}

}  // namespace

GLRenderer::GLRenderer(Window* window, int width, int height, int colourDepth, Log& log)
    : Renderer(window, width, height, colourDepth, log) {
    clearColour[0] = clearColour[1] = clearColour[2] = 100;
    log.write("Initializing OpenGL...");
    if (!start()) {
        reportError(startError_, true);
        // The game goes on drawing nothing, but its window still shows, so it takes the
        // keyboard and can be closed.
        if (window != nullptr) window->show();
    }
}

bool GLRenderer::start() {
    // Mesa's software rasteriser allocates and frees a large buffer for every draw. With the C
    // library's default trim threshold each free at the top of the heap hands the pages back
    // and the next draw faults them in again (thousands of page faults a frame, most of the
    // time of a crowded frame); keeping up to 64 MiB of freed heap makes those draws cheap.
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    if (window == nullptr || !window->enterDisplayMode()) {
        startError_ = "Unable to set display mode.";
        return false;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window->sdlWindow());
    if (context == nullptr) {
        startError_ = std::string("Unable to create the OpenGL rendering context: ") + SDL_GetError();
        return false;
    }
    if (SDL_GL_MakeCurrent(window->sdlWindow(), context) != 0) {
        startError_ = std::string("Unable to make the OpenGL rendering context current: ") + SDL_GetError();
        SDL_GL_DeleteContext(context);
        return false;
    }
    context_ = context;
    int red = 0, green = 0, blue = 0, depth = 0;
    SDL_GL_GetAttribute(SDL_GL_RED_SIZE, &red);
    SDL_GL_GetAttribute(SDL_GL_GREEN_SIZE, &green);
    SDL_GL_GetAttribute(SDL_GL_BLUE_SIZE, &blue);
    SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depth);
    log().printf(
        "OpenGL colour: red %d, green %d, blue %d bits, depth buffer %d bits (%d-bit colour asked for)", red,
        green, blue, depth, colourDepth);

    glClearColor(clearColour[0] / 255.0f, clearColour[1] / 255.0f, clearColour[2] / 255.0f, 0.0f);
    viewport_ = window->viewport();
    glViewport(viewport_.x, viewport_.y, viewport_.width, viewport_.height);
    glShadeModel(GL_SMOOTH);
    glDisable(GL_DEPTH_TEST);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, width, height, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    bound_ = selected_ = 0;
    boundKnown_ = true;
    setSmoothFiltering(true);
    window->show();
    return true;
}

GLRenderer::~GLRenderer() {
    log().write("Shutting down OpenGL...");
    if (context_ == nullptr) return;
    closeBatch();
    // Textures and fonts that outlive the context have nothing left to delete.
    state_->contextGone();
    SDL_GL_MakeCurrent(window->sdlWindow(), nullptr);
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    window->leaveDisplayMode();
}

void GLRenderer::setClearColour(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    clearColour[0] = r;
    clearColour[1] = g;
    clearColour[2] = b;
    if (!ready()) return;
    closeBatch();
    glClearColor(r / 255.0f, g / 255.0f, b / 255.0f, 0.0f);
}

void GLRenderer::beginFrame() {
    if (!ready()) return;
    closeBatch();
    // The whole drawable area first, black, for the bars; then the logical screen, in the
    // clear colour. The scissor stays on so nothing drawn spills into the bars.
    window->updateDrawableSize();
    int w = 0, h = 0;
    window->drawableSize(w, h);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, w, h);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    viewport_ = window->viewport();
    glViewport(viewport_.x, viewport_.y, viewport_.width, viewport_.height);
    glScissor(viewport_.x, viewport_.y, viewport_.width, viewport_.height);
    glEnable(GL_SCISSOR_TEST);
    glClearColor(clearColour[0] / 255.0f, clearColour[1] / 255.0f, clearColour[2] / 255.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    modelView_ = ModelView::Identity;
    sinceFlush_ = 0;
    counts_ = GLCallCounts{};
    inFrame_ = true;
}

void GLRenderer::endFrame() {
    if (!ready()) return;
    closeBatch();
    if (!pendingScreenshot_.empty()) {
        writeScreenshot(pendingScreenshot_);
        pendingScreenshot_.clear();
    }
    SDL_GL_SwapWindow(window->sdlWindow());
    lastCounts_ = counts_;
    inFrame_ = false;
}

std::unique_ptr<Texture> GLRenderer::loadTexture(const std::string& path) {
    auto texture = std::make_unique<GLTexture>();
    closeBatch();
    if (texture->load(path, ready() ? state_ : nullptr) != kTgaOk) return nullptr;
    // Loading binds the new texture, and what is bound is what the next quad draws with.
    if (ready()) selected_ = bound_ = texture->glName;
    return texture;
}

void GLRenderer::bindTexture(const Texture* texture) {
    if (!ready()) return;
    auto* gl = dynamic_cast<const GLTexture*>(texture);
    // Bound in GL when a draw needs it.
    selected_ = gl != nullptr ? gl->glName : 0;
}

void GLRenderer::useTexture(std::uint32_t name) {
    if (boundKnown_ && bound_ == name) return;
    closeBatch();
    glBindTexture(GL_TEXTURE_2D, name);
    bound_ = name;
    boundKnown_ = true;
    ++counts_.binds;
}

void GLRenderer::useModelView(ModelView matrix) {
    if (modelView_ == matrix) return;
    closeBatch();
    glLoadIdentity();
    // Whole coordinates lie on the borders between pixels, where a thin line may fall on
    // either side (or off the screen at x = 0). Moved 3/8 of a pixel, each end lies inside
    // its pixel's diamond, so a line takes its first pixel and lines drawn end to end meet.
    // The move is the matrix's, not the vertices': the colours along a line come out of the
    // transformed ends, to the last bit.
    if (matrix == ModelView::LineOffset && viewport_.width > 0 && viewport_.height > 0)
        glTranslatef(0.375f * float(width) / float(viewport_.width),
                     0.375f * float(height) / float(viewport_.height), 0);
    modelView_ = matrix;
    ++counts_.matrixLoads;
}

void GLRenderer::useLineWidth(float pixels) {
    if (pixels == glLineWidth_) return;
    closeBatch();
    glLineWidth(pixels);
    glLineWidth_ = pixels;
    ++counts_.lineWidths;
}

void GLRenderer::useBlending(bool blend) {
    if (blend == glBlending_) return;
    closeBatch();
    if (blend)
        glEnable(GL_BLEND);
    else
        glDisable(GL_BLEND);
    glBlending_ = blend;
    ++counts_.blendings;
}

void GLRenderer::openBatch(Batch kind) {
    if (state_->open(kind)) ++counts_.beginEnds;
}

void GLRenderer::drawn(int items) {
    sinceFlush_ += items;
    if (sinceFlush_ < kFlushEvery) return;
    closeBatch();
    glFlush();
    sinceFlush_ = 0;
    ++counts_.flushes;
}

bool GLRenderer::skipOffScreen(float left, float top, float right, float bottom, float margin) {
    if (!offScreen(ScreenBox{left, top, right, bottom}, float(width), float(height), margin)) return false;
    ++counts_.offScreen;
    return true;
}

void GLRenderer::drawTexturedQuad(float x1, float y1, float x2, float y2, float uLeft, float vTop,
                                  float uRight, float vBottom, std::uint8_t alpha, float angle) {
    if (!ready()) return;
    ++counts_.primitives;
    if (flipHorizontal) std::swap(uLeft, uRight);
    float cx = (x1 + x2) / 2;
    float cy = (y1 + y2) / 2;
    double theta = double(angle) * kDegreesToRadians;
    float c = float(std::cos(theta));
    float s = float(std::sin(theta));
    const float corners[4][4] = {
        {x1, y1, uLeft, vTop}, {x2, y1, uRight, vTop}, {x2, y2, uRight, vBottom}, {x1, y2, uLeft, vBottom}};
    float turned[4][2];
    for (int i = 0; i < 4; ++i) {
        float dx = corners[i][0] - cx;
        float dy = corners[i][1] - cy;
        turned[i][0] = cx + dx * c - dy * s;
        turned[i][1] = cy + dx * s + dy * c;
    }
    if (skipOffScreen(std::min({turned[0][0], turned[1][0], turned[2][0], turned[3][0]}),
                      std::min({turned[0][1], turned[1][1], turned[2][1], turned[3][1]}),
                      std::max({turned[0][0], turned[1][0], turned[2][0], turned[3][0]}),
                      std::max({turned[0][1], turned[1][1], turned[2][1], turned[3][1]}), 0))
        return;
    useTexture(selected_);
    useModelView(ModelView::Identity);
    // Without a texture the quad is white in its alpha.
    useBlending(selected_ != 0 || alpha != 255);
    openBatch(Batch::Triangles);
    glColor4ub(255, 255, 255, alpha);
    for (int i : kQuadTriangles) {
        glTexCoord2f(corners[i][2], corners[i][3]);
        glVertex2f(turned[i][0], turned[i][1]);
    }
    drawn(1);
}

void GLRenderer::fillRect(float x1, float y1, float x2, float y2, Colour colour) {
    if (!ready()) return;
    ++counts_.primitives;
    // A rectangle is drawn with no texture, and leaves none selected.
    selected_ = 0;
    if (skipOffScreen(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2), 0)) return;
    useTexture(0);
    useModelView(ModelView::Identity);
    useBlending(colourAlpha(colour) != 255);
    openBatch(Batch::Triangles);
    colour4(colour);
    const float corners[4][2] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
    for (int i : kQuadTriangles) glVertex2f(corners[i][0], corners[i][1]);
    drawn(1);
}

void GLRenderer::drawLine(float x1, float y1, float x2, float y2, Colour start, Colour end) {
    if (!ready()) return;
    ++counts_.primitives;
    // A line is drawn with no texture, and leaves none selected.
    selected_ = 0;
    if (skipOffScreen(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2), lineWidth / 2))
        return;
    // Widths are in logical units like everything else: a line one unit wide covers as many
    // pixels as a unit does, and never less than one.
    useLineWidth(std::max(1.0f, std::round(lineWidth * pixelScale())));
    useLineSmoothing(lineSmoothing);
    useTexture(0);
    useModelView(ModelView::LineOffset);
    // Smoothed lines take their edges' coverage as alpha; the ends' colours may differ.
    useBlending(true);
    openBatch(Batch::Lines);
    colour4(start);
    glVertex2f(x1, y1);
    colour4(end);
    glVertex2f(x2, y2);
    drawn(1);
}

float GLRenderer::pixelScale() const {
    if (height <= 0 || viewport_.height <= 0) return 1.0f;
    return float(viewport_.height) / float(height);
}

const GLFont* GLRenderer::preparedFont(const Font* font) {
    auto* glFont = dynamic_cast<const GLFont*>(font);
    if (glFont == nullptr) return nullptr;
    // Rasterising anew deletes the old texture, which unbinds it when it is bound, and makes
    // a new one, which may not come between a begin and its end.
    const float scale = pixelScale();
    if (glFont->scale() != scale || glFont->texture() == 0) closeBatch();
    std::uint32_t before = glFont->texture();
    bool prepared = glFont->prepare(scale, true);
    if (glFont->texture() != before) forgetBinding();
    if (!prepared || glFont->texture() == 0) return nullptr;
    return glFont;
}

void GLRenderer::drawGlyphs(const GLFont& font, float penX, float penY, Colour colour, const char* text) {
    if (viewport_.width <= 0 || viewport_.height <= 0) return;
    // The quads are in device pixels from a pen on a whole pixel, so each texel of a glyph
    // lands on one pixel of the screen; they are given in logical units, one batch a text.
    float sx = float(viewport_.width) / float(width);
    float sy = float(viewport_.height) / float(height);
    float originX = std::round(penX), originY = std::round(penY);
    struct Corner {
        float x, y, u, v;
    };
    Corner quads[sizeof textBuffer_][4];
    std::size_t count = 0, glyphs = 0;
    int pen = 0;
    // Only characters 32 to 127 have glyphs; any other byte draws nothing.
    for (const char* p = text; *p != '\0' && glyphs < sizeof textBuffer_; ++p) {
        auto c = static_cast<unsigned char>(*p);
        if (c < GLFont::kFirstChar || c >= GLFont::kFirstChar + GLFont::kCharCount) continue;
        ++glyphs;
        const GLFont::GlyphQuad& q = font.quad(c);
        float x1 = (originX + float(pen) + q.x1) / sx, x2 = (originX + float(pen) + q.x2) / sx;
        float y1 = (originY + q.y1) / sy, y2 = (originY + q.y2) / sy;
        pen += font.advance(c);
        if (!q.ink) continue;
        if (skipOffScreen(x1, y1, x2, y2, 0)) continue;
        Corner* corner = quads[count++];
        corner[0] = {x1, y1, q.u1, q.v1};
        corner[1] = {x2, y1, q.u2, q.v1};
        corner[2] = {x2, y2, q.u2, q.v2};
        corner[3] = {x1, y2, q.u1, q.v2};
    }
    if (glyphs == 0) return;
    ++counts_.texts;
    counts_.glyphs += int(glyphs);
    if (count == 0) return;
    // The game's texture stays selected: filtering and textured quads act on it.
    useTexture(font.texture());
    useModelView(ModelView::Identity);
    useBlending(true);
    openBatch(Batch::Quads);
    colour4(colour);
    for (std::size_t i = 0; i < count; ++i)
        for (const Corner& corner : quads[i]) {
            glTexCoord2f(corner.u, corner.v);
            glVertex2f(corner.x, corner.y);
        }
    drawn(int(count));
}

bool GLRenderer::formatText(const char* format, va_list args) {
    return std::vsnprintf(textBuffer_, sizeof textBuffer_, format, args) > 0;
}

void GLRenderer::drawText(const Font* font, int x, int y, Colour colour, const char* format, ...) {
    if (!ready() || font == nullptr || format == nullptr) return;
    va_list args;
    va_start(args, format);
    bool hasText = formatText(format, args);
    va_end(args);
    if (!hasText) return;
    const GLFont* glFont = preparedFont(font);
    if (glFont == nullptr) return;
    float sx = float(viewport_.width) / float(width);
    float sy = pixelScale();
    drawGlyphs(*glFont, float(x) * sx, float(y + font->height() / 2) * sy, colour, textBuffer_);
}

void GLRenderer::drawTextInRect(const Font* font, int x1, int y1, int x2, int y2, Colour colour,
                                const char* format, ...) {
    if (!ready() || font == nullptr || format == nullptr) return;
    va_list args;
    va_start(args, format);
    bool hasText = formatText(format, args);
    va_end(args);
    if (!hasText) return;
    const GLFont* glFont = preparedFont(font);
    if (glFont == nullptr) return;
    // The text is measured in the pixels it is drawn with and centred on the rectangle's
    // middle in pixels, so it stays centred at any scale. The text's height is the font's
    // cell height, so the baseline lands on the rectangle's middle row (callers move OpenGL
    // text down a little to centre the ink).
    float sx = float(viewport_.width) / float(width);
    float sy = pixelScale();
    int w = glFont->textWidth(textBuffer_);
    int h = font->height();
    float middle = std::round(float(x1 + (x2 - x1) / 2) * sx);
    int y = y1 + (y2 - y1) / 2 + font->height() / 2 - h / 2;
    drawGlyphs(*glFont, middle - float(w / 2), float(y) * sy, colour, textBuffer_);
}

std::unique_ptr<Font> GLRenderer::createFont(const std::string& face, int height, int flags) {
    std::string error;
    closeBatch();
    std::unique_ptr<GLFont> font = GLFont::create(face, height, flags, ready() ? state_ : nullptr, error);
    if (!error.empty()) reportError(error, false);
    return font;
}

std::vector<std::uint8_t> GLRenderer::readPixels(int x, int y, int w, int h) const {
    std::vector<std::uint8_t> pixels;
    if (!ready() || w <= 0 || h <= 0) return pixels;
    closeBatch();
    pixels.resize(std::size_t(w) * std::size_t(h) * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, w, h, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

std::vector<std::uint8_t> GLRenderer::readViewport(int outWidth, int outHeight) const {
    Viewport v = viewport_;
    std::vector<std::uint8_t> source = readPixels(v.x, v.y, v.width, v.height);
    if (source.empty() || outWidth <= 0 || outHeight <= 0) return {};
    if (v.width == outWidth && v.height == outHeight) return source;
    std::vector<std::uint8_t> out(std::size_t(outWidth) * std::size_t(outHeight) * 3);
    for (int oy = 0; oy < outHeight; ++oy) {
        // The source pixel under the centre of each output pixel.
        int sy = int((long long)(2 * oy + 1) * v.height / (2LL * outHeight));
        for (int ox = 0; ox < outWidth; ++ox) {
            int sx = int((long long)(2 * ox + 1) * v.width / (2LL * outWidth));
            const std::uint8_t* src = &source[(std::size_t(sy) * std::size_t(v.width) + std::size_t(sx)) * 3];
            std::uint8_t* dst = &out[(std::size_t(oy) * std::size_t(outWidth) + std::size_t(ox)) * 3];
            dst[0] = src[0];
            dst[1] = src[1];
            dst[2] = src[2];
        }
    }
    return out;
}

void GLRenderer::saveScreenshot(const std::string& path) {
    if (!ready()) return;
    // The game asks from a key handled before it draws, when the back buffer's contents are
    // undefined after the swap; the frame about to be drawn is the picture on show then.
    if (!inFrame_) {
        pendingScreenshot_ = path;
        return;
    }
    writeScreenshot(path);
}

void GLRenderer::writeScreenshot(const std::string& path) const {
    TgaImage shot;
    shot.width = kScreenshotWidth;
    shot.height = kScreenshotHeight;
    shot.bitsPerPixel = 24;
    shot.pixels = readViewport(kScreenshotWidth, kScreenshotHeight);
    if (shot.pixels.empty()) return;
    const std::vector<std::uint8_t> bytes = encodeTga(shot);
    std::string reason;
    if (!replaceFileContents(path, bytes.data(), bytes.size(), &reason))
        log().printf("Unable to save the screenshot \"%s\": %s", path.c_str(), reason.c_str());
}

void GLRenderer::setSmoothFiltering(bool) {
    // Both filters of the selected texture go to nearest whatever is asked: sprites keep their
    // hard texel edges. Once a texture's are nearest they stay so; with none selected there is
    // no picture to filter.
    if (!ready() || selected_ == 0 || state_->nearest(selected_)) return;
    useTexture(selected_);
    closeBatch();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    state_->setNearest(selected_);
    ++counts_.filterSets;
}

void GLRenderer::setLineSmoothing(bool smooth) {
    // Smoothing acts on lines alone: GL takes it when the next line is drawn.
    lineSmoothing = smooth;
}

void GLRenderer::useLineSmoothing(bool smooth) {
    if (smooth == glLineSmoothing_) return;
    closeBatch();
    if (smooth)
        glEnable(GL_LINE_SMOOTH);
    else
        glDisable(GL_LINE_SMOOTH);
    glLineSmoothing_ = smooth;
    ++counts_.smoothings;
}

void GLRenderer::setLineWidth(float width) {
    lineWidth = width;
}
