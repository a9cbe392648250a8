#pragma once

#include <cstdint>
#include <vector>

// What the X server of $DISPLAY shows on its screen, read from its root window: RGB bytes, rows
// top first; empty when the server cannot be reached.
std::vector<std::uint8_t> readXScreen(int width, int height);
