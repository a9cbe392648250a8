#pragma once

// Directions of movement; a soldier's facing uses left and right.
constexpr int kMoveNone = 0;
constexpr int kMoveLeft = 1;
constexpr int kMoveRight = 2;
