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

}  // namespace

int decodeTga(const std::uint8_t* data, std::size_t size, TgaImage& image) {
    image = TgaImage{};
    if (size < 18) return kTgaShortRead;
    if (data[1] != 0 || data[2] != 2) return kTgaWrongType;
    int width = data[12] | (data[13] << 8);
    int height = data[14] | (data[15] << 8);
    int bits = data[16];
    if (!isTextureSize(width) || !isTextureSize(height)) return kTgaBadSize;
    if (bits != 24 && bits != 32) return kTgaBadDepth;
    std::size_t bytesPerPixel = std::size_t(bits / 8);
    std::size_t start = 18 + std::size_t(data[0]);
    std::size_t count = std::size_t(width) * std::size_t(height) * bytesPerPixel;
    if (start > size || size - start < count) return kTgaShortRead;
    image.width = width;
    image.height = height;
    image.bitsPerPixel = bits;
    image.pixels.assign(data + start, data + start + count);
    for (std::size_t i = 0; i < count; i += bytesPerPixel) std::swap(image.pixels[i], image.pixels[i + 2]);
    return kTgaOk;
}

int readTgaFile(const std::string& path, TgaImage& image) {
    image = TgaImage{};
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return kTgaCannotOpen;
    std::uint8_t header[18];
    std::size_t got = std::fread(header, 1, sizeof header, file);
    if (got < 3 || header[1] != 0 || header[2] != 2) {
        std::fclose(file);
        return got < 3 ? kTgaShortRead : kTgaWrongType;
    }
    if (got < sizeof header) {
        std::fclose(file);
        return kTgaShortRead;
    }
    // The header fixes the largest size worth reading (512 x 512 x 4 plus the id field), so a
    // file whose fields lie can never make us allocate more than that.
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
    std::size_t need =
        18 + std::size_t(header[0]) + std::size_t(width) * std::size_t(height) * std::size_t(bits / 8);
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
