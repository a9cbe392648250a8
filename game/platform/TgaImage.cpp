#include "game/platform/TgaImage.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

bool isTextureSize(int n) {
    for (int s = 2; s <= 512; s *= 2)
        if (n == s) return true;
    return false;
}

bool isTextureType(int type) {
    return type == kTgaTrueColour || type == kTgaTrueColourRle;
}

// Run-length packets as stored: a byte whose top bit marks a run (one pixel repeated) or raw
// pixels, and whose low seven bits count them less one. Packets may cross rows but never the
// picture's end; a stream that stops early is refused like a short uncompressed file.
int unpackRle(const std::uint8_t* in, std::size_t size, std::size_t bytesPerPixel, std::size_t count,
              std::vector<std::uint8_t>& out) {
    out.resize(count);
    std::size_t at = 0;
    std::size_t done = 0;
    while (done < count) {
        if (at >= size) return kTgaShortRead;
        std::uint8_t head = in[at++];
        std::size_t bytes = (std::size_t(head & 0x7f) + 1) * bytesPerPixel;
        if (bytes > count - done) return kTgaBadPackets;
        if (head & 0x80) {
            if (size - at < bytesPerPixel) return kTgaShortRead;
            for (std::size_t i = 0; i < bytes; i += bytesPerPixel)
                std::copy_n(in + at, bytesPerPixel, out.begin() + std::ptrdiff_t(done + i));
            at += bytesPerPixel;
        } else {
            if (size - at < bytes) return kTgaShortRead;
            std::copy_n(in + at, bytes, out.begin() + std::ptrdiff_t(done));
            at += bytes;
        }
        done += bytes;
    }
    return kTgaOk;
}

}  // namespace

int decodeTga(const std::uint8_t* data, std::size_t size, TgaImage& image) {
    image = TgaImage{};
    if (size < 18) return kTgaShortRead;
    if (data[1] != 0 || !isTextureType(data[2])) return kTgaWrongType;
    int width = data[12] | (data[13] << 8);
    int height = data[14] | (data[15] << 8);
    int bits = data[16];
    if (!isTextureSize(width) || !isTextureSize(height)) return kTgaBadSize;
    if (bits != 24 && bits != 32) return kTgaBadDepth;
    std::size_t bytesPerPixel = std::size_t(bits / 8);
    std::size_t start = 18 + std::size_t(data[0]);
    std::size_t count = std::size_t(width) * std::size_t(height) * bytesPerPixel;
    if (start > size) return kTgaShortRead;
    std::vector<std::uint8_t> pixels;
    if (data[2] == kTgaTrueColourRle) {
        int result = unpackRle(data + start, size - start, bytesPerPixel, count, pixels);
        if (result != kTgaOk) return result;
    } else {
        if (size - start < count) return kTgaShortRead;
        pixels.assign(data + start, data + start + count);
    }
    for (std::size_t i = 0; i < count; i += bytesPerPixel) std::swap(pixels[i], pixels[i + 2]);
    // Textures hold the bottom row first, as most files store it.
    if (data[17] & kTgaTopLeftBit) {
        std::size_t stride = std::size_t(width) * bytesPerPixel;
        for (std::size_t top = 0, bottom = std::size_t(height) - 1; top < bottom; ++top, --bottom)
            std::swap_ranges(pixels.begin() + std::ptrdiff_t(top * stride),
                             pixels.begin() + std::ptrdiff_t((top + 1) * stride),
                             pixels.begin() + std::ptrdiff_t(bottom * stride));
    }
    image.width = width;
    image.height = height;
    image.bitsPerPixel = bits;
    image.pixels = std::move(pixels);
    return kTgaOk;
}

int readTgaFile(const std::string& path, TgaImage& image) {
    image = TgaImage{};
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return kTgaCannotOpen;
    std::uint8_t header[18];
    std::size_t got = std::fread(header, 1, sizeof header, file);
    if (got < 3 || header[1] != 0 || !isTextureType(header[2])) {
        std::fclose(file);
        return got < 3 ? kTgaShortRead : kTgaWrongType;
    }
    if (got < sizeof header) {
        std::fclose(file);
        return kTgaShortRead;
    }
    // The header fixes the largest size worth reading (512 x 512 pixels, each at most one
    // packet of a run-length file, plus the id field), so a file whose fields lie can never
    // make us allocate more than that.
    int width = header[12] | (header[13] << 8);
    int height = header[14] | (header[15] << 8);
    int bits = header[16];
    if (!isTextureSize(width) || !isTextureSize(height)) {
        std::fclose(file);
        return kTgaBadSize;
    }
    if (bits != 24 && bits != 32) {
        std::fclose(file);
        return kTgaBadDepth;
    }
    std::size_t perPixel = std::size_t(bits / 8) + (header[2] == kTgaTrueColourRle ? 1 : 0);
    std::size_t need = 18 + std::size_t(header[0]) + std::size_t(width) * std::size_t(height) * perPixel;
    std::vector<std::uint8_t> bytes(need);
    std::copy(header, header + 18, bytes.begin());
    std::size_t rest = std::fread(bytes.data() + 18, 1, need - 18, file);
    std::fclose(file);
    return decodeTga(bytes.data(), 18 + rest, image);
}

std::vector<std::uint8_t> encodeTga(const TgaImage& image) {
    std::size_t bytesPerPixel = image.bitsPerPixel == 32 ? 4 : 3;
    std::size_t count = std::size_t(image.width) * std::size_t(image.height) * bytesPerPixel;
    std::vector<std::uint8_t> out(18, 0);
    out[2] = 2;  // uncompressed true colour
    out[12] = std::uint8_t(image.width & 0xff);
    out[13] = std::uint8_t((image.width >> 8) & 0xff);
    out[14] = std::uint8_t(image.height & 0xff);
    out[15] = std::uint8_t((image.height >> 8) & 0xff);
    out[16] = std::uint8_t(bytesPerPixel * 8);
    out[17] = bytesPerPixel == 4 ? 8 : 0;
    out.resize(18 + count, 0);
    std::size_t have = std::min(count, image.pixels.size());
    std::copy_n(image.pixels.begin(), have, out.begin() + 18);
    for (std::size_t i = 18; i + 2 < out.size(); i += bytesPerPixel) std::swap(out[i], out[i + 2]);
    return out;
}

bool writeTgaFile(const std::string& path, const TgaImage& image) {
    std::vector<std::uint8_t> bytes = encodeTga(image);
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    return std::fclose(out) == 0 && ok;
}
