#include "game/weapons/Weapon.h"

#include "game/weapons/WorldCamera.h"
#include "game/world/GameWorld.h"

void Weapon::draw(int facing, float x, float y, float angle, GameWorld& world) {
    float px = facing == 1 ? x - handOffset.x : x + handOffset.x;
    world.camera().drawSprite(sprite, px, y - handOffset.y, 1, 1, 255, angle);
}
