/*
 * Turns the bytes of a bitmap file into an RGB32 image. Decode reads the headers through
 * TByteReader, checks the size and format, loads the palette, and then either hands run-length
 * codes to decodeRle or unpacks the rows itself. Channel turns masked colour bits into 0..255 for
 * the 16 and 32 bit formats. Sizes taken from the file are checked against its length before an
 * image is allocated, and a failed check gives a null image.
 */
#include "editor/core/BitmapUnit.h"

#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "editor/core/ByteReader.h"

namespace {

constexpr quint32 CompressionNone = 0;
constexpr quint32 CompressionRle8 = 1;
constexpr quint32 CompressionRle4 = 2;
constexpr quint32 CompressionMasks = 3;
// One run of two bytes gives at most 255 pixels, so a run-length picture holds at most about
// 128 pixels for each byte of its data; a larger size is refused before anything is allocated.
constexpr qint64 RlePixelsPerByte = 128;

// One colour channel given by a bit mask, scaled to 0..255.
struct Channel {
    quint32 mask = 0;
    int shift = 0;
    quint32 max = 0;

    explicit Channel(quint32 m) : mask(m) {
        // An absent mask leaves max at 0. Shifting by its 32 trailing zeros would be undefined,
        // and value returns early so that it never divides by 0.
        if (mask == 0) return;
        shift = std::countr_zero(mask);
        max = mask >> shift;
    }
    int value(quint32 pixel) const {
        if (mask == 0) return 0;
        // Adding half of max rounds to the nearest step: with mask 0x7C00 the shift is 10 and max
        // is 31, so a field of 16 gives (4080 + 15) / 31 = 132. The product needs 64 bits when the
        // mask is wide.
        return int((quint64((pixel & mask) >> shift) * 255 + max / 2) / max);
    }
};

// Run-length coded rows of palette indices, bottom row first. Pixels the codes skip (by a
// move, an early end of line or of the picture) keep the first palette colour.
void decodeRle(const quint8* codes, qint64 size, int bitCount, const std::vector<QRgb>& palette, bool topDown,
               QImage& image) {
    const QRgb first = palette.empty() ? qRgb(0, 0, 0) : palette.front();
    image.fill(first);
    const int w = image.width();
    const int h = image.height();
    auto colour = [&](quint32 index) { return index < palette.size() ? palette[index] : qRgb(0, 0, 0); };
    qint64 x = 0, row = 0, at = 0;
    auto put = [&](quint32 index) {
        // Pixels beyond the right edge are dropped but still counted in x; a long run does not
        // wrap into the next row.
        if (x < w && row < h) {
            const int y = int(topDown ? row : h - 1 - row);
            reinterpret_cast<QRgb*>(image.scanLine(y))[x] = colour(index);
        }
        ++x;
    };
    while (at + 2 <= size && row < h) {
        const quint8 count = codes[at];
        const quint8 value = codes[at + 1];
        at += 2;
        if (count > 0) {
            // With 4 bits the two halves of the byte take turns, high half first: count 5 and
            // value 0x3A give 3, 10, 3, 10, 3.
            for (int i = 0; i < count; ++i)
                put(bitCount == 8 ? value : (i % 2 == 0 ? value >> 4 : value & 0xF));
        } else if (value == 0) {
            x = 0;
            ++row;
        } else if (value == 1) {
            return;
        } else if (value == 2) {
            if (at + 2 > size) return;
            // A move is relative to the current place, right and then onward in rows, and unlike
            // an end of line it keeps x.
            x += codes[at];
            row += codes[at + 1];
            at += 2;
        } else {
            // Literal indices, their bytes padded to a whole number of 16-bit words.
            const qint64 bytes = bitCount == 8 ? value : (value + 1) / 2;
            if (at + bytes > size) return;
            for (int i = 0; i < value; ++i)
                put(bitCount == 8 ? codes[at + i]
                                  : (i % 2 == 0 ? codes[at + i / 2] >> 4 : codes[at + i / 2] & 0xF));
            // Five 4-bit indices fill 3 bytes, so 4 are passed over. If the padding byte is
            // missing at the end, the loop's test stops the reading.
            at += (bytes + 1) / 2 * 2;
        }
    }
}

}  // namespace

