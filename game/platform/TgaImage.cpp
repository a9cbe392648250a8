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

// The kind of picture (true colour, colour-mapped or grey) an image type holds, coded or not;
// 0 for a type not read or a colour map type that does not fit it.
int kindOf(int mapType, int type) {
    switch (type) {
        case kTgaTrueColour:
        case kTgaTrueColourRle:
            return mapType == 0 ? kTgaTrueColour : 0;
        case kTgaGrey:
        case kTgaGreyRle:
            return mapType == 0 ? kTgaGrey : 0;
        case kTgaColourMapped:
        case kTgaColourMappedRle:
            return mapType == 1 ? kTgaColourMapped : 0;
        default:
            return 0;
    }
}

// What the 18-byte header says about the bytes that follow it.
struct Layout {
    int kind = 0;
    bool rle = false;
    int width = 0;
    int height = 0;
    std::size_t storedBytes = 0;  // a stored pixel's bytes
    std::size_t outBytes = 0;     // a decoded pixel's bytes: 3 for RGB, 4 for RGBA
    std::size_t mapFirst = 0;     // the colour index of the map's first entry
    std::size_t mapLength = 0;
    std::size_t entryBytes = 0;
    std::size_t pixelsAt = 0;  // where the pixels start: after the id field and the colour map
};

int readLayout(const std::uint8_t* h, Layout& l) {
    l.kind = kindOf(h[1], h[2]);
    if (l.kind == 0) return kTgaWrongType;
    l.rle = h[2] == kTgaTrueColourRle || h[2] == kTgaColourMappedRle || h[2] == kTgaGreyRle;
    l.width = h[12] | (h[13] << 8);
    l.height = h[14] | (h[15] << 8);
    if (!isTextureSize(l.width) || !isTextureSize(l.height)) return kTgaBadSize;
    const int bits = h[16];
    l.storedBytes = std::size_t(bits / 8);
    if (l.kind == kTgaTrueColour) {
        if (bits != 24 && bits != 32) return kTgaBadDepth;
        l.outBytes = l.storedBytes;
    } else if (l.kind == kTgaGrey) {
        if (bits != 8 && bits != 16) return kTgaBadDepth;
        l.outBytes = bits == 16 ? 4 : 3;
    } else {
        const int entryBits = h[7];
        if (bits != 8 || (entryBits != 15 && entryBits != 16 && entryBits != 24 && entryBits != 32))
            return kTgaBadDepth;
        l.entryBytes = std::size_t(entryBits + 7) / 8;
        l.outBytes = entryBits == 32 ? 4 : 3;
        l.mapFirst = std::size_t(h[3] | (h[4] << 8));
        l.mapLength = std::size_t(h[5] | (h[6] << 8));
    }
    l.pixelsAt = 18 + std::size_t(h[0]) + l.mapLength * l.entryBytes;
    return kTgaOk;
}

// A colour map entry as RGB or RGBA: 15- and 16-bit entries hold five bits each of blue, green
// and red from the low bit up (the top bit is no alpha), the others blue, green, red and alpha.
void putEntry(const std::uint8_t* entry, std::size_t entryBytes, std::uint8_t* out) {
    if (entryBytes == 2) {
        const unsigned v = unsigned(entry[0] | (entry[1] << 8));
        auto widen = [](unsigned five) { return std::uint8_t((five << 3) | (five >> 2)); };
        out[0] = widen((v >> 10) & 31);
        out[1] = widen((v >> 5) & 31);
        out[2] = widen(v & 31);
        return;
    }
    out[0] = entry[2];
    out[1] = entry[1];
    out[2] = entry[0];
    if (entryBytes == 4) out[3] = entry[3];
}

// The stored pixels in RGB or RGBA; kTgaBadIndex for a colour index outside the map.
int expandPixels(const Layout& l, const std::uint8_t* map, std::vector<std::uint8_t>& stored,
                 std::vector<std::uint8_t>& pixels) {
    const std::size_t count = std::size_t(l.width) * std::size_t(l.height);
    if (l.kind == kTgaTrueColour) {
        for (std::size_t i = 0; i < stored.size(); i += l.storedBytes) std::swap(stored[i], stored[i + 2]);
        pixels = std::move(stored);
        return kTgaOk;
    }
    pixels.resize(count * l.outBytes);
    std::uint8_t* out = pixels.data();
    for (std::size_t i = 0; i < count; ++i, out += l.outBytes) {
        const std::uint8_t* p = stored.data() + i * l.storedBytes;
        if (l.kind == kTgaGrey) {
            out[0] = out[1] = out[2] = p[0];
            if (l.outBytes == 4) out[3] = p[1];
            continue;
        }
        if (p[0] < l.mapFirst || p[0] - l.mapFirst >= l.mapLength) return kTgaBadIndex;
        putEntry(map + (p[0] - l.mapFirst) * l.entryBytes, l.entryBytes, out);
    }
    return kTgaOk;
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
    Layout l;
    if (int result = readLayout(data, l); result != kTgaOk) return result;
    // The id field and the colour map must both be there before the pixels.
    if (l.pixelsAt > size) return kTgaShortRead;
    const std::uint8_t* map = data + 18 + data[0];
    std::size_t start = l.pixelsAt;
    std::size_t count = std::size_t(l.width) * std::size_t(l.height) * l.storedBytes;
    std::vector<std::uint8_t> stored;
    if (l.rle) {
        int result = unpackRle(data + start, size - start, l.storedBytes, count, stored);
        if (result != kTgaOk) return result;
    } else {
        if (size - start < count) return kTgaShortRead;
        stored.assign(data + start, data + start + count);
    }
    std::vector<std::uint8_t> pixels;
    if (int result = expandPixels(l, map, stored, pixels); result != kTgaOk) return result;
    // Textures hold the bottom row first, as most files store it.
    if (data[17] & kTgaTopLeftBit) {
        std::size_t stride = std::size_t(l.width) * l.outBytes;
        for (std::size_t top = 0, bottom = std::size_t(l.height) - 1; top < bottom; ++top, --bottom)
            std::swap_ranges(pixels.begin() + std::ptrdiff_t(top * stride),
                             pixels.begin() + std::ptrdiff_t((top + 1) * stride),
                             pixels.begin() + std::ptrdiff_t(bottom * stride));
    }
    image.width = l.width;
    image.height = l.height;
    image.bitsPerPixel = int(l.outBytes * 8);
    image.pixels = std::move(pixels);
    return kTgaOk;
}

int readTgaFile(const std::string& path, TgaImage& image) {
    image = TgaImage{};
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return kTgaCannotOpen;
    std::uint8_t header[18];
    std::size_t got = std::fread(header, 1, sizeof header, file);
    if (got < 3 || kindOf(header[1], header[2]) == 0) {
        std::fclose(file);
        return got < 3 ? kTgaShortRead : kTgaWrongType;
    }
    if (got < sizeof header) {
        std::fclose(file);
        return kTgaShortRead;
    }
    // The header fixes the largest size worth reading (the id field, a colour map of at most
    // 65535 entries of 4 bytes, and 512 x 512 pixels, each at most one packet of a run-length
    // file), so a file whose fields lie can never make us allocate more than that.
    Layout l;
    if (int result = readLayout(header, l); result != kTgaOk) {
        std::fclose(file);
        return result;
    }
    std::size_t perPixel = l.storedBytes + (l.rle ? 1 : 0);
    std::size_t need = l.pixelsAt + std::size_t(l.width) * std::size_t(l.height) * perPixel;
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
