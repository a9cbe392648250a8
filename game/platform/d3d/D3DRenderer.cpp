/*
 * Draws the game's pictures, rectangles, lines and text through the software device. Both
 * constructors hand an output to start, which builds the device, its fixed state and the two
 * vertex buffers; if that fails, device_ stays null and the drawing calls do nothing. A frame runs
 * from beginFrame through the draw calls to endFrame, which presents it. Shapes are converted to
 * the device's centred space and written into the shared line or quad buffer just before being
 * drawn. Rectangles and lines drop the bound texture, so a textured quad after them needs a new
 * bindTexture.
 */
#include "game/platform/d3d/D3DRenderer.h"

#include <cstdio>
#include <utility>

#include "game/platform/Log.h"
#include "game/platform/ScreenCull.h"
#include "game/platform/TgaImage.h"
#include "game/platform/Window.h"
#include "game/platform/d3d/D3DFont.h"
#include "game/platform/d3d/D3DTexture.h"
#include "game/platform/sdl/FontRasteriser.h"
#include "game/platform/sdl/SdlWindowOutput.h"
#include "game/platform/soft/SoftDevice.h"
#include "game/platform/soft/SoftMatrix.h"
#include "game/platform/soft/SoftOutput.h"
#include "game/platform/soft/SoftTexture.h"
#include "game/platform/soft/SoftVertexBuffer.h"

namespace {

// Pi divided by 180.
constexpr double kDegreesToRadians = 0.017453292519444445;

std::uint32_t toArgb(Colour c) {
    return softArgb(colourAlpha(c), colourRed(c), colourGreen(c), colourBlue(c));
}

}  // namespace

D3DRenderer::D3DRenderer(Window* window, int width, int height, int colourDepth, Log& log)
    : Renderer(window, width, height, colourDepth, log) {
    // A null window becomes a null output, which start reports as a fatal error.
    start(window != nullptr ? std::make_unique<SdlWindowOutput>(*window) : nullptr);
    // As with the OpenGL back-end, a failed start still shows the window, so it takes the
    // keyboard and can be closed.
    if (!ready() && window != nullptr) window->show();
}

D3DRenderer::D3DRenderer(std::unique_ptr<SoftOutput> output, int width, int height, int colourDepth, Log& log)
    : Renderer(nullptr, width, height, colourDepth, log) {
    start(std::move(output));
}

// Each failure stores its message in startError_, reports it as fatal and returns before device_
// is set, which is what ready() tests.
void D3DRenderer::start(std::unique_ptr<SoftOutput> output) {
    log().write("Initializing D3D...");
    // The output stands for the display adapter: without one there is nothing to draw with.
    if (output == nullptr) {
        startError_ = "Could not create Direct3D device.";
        reportError(startError_, true);
        return;
    }
    output_ = std::move(output);
    SoftDisplayMode mode;
    // Only whether the mode can be read matters here; its values are not used further on.
    if (!output_->displayMode(mode)) {
        startError_ = "Could not get adapter display mode.";
        reportError(startError_, true);
        return;
    }
    // The back buffer has the logical size; the colour depth of the command line is not used,
    // the display's own format is.
    SoftPresentParameters parameters;
    parameters.width = width;
    parameters.height = height;
    parameters.depthBuffer = true;
    std::string error;
    // The device gets a bare pointer while output_ keeps ownership, so the output has to outlive
    // the device.
    device_ = SoftDevice::create(parameters, output_.get(), error);
    if (device_ == nullptr) {
        startError_ = "Could not create device.";
        reportError(startError_, true);
        return;
    }
    // Without culling the winding of a quad does not matter, so one with swapped corners is still
    // drawn.
    device_->setCulling(SoftCull::None);
    device_->setDepthTest(true);
    device_->setDepthCompare(SoftCompare::LessEqual);
    device_->setBlending(true);
    device_->setModulate(true);
    device_->setMagFilter(SoftFilter::Linear);
    device_->setTransform(SoftTransform::Projection,
                          SoftMatrix::orthographic(float(width), float(height), 0.0f, 1.0f));
    // View and world stay identity: convert already gives centred coordinates, and
    // drawTexturedQuad turns its vertices itself.
    device_->setTransform(SoftTransform::View, SoftMatrix::identity());
    device_->setTransform(SoftTransform::World, SoftMatrix::identity());
    lineBuffer_ = std::make_unique<SoftVertexBuffer>(2);
    quadBuffer_ = std::make_unique<SoftVertexBuffer>(4);
    // These are only starting values; the line and quad calls overwrite every vertex before they
    // draw.
    for (std::size_t i = 0; i < 2; ++i) (*lineBuffer_)[i] = SoftVertex{0, 0, 1.0f, 0xffff0000u, 0, 0};
    for (std::size_t i = 0; i < 4; ++i) (*quadBuffer_)[i] = SoftVertex{0, 0, 1.0f, 0xffffffffu, 0, 0};
}

