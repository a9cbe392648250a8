#pragma once

#include <QString>

// The game loads a picture as a texture only when its width and height are each a power of two
// from 2 to 512; its TGA reader refuses any other size, so the picture would never be drawn.
// The plug-in never includes the game's code, so the rule is restated here, and a test holds
// both to the same cases.
constexpr int GameTextureMinSide = 2;
constexpr int GameTextureMaxSide = 512;

inline bool IsGameTextureSide(int side) {
    return side >= GameTextureMinSide && side <= GameTextureMaxSide && (side & (side - 1)) == 0;
}

// Empty when the game loads a picture of this size; otherwise the message that says why not.
inline QString GameTextureRefusal(int width, int height) {
    if (IsGameTextureSide(width) && IsGameTextureSide(height)) return QString();
    return QStringLiteral(
               "The game cannot load this picture: padded to powers of two it is %1 x %2, and the "
               "game's pictures are %3 to %4 pixels wide and high")
        .arg(width)
        .arg(height)
        .arg(GameTextureMinSide)
        .arg(GameTextureMaxSide);
}
