#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Result codes of reading a TGA file for a texture.
enum TgaResult : int {
    kTgaOk = 0,
    kTgaCannotOpen = 13,  // the file does not open
    kTgaWrongType = 14,   // colour-mapped, grey or no picture at all
    kTgaBadSize = 15,     // width or height not a power of two from 2 to 512
    kTgaBadDepth = 16,    // neither 24 nor 32 bits per pixel
    kTgaShortRead = 17,   // fewer pixel bytes than the header promises
    kTgaBadPackets = 18,  // a run-length packet runs past the picture's last pixel
};

// A true-colour picture as a texture takes it: rows bottom first whatever the file's origin,
// bytes reordered to RGB or RGBA.
struct TgaImage {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    std::vector<std::uint8_t> pixels;
};

// A texture's TGA is true colour (image type 2), or true colour run-length coded (type 10);
// its width and height are powers of two from 2 to 512 and it has 24 or 32 bits a pixel. Bit 5
// of the image descriptor set puts the first stored row at the top of the picture.
constexpr int kTgaTrueColour = 2;
constexpr int kTgaTrueColourRle = 10;
constexpr int kTgaTopLeftBit = 0x20;

// Reads a TGA held in memory under the texture rules; returns kTgaOk or a failure code.
int decodeTga(const std::uint8_t* data, std::size_t size, TgaImage& image);
// Reads a TGA file under the texture rules; returns kTgaOk or a failure code.
int readTgaFile(const std::string& path, TgaImage& image);

// Encodes an uncompressed true-colour TGA of the image (24 or 32 bits per pixel, rows bottom
// first as held): the 18-byte header (no identification field, origin bottom left, eight alpha
// bits in the descriptor for 32 bits) and the pixels as BGR or BGRA.
std::vector<std::uint8_t> encodeTga(const TgaImage& image);
// Writes encodeTga's bytes in one piece; false when the file cannot be created or written.
bool writeTgaFile(const std::string& path, const TgaImage& image);