D3DRenderer::~D3DRenderer() {
    log().write("Shutting down D3D...");
    // The device goes before the output it was created with.
    quadBuffer_.reset();
    lineBuffer_.reset();
    device_.reset();
    output_.reset();
}

// On an 800 x 600 screen (0, 0) becomes (-400, 300), (400, 300) becomes (0, 0) and (800, 600)
// becomes (400, -300).
SoftVertex D3DRenderer::convert(float x, float y, std::uint32_t argb, float u, float v) const {
    return SoftVertex{x - float(width / 2), -(y - float(height / 2)), 1.0f, argb, u, v};
}

// Takes effect at the next beginFrame, which reads the colour when it clears.
void D3DRenderer::setClearColour(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    clearColour[0] = r;
    clearColour[1] = g;
    clearColour[2] = b;
}

void D3DRenderer::beginFrame() {
    if (!ready()) return;
    device_->clear(true, true, softArgb(255, clearColour[0], clearColour[1], clearColour[2]), 1.0f);
    device_->beginScene();
}

void D3DRenderer::endFrame() {
    if (!ready()) return;
    device_->endScene();
    device_->present();
}

std::unique_ptr<Texture> D3DRenderer::loadTexture(const std::string& path) {
    auto texture = std::make_unique<D3DTexture>();
    // Any load result other than kTgaOk, or a load that leaves no picture, gives the caller null.
    if (texture->load(path) != kTgaOk || texture->picture() == nullptr) return nullptr;
    return texture;
}

void D3DRenderer::bindTexture(const Texture* texture) {
    if (!ready()) return;
    // Null, or a texture of another back-end, gives null here and so unbinds. Otherwise bound_
    // shares ownership of the picture, and the Texture object may be destroyed while its picture
    // is still bound.
    auto* d3d = dynamic_cast<const D3DTexture*>(texture);
    bound_ = d3d != nullptr ? d3d->picture() : nullptr;
    device_->setTexture(bound_.get());
}

void D3DRenderer::drawTexturedQuad(float x1, float y1, float x2, float y2, float uLeft, float vTop,
                                   float uRight, float vBottom, std::uint8_t alpha, float angle) {
    if (!ready()) return;
    // Wholly off the screen it would change no pixel.
    if (offScreen(turnedBoxOf(x1, y1, x2, y2, angle), float(width), float(height))) return;
    // Swapping only the u coordinates mirrors the picture and leaves the quad where it is.
    if (flipHorizontal) std::swap(uLeft, uRight);
    // White vertices leave the texture's colours as they are under modulation, so only alpha has
    // an effect: 128 gives 0x80ffffff.
    std::uint32_t argb = (std::uint32_t(alpha) << 24) | 0x00ffffffu;
    SoftVertexBuffer& quad = *quadBuffer_;
    // The corners go round from the top left, so the fan's two triangles, 0-1-2 and 0-2-3, cover
    // the quad without overlapping.
    quad[0] = convert(x1, y1, argb, uLeft, vTop);
    quad[1] = convert(x2, y1, argb, uRight, vTop);
    quad[2] = convert(x2, y2, argb, uRight, vBottom);
    quad[3] = convert(x1, y2, argb, uLeft, vBottom);
    if (angle != 0) {
        // Turning by 360 - angle with y up is the clockwise turn by angle the screen shows
        // with y down.
        SoftVertex centre = convert((x1 + x2) / 2, (y1 + y2) / 2, argb, 0, 0);
        // The factors apply from left to right: the quad's centre moves to the origin, the corners
        // turn about it, and the centre moves back. Without the two moves the quad would swing
        // round the middle of the screen.
        SoftMatrix turn = SoftMatrix::translation(-centre.x, -centre.y, 0) *
                          SoftMatrix::rotationZ(float((360.0 - double(angle)) * kDegreesToRadians)) *
                          SoftMatrix::translation(centre.x, centre.y, 0);
        for (std::size_t i = 0; i < 4; ++i) {
            // transform needs a w to work on; moves and a turn about z leave it at 1, so no
            // division follows.
            float w = 1;
            turn.transform(quad[i].x, quad[i].y, quad[i].z, w);
        }
    }
    device_->draw(SoftPrimitive::TriangleFan, quad, 0, 2);
}

