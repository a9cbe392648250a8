#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Result codes of reading a TGA file for a texture.
enum TgaResult : int {
    kTgaOk = 0,
    kTgaCannotOpen = 13,  // the file does not open
    kTgaWrongType = 14,   // no picture, or a kind not read (or a colour map type that does not fit it)
    kTgaBadSize = 15,     // width or height not a power of two from 2 to 512
    kTgaBadDepth = 16,    // bits per pixel or of a colour map entry the picture's kind has not
    kTgaShortRead = 17,   // fewer pixel or colour map bytes than the header promises
    kTgaBadPackets = 18,  // a run-length packet runs past the picture's last pixel
    kTgaBadIndex = 19,    // a colour index outside the colour map
};

// A picture as a texture takes it: rows bottom first whatever the file's origin, bytes
// reordered to RGB or RGBA. Colour-mapped and grey files give the same layout: RGBA for
// 32-bit map entries and grey with alpha, RGB otherwise.
struct TgaImage {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    std::vector<std::uint8_t> pixels;
};

// A texture's TGA is true colour (image type 2) with 24 or 32 bits a pixel, colour-mapped
// (type 1) with 8-bit indices into a map of 15-, 16-, 24- or 32-bit entries, or grey (type 3)
// with 8 bits a pixel or 16 (grey, then alpha); each of them may be run-length coded (types 10,
// 9 and 11). The colour map type (byte 1) is 1 for the colour-mapped kinds and 0 for the
// others. Width and height are powers of two from 2 to 512. Bit 5 of the image descriptor set
// puts the first stored row at the top of the picture.
constexpr int kTgaColourMapped = 1;
constexpr int kTgaTrueColour = 2;
constexpr int kTgaGrey = 3;
constexpr int kTgaColourMappedRle = 9;
constexpr int kTgaTrueColourRle = 10;
constexpr int kTgaGreyRle = 11;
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
