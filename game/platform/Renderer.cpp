/*
 * Builds sprite and frame drawing out of the back-end's own lines, quads and texture binding. A
 * sprite's size comes from its pixel rectangle and its picture from its texture coordinates. The
 * sprite methods bind the texture, draw one quad and bind null again, so no sprite's texture stays
 * selected for later drawing.
 */
#include "game/platform/Renderer.h"

#include "game/platform/Log.h"

Renderer::Renderer(Window* window, int width, int height, int colourDepth, Log& log)
    : width(width), height(height), colourDepth(colourDepth), window(window), log_(log) {}

void Renderer::drawFrame(float x1, float y1, float x2, float y2, Colour colour) {
    drawLine(x1, y1, x2, y1, colour, colour);
    drawLine(x2, y1, x2, y2, colour, colour);
    drawLine(x2, y2, x1, y2, colour, colour);
    drawLine(x1, y2, x1, y1, colour, colour);
}

void Renderer::drawSpriteAt(const Sprite& sprite, float x, float y, std::uint8_t alpha) {
    setSmoothFiltering(false);
    bindTexture(sprite.texture);
    drawTexturedQuad(x, y, x + float(sprite.px2 - sprite.px1), y + float(sprite.py2 - sprite.py1),
                     sprite.uLeft, sprite.vTop, sprite.uRight, sprite.vBottom, alpha, 0.0f);
    // Filtering is switched on here whatever it was before, so a caller that wants it off must set
    // it again after this call.
    setSmoothFiltering(true);
    bindTexture(nullptr);
}

void Renderer::drawSpriteScaled(const Sprite& sprite, float cx, float cy, float scaleX, float scaleY,
                                std::uint8_t alpha, float angle) {
    bindTexture(sprite.texture);
    // Half sizes keep the centre fixed: a sprite 40 wide at scaleX 1.5 gives hw = 30 and spans cx
    // - 30 to cx + 30.
    float hw = float(sprite.px2 - sprite.px1) * scaleX / 2;
    float hh = float(sprite.py2 - sprite.py1) * scaleY / 2;
    drawTexturedQuad(cx - hw, cy - hh, cx + hw, cy + hh, sprite.uLeft, sprite.vTop, sprite.uRight,
                     sprite.vBottom, alpha, angle);
    bindTexture(nullptr);
}

void Renderer::drawSpriteInRect(const Sprite& sprite, float x1, float y1, float x2, float y2,
                                std::uint8_t alpha) {
    bindTexture(sprite.texture);
    drawTexturedQuad(x1, y1, x2, y2, sprite.uLeft, sprite.vTop, sprite.uRight, sprite.vBottom, alpha, 0.0f);
    bindTexture(nullptr);
}

void Renderer::reportError(const std::string& message, bool fatal) {
    // The flag changes only the prefix; a fatal error still returns to the caller.
    log_.printf("%s%s", fatal ? "FATAL ERROR: " : "ERROR: ", message.c_str());
}