void D3DRenderer::fillRect(float x1, float y1, float x2, float y2, Colour colour) {
    if (!ready()) return;
    // Both edges move down by the same amount, so the height is kept. This comes before the screen
    // test so that the test sees the box that is drawn.
    y1 += 0.1f;
    y2 += 0.1f;
    if (offScreen(boxOf(x1, y1, x2, y2), float(width), float(height))) {
        // As drawn, it would have left no texture set.
        bound_.reset();
        device_->setTexture(nullptr);
        return;
    }
    std::uint32_t argb = toArgb(colour);
    SoftVertexBuffer& quad = *quadBuffer_;
    quad[0] = convert(x1, y1, argb, 0, 0);
    quad[1] = convert(x2, y1, argb, 0, 0);
    quad[2] = convert(x2, y2, argb, 0, 0);
    quad[3] = convert(x1, y2, argb, 0, 0);
    // With no texture set, the rectangle shows its plain vertex colour.
    bound_.reset();
    device_->setTexture(nullptr);
    device_->draw(SoftPrimitive::TriangleFan, quad, 0, 2);
}

void D3DRenderer::drawLine(float x1, float y1, float x2, float y2, Colour start, Colour end) {
    if (!ready()) return;
    // Lines are one pixel wide here.
    if (offScreen(boxOf(x1, y1, x2, y2), float(width), float(height), 0.5f)) {
        bound_.reset();
        device_->setTexture(nullptr);
        return;
    }
    SoftVertexBuffer& line = *lineBuffer_;
    // Each end carries its own colour in its vertex.
    line[0] = convert(x1, y1, toArgb(start), 0, 0);
    line[1] = convert(x2, y2, toArgb(end), 0, 0);
    bound_.reset();
    device_->setTexture(nullptr);
    device_->draw(SoftPrimitive::LineList, line, 0, 1);
}

void D3DRenderer::drawFormatted(const Font* font, int x1, int y1, int x2, int y2, int flags, Colour colour,
                                const char* format, va_list args) {
    if (!ready() || font == nullptr || format == nullptr) return;
    // A font of another back-end, or one made without glyphs, draws nothing.
    auto* d3dFont = dynamic_cast<const D3DFont*>(font);
    if (d3dFont == nullptr || d3dFont->softFont() == nullptr) return;
    // Zero or less means empty text or a formatting error. Text longer than the buffer is cut to
    // 1023 characters and still drawn. This call uses up args, so the caller must not read them
    // again.
    if (std::vsnprintf(textBuffer_, sizeof textBuffer_, format, args) <= 0) return;
    d3dFont->softFont()->draw(*device_, textBuffer_, SoftRect{x1, y1, x2, y2}, flags, toArgb(colour));
}

void D3DRenderer::drawText(const Font* font, int x, int y, Colour colour, const char* format, ...) {
    va_list args;
    va_start(args, format);
    // The rectangle has no size and serves only as the text's position, which works because
    // kTextFlags does not clip.
    drawFormatted(font, x, y, x, y, kTextFlags, colour, format, args);
    va_end(args);
}

void D3DRenderer::drawTextInRect(const Font* font, int x1, int y1, int x2, int y2, Colour colour,
                                 const char* format, ...) {
    va_list args;
    va_start(args, format);
    drawFormatted(font, x1, y1, x2, y2, kTextInRectFlags, colour, format, args);
    va_end(args);
}

std::unique_ptr<Font> D3DRenderer::createFont(const std::string& face, int height, int flags) {
    GlyphSet glyphs;
    std::string error;
    if (!rasteriseFont(face, height, flags, glyphs, error)) {
        // Not fatal: the caller still gets a font object with the requested height, and drawing
        // with it does nothing.
        reportError(error, false);
        return std::make_unique<D3DFont>(height, nullptr);
    }
    return std::make_unique<D3DFont>(height, std::make_unique<SoftFont>(std::move(glyphs)));
}

void D3DRenderer::saveScreenshot(const std::string&) {}

void D3DRenderer::setSmoothFiltering(bool smooth) {
    // Without a device the choice is not remembered.
    if (ready()) device_->setMagFilter(smooth ? SoftFilter::Linear : SoftFilter::Point);
}

// The value is only stored; drawLine here does not read it.
void D3DRenderer::setLineSmoothing(bool smooth) {
    lineSmoothing = smooth;
}

// Stored only as well: drawLine keeps to one-pixel lines whatever the width.
void D3DRenderer::setLineWidth(float width) {
    lineWidth = width;
}
