/*
 * Lowers the alpha of both line ends at each update and redraws the beam until both are used up.
 */
#include "game/weapons/SapperBeam.h"

#include <algorithm>

#include "game/weapons/WorldCamera.h"
#include "game/world/GameWorld.h"

void SapperBeam::update(GameWorld& world) {
    const float dt = world.services().frameDelta();
    // Stopping at 0 makes the equality test below work. From alpha 100 with fade 15 and one tick a
    // frame, six updates draw 85 down to 10 and the seventh removes the beam.
    startAlpha = std::max(0.0f, startAlpha - dt * fade);
    endAlpha = std::max(0.0f, endAlpha - dt * fade);
    if (startAlpha == 0 && endAlpha == 0) {
        kill();
        return;
    }
    draw(world);
}

void SapperBeam::draw(GameWorld& world) const {
    auto withAlpha = [this](float alpha) {
        return makeColour(colourRed(colour), colourGreen(colour), colourBlue(colour),
                          std::uint8_t(int(alpha)));
    };
    Colour a = withAlpha(startAlpha);
    Colour b = withAlpha(endAlpha);
    world.camera().drawLine(start.x, start.y, end.x, end.y, a, b);
}
