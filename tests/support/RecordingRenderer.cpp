/*
 * Turns each drawing call into a Call entry appended to one list, so the list order is the drawing
 * order. Binding a texture and the inherited flip and line width settings act as state: their
 * values are copied into the entry when a quad or line is drawn, so later changes don't alter
 * earlier entries. Fields that a call doesn't set keep their defaults.
 */
#include "tests/support/RecordingRenderer.h"

#include <cstdarg>

#include "game/platform/Format.h"

std::vector<RecordingRenderer::Call> RecordingRenderer::callsOf(Op op) const {
    std::vector<Call> out;
    for (const Call& c : calls)
        if (c.op == op) out.push_back(c);
    return out;
}

void RecordingRenderer::setClearColour(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    // The base class still gets the colour, so its own handling continues beside the recording.
    NullRenderer::setClearColour(r, g, b);
    calls.push_back({.op = Op::ClearColour, .colour = makeColour(r, g, b)});
}

void RecordingRenderer::beginFrame() {
    calls.push_back({.op = Op::BeginFrame});
}

void RecordingRenderer::endFrame() {
    calls.push_back({.op = Op::EndFrame});
}

void RecordingRenderer::bindTexture(const Texture* texture) {
    // Remembered for later quads; clear() empties only the list, so a quad drawn after it still
    // reports this texture.
    bound = texture;
    calls.push_back({.op = Op::Bind, .texture = texture});
}

void RecordingRenderer::drawTexturedQuad(float x1, float y1, float x2, float y2, float uLeft, float vTop,
                                         float uRight, float vBottom, std::uint8_t alpha, float angle) {
    // The recorded coordinates are already mirrored: 0 and 1 are stored as 1 and 0 with flip set,
    // so a test must not swap them again.
    if (flipHorizontal) std::swap(uLeft, uRight);
    calls.push_back({.op = Op::Quad,
                     .v = {x1, y1, x2, y2, uLeft, vTop, uRight, vBottom},
                     .alpha = alpha,
                     .angle = angle,
                     .flip = flipHorizontal,
                     .texture = bound});
}

void RecordingRenderer::fillRect(float x1, float y1, float x2, float y2, Colour colour) {
    calls.push_back({.op = Op::Fill, .v = {x1, y1, x2, y2}, .colour = colour});
}

void RecordingRenderer::drawLine(float x1, float y1, float x2, float y2, Colour start, Colour end) {
    calls.push_back(
        {.op = Op::Line, .v = {x1, y1, x2, y2}, .colour = start, .colourEnd = end, .lineWidth = lineWidth});
}

void RecordingRenderer::drawText(const Font* font, int x, int y, Colour colour, const char* format, ...) {
    // A null format records nothing at all, not even an empty text entry.
    if (format == nullptr) return;
    va_list args;
    va_start(args, format);
    // Formatted at once because the argument list is valid only during this call.
    std::string text = formatV(format, args);
    va_end(args);
    calls.push_back(
        {.op = Op::Text, .v = {float(x), float(y)}, .colour = colour, .font = font, .text = text});
}

void RecordingRenderer::drawTextInRect(const Font* font, int x1, int y1, int x2, int y2, Colour colour,
                                       const char* format, ...) {
    if (format == nullptr) return;
    va_list args;
    va_start(args, format);
    std::string text = formatV(format, args);
    va_end(args);
    calls.push_back({.op = Op::TextInRect,
                     .v = {float(x1), float(y1), float(x2), float(y2)},
                     .colour = colour,
                     .font = font,
                     .text = text});
}

void RecordingRenderer::saveScreenshot(const std::string& path) {
    calls.push_back({.op = Op::Screenshot, .text = path});
}
