/*
 * Moves each shape by a stored origin, culls it against the renderer's current size and passes on
 * what remains. Sprites are looked up before that, so an unknown id ends the call with the
 * renderer untouched, while a culled shape still resets the texture through leaveOut. Text takes
 * another path: its position is checked first, then it is formatted into a member buffer and
 * handed on as plain data. The origin is read at each call, so setOrigin has to come before the
 * drawing it should affect.
 */
#include "game/weapons/WorldCamera.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "game/platform/ScreenCull.h"

namespace {

// Text is placed at whole screen units. A point this far from the screen shows nothing of
// any text of the game, and a point that is not a number (a soldier flung to infinity) has no
// place at all: such text is not drawn, and its coordinates never become integers.
constexpr float kFarthestText = 1.0e6f;

// The limit is inclusive and fits easily in an int. Converting a float outside the int range is
// undefined behaviour, so this test has to come before the casts in the text methods.
bool placeable(float v) {
    return std::isfinite(v) && std::fabs(v) <= kFarthestText;
}

}  // namespace

// The renderer is held by reference and must outlive the camera.
WorldCamera::WorldCamera(Renderer& renderer, SpriteById sprites)
    : renderer_(renderer), sprites_(std::move(sprites)) {}

void WorldCamera::setOrigin(float x, float y) {
    originX_ = x;
    originY_ = y;
}

// With the origin at (100, 50), the map point (130, 70) becomes (30, 20).
void WorldCamera::toScreen(float& x, float& y) const {
    x -= originX_;
    y -= originY_;
}

void WorldCamera::toScreen(float& x1, float& y1, float& x2, float& y2) const {
    toScreen(x1, y1);
    toScreen(x2, y2);
}

void WorldCamera::toWorld(float& x, float& y) const {
    x += originX_;
    y += originY_;
}

void WorldCamera::toWorld(float& x1, float& y1, float& x2, float& y2) const {
    toWorld(x1, y1);
    toWorld(x2, y2);
}

bool WorldCamera::offScreen(const ScreenBox& box, float margin) const {
    // The leading :: is needed because the member of the same name hides the free function. The
    // size is read anew each time, so a resized screen counts from the next draw.
    return ::offScreen(box, float(renderer_.width), float(renderer_.height), margin);
}

void WorldCamera::leaveOut() {
    // What the primitive would have left behind: no texture selected.
    renderer_.bindTexture(nullptr);
}

void WorldCamera::drawSprite(int spriteId, float x, float y, float scaleX, float scaleY, std::uint8_t alpha,
                             float angle) {
    // Calling an empty std::function throws, so an unset lookup is treated like an unknown sprite.
    const Sprite* sprite = sprites_ ? sprites_(spriteId) : nullptr;
    if (sprite == nullptr) return;
    toScreen(x, y);
    // Half the drawn size, since (x, y) is the centre: pixels 10 to 42 at scale 1.5 give 32 * 1.5
    // / 2 = 24.
    const float hw = float(sprite->px2 - sprite->px1) * scaleX / 2;
    const float hh = float(sprite->py2 - sprite->py1) * scaleY / 2;
    if (offScreen(turnedBoxOf(x - hw, y - hh, x + hw, y + hh, angle))) return leaveOut();
    renderer_.drawSpriteScaled(*sprite, x, y, scaleX, scaleY, alpha, angle);
}

void WorldCamera::drawSpriteAt(int spriteId, float x, float y, std::uint8_t alpha) {
    const Sprite* sprite = sprites_ ? sprites_(spriteId) : nullptr;
    if (sprite == nullptr) return;
    toScreen(x, y);
    renderer_.drawSpriteAt(*sprite, x, y, alpha);
}

void WorldCamera::drawSpriteInRect(int spriteId, float x1, float y1, float x2, float y2, std::uint8_t alpha) {
    const Sprite* sprite = sprites_ ? sprites_(spriteId) : nullptr;
    if (sprite == nullptr) return;
    toScreen(x1, y1, x2, y2);
    if (offScreen(boxOf(x1, y1, x2, y2))) return leaveOut();
    renderer_.drawSpriteInRect(*sprite, x1, y1, x2, y2, alpha);
}

void WorldCamera::fillRect(float x1, float y1, float x2, float y2, Colour colour) {
    toScreen(x1, y1, x2, y2);
    if (offScreen(boxOf(x1, y1, x2, y2))) return leaveOut();
    renderer_.fillRect(x1, y1, x2, y2, colour);
}

void WorldCamera::drawFrame(float x1, float y1, float x2, float y2, Colour colour) {
    toScreen(x1, y1, x2, y2);
    // The stroke reaches half its width beyond the box. At width 4, an edge at x = -1 still covers
    // the screen up to x = 1, so it must not be culled.
    if (offScreen(boxOf(x1, y1, x2, y2), renderer_.lineWidth / 2)) return leaveOut();
    renderer_.drawFrame(x1, y1, x2, y2, colour);
}

void WorldCamera::drawLine(float x1, float y1, float x2, float y2, Colour start, Colour end) {
    toScreen(x1, y1, x2, y2);
    if (offScreen(boxOf(x1, y1, x2, y2), renderer_.lineWidth / 2)) return leaveOut();
    renderer_.drawLine(x1, y1, x2, y2, start, end);
}

void WorldCamera::drawTextAt(const Font* font, int x, int y, Colour colour, const char* format, ...) {
    // These early returns stand before va_start, so none of them leaves an argument list open.
    if (format == nullptr || !renderer_.drawsText()) return;
    float sx = float(x), sy = float(y);
    toScreen(sx, sy);
    if (!placeable(sx) || !placeable(sy)) return;
    va_list args;
    va_start(args, format);
    // vsnprintf always terminates and cuts what does not fit.
    std::vsnprintf(textBuffer_, sizeof textBuffer_, format, args);
    va_end(args);
    // Passing the result through "%s" keeps a percent sign in the finished text from being read as
    // a format again. The casts drop the fraction: 10.7 becomes 10.
    renderer_.drawText(font, int(sx), int(sy), colour, "%s", textBuffer_);
}

void WorldCamera::drawTextInRect(const Font* font, float x1, float y1, float x2, float y2, Colour colour,
                                 const char* format, ...) {
    if (format == nullptr || !renderer_.drawsText()) return;
    toScreen(x1, y1, x2, y2);
    // All four edges are checked because each one becomes an integer below.
    if (!placeable(x1) || !placeable(y1) || !placeable(x2) || !placeable(y2)) return;
    va_list args;
    va_start(args, format);
    std::vsnprintf(rectTextBuffer_, sizeof rectTextBuffer_, format, args);
    va_end(args);
    renderer_.drawTextInRect(font, int(x1), int(y1), int(x2), int(y2), colour, "%s", rectTextBuffer_);
}
