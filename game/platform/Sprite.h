#pragma once

class Texture;

// A named rectangle of one of the game's images, as the graphics table defines it.
struct Sprite {
    const Texture* texture = nullptr;
    // Texture coordinates of the rectangle.
    float uLeft = 0, vTop = 0, uRight = 0, vBottom = 0;
    // The rectangle in texels: left, top, right, bottom; right and bottom lie after the last texel.
    int px1 = 0, py1 = 0, px2 = 0, py2 = 0;
};
