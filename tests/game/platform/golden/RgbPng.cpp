/*
 * Writes and reads 8-bit RGB pictures as PNG files, with zlib doing the compression and the
 * checksums. Writing filters the rows into one buffer, packs it and wraps it in three chunks.
 * Reading walks the chunks, collects the packed data, unpacks it to the exact size the header
 * calls for and undoes each row's filter. The byte helpers index without checks of their own, so
 * the reader compares lengths with the file's size before it calls them.
 */
#include "tests/game/platform/golden/RgbPng.h"

#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Bounds the memory a header can ask for to (4096 * 3 + 1) * 4096 bytes, about 50 MB, before
// anything is unpacked.
constexpr int kLargestSide = 4096;

void put32(std::string& out, std::uint32_t v) {
    out.push_back(char(v >> 24));
    out.push_back(char(v >> 16));
    out.push_back(char(v >> 8));
    out.push_back(char(v));
}

// The caller makes sure that four bytes can be read from at. The casts to uint8_t keep a negative
// char from spreading its sign over the higher bytes.
std::uint32_t get32(const std::string& in, std::size_t at) {
    return std::uint32_t(std::uint8_t(in[at])) << 24 | std::uint32_t(std::uint8_t(in[at + 1])) << 16 |
           std::uint32_t(std::uint8_t(in[at + 2])) << 8 | std::uint32_t(std::uint8_t(in[at + 3]));
}

void putChunk(std::string& out, const char* kind, const std::string& data) {
    put32(out, std::uint32_t(data.size()));
    std::string body = std::string(kind, 4) + data;
    out += body;
    put32(out, std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()))));
}

// Picks the neighbour nearest to a + b - c, ties going to a, then b. With a = 50, b = 60, c = 40
// the target is 70 and the distances are 20, 10 and 30, so b is returned.
int paeth(int a, int b, int c) {
    int p = a + b - c;
    int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

}  // namespace

bool writeRgbPng(const std::string& path, const RgbPicture& picture) {
    const std::size_t stride = std::size_t(picture.width) * 3;
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.rgb.size() != stride * std::size_t(picture.height))
        return false;
    std::string raw;
    raw.reserve((stride + 1) * std::size_t(picture.height));
    for (int y = 0; y < picture.height; ++y) {
        const std::uint8_t* row = picture.rgb.data() + std::size_t(y) * stride;
        raw.push_back(1);  // Sub
        // Differences wrap modulo 256, and the reader's addition wraps back: 10 after 250 is
        // stored as 16, and 16 + 250 gives 10 again.
        for (std::size_t i = 0; i < stride; ++i) raw.push_back(char(row[i] - (i >= 3 ? row[i - 3] : 0)));
    }
    uLongf packedSize = compressBound(uLong(raw.size()));
    std::string packed(packedSize, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                  reinterpret_cast<const Bytef*>(raw.data()), uLong(raw.size()), 9) != Z_OK)
        return false;
    // compress2 has replaced the upper bound in packedSize with the real length.
    packed.resize(packedSize);

    std::string header;
    put32(header, std::uint32_t(picture.width));
    put32(header, std::uint32_t(picture.height));
    // The explicit 5 keeps the zero bytes, at which a plain literal would end.
    header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, filter 0, no interlace
    std::string file(reinterpret_cast<const char*>(kSignature), sizeof kSignature);
    putChunk(file, "IHDR", header);
    putChunk(file, "IDAT", packed);
    putChunk(file, "IEND", "");
    std::ofstream out(path, std::ios::binary);
    out.write(file.data(), std::streamsize(file.size()));
    return bool(out);
}

bool readRgbPng(const std::string& path, RgbPicture& picture, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (file.size() < sizeof kSignature || std::memcmp(file.data(), kSignature, sizeof kSignature) != 0) {
        error = path + " is not a PNG file";
        return false;
    }
    std::size_t at = sizeof kSignature;
    int width = 0, height = 0;
    std::string packed;
    bool ended = false;
    while (!ended) {
        // An empty chunk takes 12 bytes: length, kind and checksum. at never passes the end of the
        // file, so the subtractions here and below cannot wrap.
        if (file.size() - at < 12) {
            error = path + " ends inside a chunk";
            return false;
        }
        const std::uint32_t length = get32(file, at);
        if (length > file.size() - at - 12) {
            error = path + " has a chunk longer than the file";
            return false;
        }
        const std::string kind = file.substr(at + 4, 4);
        const std::string data = file.substr(at + 8, length);
        at += 12 + std::size_t(length);
        if (kind == "IHDR") {
            if (length != 13 || data.substr(8, 5) != std::string("\x08\x02\x00\x00\x00", 5)) {
                error = path + " is not an 8-bit RGB PNG without interlacing";
                return false;
            }
            width = int(get32(data, 0));
            height = int(get32(data, 4));
        } else if (kind == "IDAT") {
            // The packed stream may be split over several chunks and is unpacked only once joined.
            packed += data;
        } else if (kind == "IEND") {
            ended = true;
        }
    }
    // Also catches a file without a header chunk, whose sizes stay 0, and sizes too big for int,
    // which turn negative.
    if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide) {
        error = path + " has no size or one too large";
        return false;
    }
    const std::size_t stride = std::size_t(width) * 3;
    std::string raw((stride + 1) * std::size_t(height), '\0');
    uLongf rawSize = uLongf(raw.size());
    // Too much data makes uncompress fail, and too little leaves rawSize short, so both are
    // refused.
    if (uncompress(reinterpret_cast<Bytef*>(raw.data()), &rawSize,
                   reinterpret_cast<const Bytef*>(packed.data()), uLong(packed.size())) != Z_OK ||
        rawSize != raw.size()) {
        error = path + " has pixel data of the wrong size or damaged";
        return false;
    }
    picture.width = width;
    picture.height = height;
    picture.rgb.assign(stride * std::size_t(height), 0);
    for (int y = 0; y < height; ++y) {
        const int filter = std::uint8_t(raw[std::size_t(y) * (stride + 1)]);
        const std::uint8_t* src =
            reinterpret_cast<const std::uint8_t*>(raw.data()) + std::size_t(y) * (stride + 1) + 1;
        std::uint8_t* row = picture.rgb.data() + std::size_t(y) * stride;
        const std::uint8_t* up = y > 0 ? row - stride : nullptr;
        for (std::size_t i = 0; i < stride; ++i) {
            // Neighbours come from bytes already restored in the picture, not from src, and count
            // as 0 outside it.
            const int a = i >= 3 ? row[i - 3] : 0, b = up ? up[i] : 0, c = up && i >= 3 ? up[i - 3] : 0;
            int predicted = 0;
            switch (filter) {
                case 0:
                    break;
                case 1:
                    predicted = a;
                    break;
                case 2:
                    predicted = b;
                    break;
                case 3:
                    predicted = (a + b) / 2;
                    break;
                case 4:
                    predicted = paeth(a, b, c);
                    break;
                default:
                    error = path + " has an unknown row filter";
                    return false;
            }
            row[i] = std::uint8_t(src[i] + predicted);
        }
    }
    return true;
}