// The reads follow the file's order: file header, picture header, masks, palette. The pixels are
// then found through pixelOffset rather than the reader's position, so a gap after the palette
// does no harm.
QImage TBitmapReader::Decode(const QByteArray& data) {
    TByteReader in(data);
    char magic[2];
    quint32 fileSize, reserved, pixelOffset, headerSize;
    if (!in.ReadBytes(magic, 2) || magic[0] != 'B' || magic[1] != 'M') return {};
    if (!in.ReadUInt32(fileSize) || !in.ReadUInt32(reserved) || !in.ReadUInt32(pixelOffset) ||
        !in.ReadUInt32(headerSize))
        return {};

    qint64 width = 0, height = 0;
    quint16 planes = 0, bitCount = 0;
    quint32 compression = CompressionNone, coloursUsed = 0;
    int paletteEntryBytes = 4;
    quint32 redMask = 0, greenMask = 0, blueMask = 0;
    // The short header has unsigned 16-bit sizes, so its pictures are bottom-up. It has no
    // compression or colour count, which keep their defaults, and its palette entries lack the
    // fourth byte.
    if (headerSize == 12) {
        quint16 w, h;
        if (!in.ReadUInt16(w) || !in.ReadUInt16(h) || !in.ReadUInt16(planes) || !in.ReadUInt16(bitCount))
            return {};
        width = w;
        height = h;
        paletteEntryBytes = 3;
    } else if (headerSize >= 40 && headerSize <= 1024) {
        qint32 w, h;
        quint32 imageSize, xPerMetre, yPerMetre, important;
        if (!in.ReadInt32(w) || !in.ReadInt32(h) || !in.ReadUInt16(planes) || !in.ReadUInt16(bitCount) ||
            !in.ReadUInt32(compression) || !in.ReadUInt32(imageSize) || !in.ReadUInt32(xPerMetre) ||
            !in.ReadUInt32(yPerMetre) || !in.ReadUInt32(coloursUsed) || !in.ReadUInt32(important))
            return {};
        width = w;
        height = h;
        // Masks follow a 40-byte header, or sit inside the longer ones.
        if (compression == CompressionMasks || headerSize >= 52) {
            if (!in.ReadUInt32(redMask) || !in.ReadUInt32(greenMask) || !in.ReadUInt32(blueMask)) return {};
            // The 40 bytes of basic fields and 12 of masks make 52; the rest of a longer header is
            // skipped to reach the palette. A 124-byte header leaves 72 to skip.
            if (headerSize > 52 && !in.Skip(qsizetype(headerSize) - 52)) return {};
        } else if (!in.Skip(qsizetype(headerSize) - 40)) {
            return {};
        }
    } else {
        return {};
    }

    // A negative height marks rows stored from the top. It is held in 64 bits, so even the lowest
    // 32-bit value can be negated.
    const bool topDown = height < 0;
    if (topDown) height = -height;
    // The limits on each side keep the product and the later row sizes well inside 64 bits. 8192 x
    // 8192 just passes; one more row is refused.
    if (width <= 0 || height <= 0 || width > 65535 || height > 65535 || width * height > MaxPixels) return {};
    if (compression != CompressionNone && compression != CompressionMasks && compression != CompressionRle8 &&
        compression != CompressionRle4)
        return {};
    if (compression == CompressionMasks && bitCount != 16 && bitCount != 32) return {};
    if (compression == CompressionRle8 && bitCount != 8) return {};
    if (compression == CompressionRle4 && bitCount != 4) return {};
    switch (bitCount) {
        case 1:
        case 4:
        case 8:
        case 16:
        case 24:
        case 32:
            break;
        default:
            return {};
    }

    std::vector<QRgb> palette;
    if (bitCount <= 8) {
        // A count of 0 means a full palette, and larger counts are cut to what the index can
        // reach: at 4 bits both 0 and 300 give 16 entries.
        qint64 entries = coloursUsed ? qint64(coloursUsed) : (qint64(1) << bitCount);
        entries = std::min<qint64>(entries, qint64(1) << bitCount);
        for (qint64 i = 0; i < entries; ++i) {
            quint8 bgr[4] = {0, 0, 0, 0};
            if (!in.ReadBytes(bgr, paletteEntryBytes)) break;  // a short palette leaves black
            palette.push_back(qRgb(bgr[2], bgr[1], bgr[0]));
        }
    }

    // Uncompressed pixels use fixed masks, replacing any read from a longer header: five bits a
    // channel at 16 bits, eight at 32. Palette and 24-bit pixels do not use the masks.
    if (compression == CompressionNone) {
        if (bitCount == 16) {
            redMask = 0x7C00;
            greenMask = 0x03E0;
            blueMask = 0x001F;
        } else {
            redMask = 0xFF0000;
            greenMask = 0x00FF00;
            blueMask = 0x0000FF;
        }
    }
    const Channel red(redMask), green(greenMask), blue(blueMask);

    if (compression == CompressionRle8 || compression == CompressionRle4) {
        if (qint64(pixelOffset) > qint64(data.size())) return {};
        const qint64 codeBytes = qint64(data.size()) - pixelOffset;
        // For example, 1000 bytes of codes allow 128000 pixels, so a 640 x 480 picture with 307200
        // is refused.
        if (width * height > codeBytes * RlePixelsPerByte) return {};
        QImage image(int(width), int(height), QImage::Format_RGB32);
        if (image.isNull()) return {};
        decodeRle(reinterpret_cast<const quint8*>(data.constData()) + pixelOffset, codeBytes, bitCount,
                  palette, topDown, image);
        return image;
    }

    // Every pixel row must lie inside the file before anything is allocated for it.
    const qint64 stride = ((width * bitCount + 31) / 32) * 4;
    // Rows are padded to whole 4-byte words: 5 pixels of 24 bits take 120 bits, so the stride is
    // 16 bytes. The offset is tested first, so the subtraction cannot go below 0.
    if (qint64(pixelOffset) > qint64(data.size()) || stride * height > qint64(data.size()) - pixelOffset)
        return {};

    QImage image(int(width), int(height), QImage::Format_RGB32);
    if (image.isNull()) return {};
    const auto* bytes = reinterpret_cast<const quint8*>(data.constData()) + pixelOffset;
    for (qint64 row = 0; row < height; ++row) {
        const quint8* src = bytes + row * stride;
        // A bottom-up picture of 10 rows puts its first stored row at y = 9.
        const int y = int(topDown ? row : height - 1 - row);
        auto* dst = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (qint64 x = 0; x < width; ++x) {
            QRgb c;
            if (bitCount <= 8) {
                const qint64 bit = x * bitCount;
                // The leftmost pixel sits in the highest bits. At 4 bits, x = 2 starts at bit 8
                // and is shifted by 4, while x = 3 starts at bit 12 and is shifted by 0, both in
                // byte 1.
                const int shift = 8 - bitCount - int(bit % 8);
                const quint32 index = (src[bit / 8] >> shift) & ((1u << bitCount) - 1);
                c = index < palette.size() ? palette[index] : qRgb(0, 0, 0);
            } else if (bitCount == 24) {
                const quint8* p = src + x * 3;
                c = qRgb(p[2], p[1], p[0]);
            } else {
                quint32 pixel = 0;
                const quint8* p = src + x * (bitCount / 8);
                // Building the pixel byte by byte, lowest first, gives the same value whatever the
                // machine's byte order.
                for (int b = 0; b < bitCount / 8; ++b) pixel |= quint32(p[b]) << (8 * b);
                c = qRgb(red.value(pixel), green.value(pixel), blue.value(pixel));
            }
            dst[x] = c;
        }
    }
    return image;
}
