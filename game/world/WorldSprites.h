#pragma once

// Sprite ids the soldiers and the world draw with, looked up once.
struct WorldSprites {
    int jetpack = 0;
    int head = 0;
    int helmet = 0;
    int cursor = 0;
    int crosshair = 0;
    int respawn = 0;
};
