/*
 * Counts a flash's life down by frame time and draws it with an alpha of 50 per tick left.
 */
#include "game/weapons/MuzzleFlash.h"

#include "game/weapons/WorldCamera.h"
#include "game/world/GameWorld.h"

void MuzzleFlash::update(GameWorld& world) {
    life -= world.services().frameDelta();
    // Returning here keeps a negative life out of draw()'s byte cast.
    if (life < 0) {
        kill();
        return;
    }
    draw(world);
}

void MuzzleFlash::draw(GameWorld& world) const {
    world.camera().drawSprite(world.effectSprites().flash, position.x, position.y, scale, scale,
                              std::uint8_t(int(life * 50)), rotation);
}
