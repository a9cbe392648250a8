/*
 * Decodes TGA and Windows bitmap bytes into pixel layers, crops them, and encodes them again as a
 * 32-bit TGA. The path functions read a file and hand its bytes to the data functions, which set
 * Loaded once the layers are complete. Without DisplayOnly a TGA fills all three layers directly,
 * while a bitmap fills Display and SplitAlpha derives the other two. Saving reads Colour and
 * Alpha, so a change to Display alone is not written unless SplitAlpha follows it. DisplayOnly has
 * to be set before loading, because it decides which layers are filled.
 */
#include "editor/core/TgaUnit.h"

#include <utility>

#include "editor/core/BitmapUnit.h"
#include "editor/core/ByteReader.h"
#include "editor/core/ByteWriter.h"
#include "editor/core/FileRead.h"
#include "editor/core/FileReplace.h"

namespace {

// The C++ remainder takes the sign of the dividend, so a negative one is lifted by n: with n = 10,
// -1 becomes 9 and 12 becomes 2. n must be positive.
int wrap(qint64 v, int n) {
    qint64 r = v % n;
    return int(r < 0 ? r + n : r);
}

// Treats the source as an endless tiling: x1 = -2 on a picture 10 wide reads columns 8, 9, 0, 1
// and so on. The sums are 64-bit so that corners near the limits of int do not overflow. Rows are
// read as QRgb, so the source must hold 32-bit pixels.
QImage cut(const QImage& source, int x1, int y1, int w, int h) {
    QImage out(w, h, QImage::Format_RGB32);
    for (int j = 0; j < h; ++j) {
        const auto* src =
            reinterpret_cast<const QRgb*>(source.constScanLine(wrap(qint64(y1) + j, source.height())));
        auto* dst = reinterpret_cast<QRgb*>(out.scanLine(j));
        for (int i = 0; i < w; ++i) dst[i] = src[wrap(qint64(x1) + i, source.width())];
    }
    return out;
}

// Run-length packets: a head byte whose top bit marks one pixel repeated (else raw pixels)
// and whose low seven bits count the pixels less one. Packets may cross rows, never the
// picture's end; a stream that stops early is refused.
bool unpackRle(TByteReader& in, int bytesPerPixel, qint64 count, QByteArray& pixels) {
    pixels = QByteArray(qsizetype(count) * bytesPerPixel, '\0');
    char* out = pixels.data();
    qint64 done = 0;
    while (done < count) {
        quint8 head;
        if (!in.ReadUInt8(head)) return false;
        // A head of 0x83 repeats one pixel four times, and 0x03 is followed by four raw pixels; no
        // packet is empty, so the loop advances each time.
        const qint64 n = (head & 0x7F) + 1;
        if (n > count - done) return false;  // a packet past the picture's last pixel
        if (head & 0x80) {
            // Four bytes are enough because LoadTgaData admits pixel depths of 8 to 32 bits.
            char pixel[4];
            if (!in.ReadBytes(pixel, bytesPerPixel)) return false;
            for (qint64 i = 0; i < n; ++i)
                std::copy_n(pixel, bytesPerPixel, out + (done + i) * bytesPerPixel);
        } else if (!in.ReadBytes(out + done * bytesPerPixel, qsizetype(n) * bytesPerPixel)) {
            return false;
        }
        done += n;
    }
    return true;
}

// A colour map entry as an RGB value with alpha.
QRgb mapEntry(const quint8* e, int entryBytes) {
    if (entryBytes == 2) {
        const unsigned v = unsigned(e[0] | (e[1] << 8));
        // Copying the top three bits into the low ones spreads five bits over the full range: 31
        // gives 248 + 7 = 255 and 16 gives 128 + 4 = 132. The highest bit is not used, so 15- and
        // 16-bit entries share this path.
        auto widen = [](unsigned five) { return int((five << 3) | (five >> 2)); };
        return qRgb(widen((v >> 10) & 31), widen((v >> 5) & 31), widen(v & 31));
    }
    return qRgba(e[2], e[1], e[0], entryBytes == 4 ? e[3] : 255);
}

}  // namespace

bool TTga::LoadFromFile(const QString& path) {
    if (path.endsWith(QLatin1String(".tga"), Qt::CaseInsensitive)) return LoadTga(path);
    // LoadBitmap clears Loaded when it fails, and a successful LoadTga sets it again, so the flag
    // matches the last attempt.
    return LoadBitmap(path) || LoadTga(path);
}

bool TTga::LoadBitmap(const QString& path) {
    QByteArray data;
    // A failed read leaves the layers of the previous picture in place; Loaded is what tells that
    // they are stale.
    if (!ReadWholeFile(path, PictureFileLimit, data)) {
        Loaded = false;
        return false;
    }
    return LoadBitmapData(data);
}

bool TTga::LoadBitmapData(const QByteArray& data) {
    QImage image = TBitmapReader::Decode(data);
    if (image.isNull() || image.width() == 0 || image.height() == 0) {
        Loaded = false;
        return false;
    }
    Display = image;
    DisplayTransparent = true;
    // SplitAlpha reads Display, so it has to run after the new picture is assigned.
    if (!DisplayOnly) SplitAlpha();
    Loaded = true;
    return true;
}

bool TTga::LoadTga(const QString& path) {
    if (Colour.size() != Alpha.size()) return false;
    QByteArray data;
    if (!ReadWholeFile(path, PictureFileLimit, data)) {
        Loaded = false;
        return false;
    }
    return LoadTgaData(data);
}

bool TTga::LoadTgaData(const QByteArray& data) {
    if (Colour.size() != Alpha.size()) return false;
    // Cleared first so that each early return below reports a failed load. The old layers stay
    // untouched until all checks have passed, though Header may already describe the new file.
    Loaded = false;
    DisplayTransparent = true;
    TByteReader in(data);
    THeader h;
    // The fields are read one at a time in file order because the struct has padding after its
    // three leading bytes and does not match the 18 bytes of the file. The chain stops at the
    // first field that is cut short.
    if (!in.ReadUInt8(h.IdLength) || !in.ReadUInt8(h.ColourMapType) || !in.ReadUInt8(h.ImageType) ||
        !in.ReadUInt16(h.ColourMapStart) || !in.ReadUInt16(h.ColourMapLength) ||
        !in.ReadUInt8(h.ColourMapEntrySize) || !in.ReadUInt16(h.XOrigin) || !in.ReadUInt16(h.YOrigin) ||
        !in.ReadUInt16(h.Width) || !in.ReadUInt16(h.Height) || !in.ReadUInt8(h.PixelDepth) ||
        !in.ReadUInt8(h.ImageDescriptor))
        return false;
    Header = h;
    const quint8 type = h.ImageType;
    const bool mapped = type == ImageTypeColourMapped || type == ImageTypeColourMappedRle;
    const bool grey = type == ImageTypeGrey || type == ImageTypeGreyRle;
    const bool rle =
        type == ImageTypeTrueColourRle || type == ImageTypeColourMappedRle || type == ImageTypeGreyRle;
    if (mapped) {
        const quint8 e = h.ColourMapEntrySize;
        if (h.ColourMapType != 1 || h.PixelDepth != 8 || (e != 15 && e != 16 && e != 24 && e != 32))
            return false;
    } else if (grey) {
        // A file without mapped pixels must declare no map entries, since nothing below would step
        // over them and they would be read as pixels.
        if (h.ColourMapLength != 0 || (h.PixelDepth != 8 && h.PixelDepth != 16)) return false;
    } else {
        if (h.ColourMapLength != 0 || (h.PixelDepth != 32 && h.PixelDepth != 24)) return false;
        // Neither colour-mapped, nor grey, nor true colour: nothing this reader decodes.
        if (type != ImageTypeTrueColourRle && type != ImageTypeTrueColour) return false;
    }
    // The id bytes lie between the header and the colour map, so they have to be passed before
    // either the map or the pixels are read.
    if (!in.Skip(h.IdLength)) return false;
    QList<QRgb> map;
    if (mapped) {
        // Rounds bits up to whole bytes: 15 and 16 give 2, 24 gives 3, 32 gives 4.
        const int entryBytes = (h.ColourMapEntrySize + 7) / 8;
        QByteArray entries;
        if (!in.ReadBytes(entries, qsizetype(h.ColourMapLength) * entryBytes)) return false;
        map.reserve(h.ColourMapLength);
        for (qsizetype i = 0; i < entries.size(); i += entryBytes)
            map << mapEntry(reinterpret_cast<const quint8*>(entries.constData()) + i, entryBytes);
    }

    const int w = h.Width;
    const int ht = h.Height;
    // Both sides may reach 65535, whose product does not fit an int, hence the 64-bit
    // multiplication.
    if (qint64(w) * ht > MaxPixels) return false;
    // 24-bit files carry three bytes a pixel and no alpha; they are read as fully opaque, as are
    // 8-bit grey files.
    const int bytesPerPixel = h.PixelDepth / 8;
    const qint64 count = qint64(w) * ht;
    QByteArray pixels;
    // For 1000 run-length coded pixels of three bytes the least possible is 8 packets of 4 bytes,
    // so fewer than 32 remaining bytes refuse the file.
    if (rle) {
        // A packet gives at most 128 pixels for its head byte and one pixel's bytes, so a size
        // more packets than the file holds would be needed for is refused before allocating.
        if ((count + 127) / 128 * (1 + bytesPerPixel) > in.Remaining()) return false;
        if (!unpackRle(in, bytesPerPixel, count, pixels)) return false;
    } else if (mapped || grey) {
        // Unlike plain true colour below, these pixels must be complete.
        if (!in.ReadBytes(pixels, qsizetype(count) * bytesPerPixel)) return false;
    } else {
        // A file that ends inside its pixel data reads the rest as zero bytes, but a size that
        // the file could not hold even one byte per pixel of is refused before anything is
        // allocated.
        if (count > in.Remaining()) return false;
        // In a 32-bit file the missing pixels get alpha 0; in a 24-bit file they become opaque
        // black.
        pixels = QByteArray(qsizetype(count) * bytesPerPixel, '\0');
        in.ReadBytes(pixels.data(), std::min<qsizetype>(pixels.size(), in.Remaining()));
    }
    // The pixel loop looks entries up without a check of its own, so bad indices must be caught
    // here. With a start of 10 and four entries, 10 to 13 are accepted.
    if (mapped) {
        // Every index names an entry, the first of which has the index ColourMapStart.
        for (char index : std::as_const(pixels))
            if (quint8(index) < h.ColourMapStart || quint8(index) - h.ColourMapStart >= map.size())
                return false;
    }
    const bool topFirst = (h.ImageDescriptor & TopLeftOrigin) != 0;

    // Nothing can refuse the file from here on, so the old picture may be replaced.
    Display = QImage(w, ht, QImage::Format_RGB32);
    // Any alpha lies above a negative threshold, so the layered path then replaces no pixel, and a
    // picture pixel that happens to have the transparent colour is drawn as it is.
    DisplayTransparent = AlphaThreshold >= 0;
    if (!DisplayOnly) {
        Colour = QImage(w, ht, QImage::Format_RGB32);
        Alpha = QImage(w, ht, QImage::Format_RGB32);
    }
    const QRgb transparent = ToRgb(TransparentColour);
    const auto* p = reinterpret_cast<const quint8*>(pixels.constData());
    for (int row = 0; row < ht; ++row) {
        // The first row in the file is the picture's bottom row unless the origin is top left.
        const int y = topFirst ? row : ht - 1 - row;
        auto* display = reinterpret_cast<QRgb*>(Display.scanLine(y));
        auto* colour = DisplayOnly ? nullptr : reinterpret_cast<QRgb*>(Colour.scanLine(y));
        auto* alpha = DisplayOnly ? nullptr : reinterpret_cast<QRgb*>(Alpha.scanLine(y));
        for (int x = 0; x < w; ++x, p += bytesPerPixel) {
            QRgb c;
            int a;
            if (mapped) {
                // The entry's alpha is split off into a, and the colour itself is kept fully
                // opaque.
                const QRgb entry = map[p[0] - h.ColourMapStart];
                c = entry | 0xFF000000u;
                a = qAlpha(entry);
            } else if (grey) {
                c = qRgb(p[0], p[0], p[0]);
                a = bytesPerPixel == 2 ? p[1] : 255;
            } else {
                // TGA stores the bytes of a pixel as blue, green, red and then alpha.
                c = qRgb(p[2], p[1], p[0]);
                a = bytesPerPixel == 4 ? p[3] : 255;
            }
            if (DisplayOnly) {
                // DisplayOnly ignores the threshold: alpha 100 is shown here, but hidden in the
                // layered path with a threshold of 128.
                display[x] = a != 0 ? c : transparent;
            } else {
                display[x] = a > AlphaThreshold ? c : transparent;
                colour[x] = c;
                alpha[x] = qRgb(a, 0, 0);
            }
        }
    }
    Loaded = true;
    return true;
}

QByteArray TTga::SaveTgaData() {
    if (DisplayOnly || Colour.size() != Alpha.size()) return {};
    // The header has 16 bits for each side, so a larger picture would be written with a truncated
    // size.
    if (Colour.width() > 0xFFFF || Colour.height() > 0xFFFF) return {};
    // Starts from the defaults whatever was loaded, so the id, colour map and origin of the source
    // file are not carried over.
    Header = THeader();
    Header.Width = quint16(Colour.width());
    Header.Height = quint16(Colour.height());
    TByteWriter out;
    out.WriteUInt8(Header.IdLength);
    out.WriteUInt8(Header.ColourMapType);
    out.WriteUInt8(Header.ImageType);
    out.WriteUInt16(Header.ColourMapStart);
    out.WriteUInt16(Header.ColourMapLength);
    out.WriteUInt8(Header.ColourMapEntrySize);
    out.WriteUInt16(Header.XOrigin);
    out.WriteUInt16(Header.YOrigin);
    out.WriteUInt16(Header.Width);
    out.WriteUInt16(Header.Height);
    out.WriteUInt8(Header.PixelDepth);
    out.WriteUInt8(Header.ImageDescriptor);
    out.Data.reserve(HeaderBytes + qsizetype(Colour.width()) * Colour.height() * 4);
    // The default descriptor puts the origin at the bottom left, so the bottom row goes first.
    for (int y = Colour.height() - 1; y >= 0; --y) {
        for (int x = 0; x < Colour.width(); ++x) {
            const QRgb c = Colour.pixel(x, y);
            out.WriteUInt8(quint8(qBlue(c)));
            out.WriteUInt8(quint8(qGreen(c)));
            out.WriteUInt8(quint8(qRed(c)));
            out.WriteUInt8(quint8(qRed(Alpha.pixel(x, y))));
        }
    }
    return out.Data;
}

bool TTga::SaveTga(const QString& path) {
    QByteArray data = SaveTgaData();
    if (data.isEmpty()) return false;
    // Overwriting a game's picture must not leave it half written when the write fails.
    return ReplaceFileContents(path, data);
}

// The alpha made here is either 0 or 255, so calling this on a picture with partial alpha loses
// the steps between.
void TTga::SplitAlpha() {
    Colour = QImage(Display.size(), QImage::Format_RGB32);
    Alpha = QImage(Display.size(), QImage::Format_RGB32);
    const QRgb transparent = ToRgb(TransparentColour);
    for (int y = 0; y < Display.height(); ++y) {
        for (int x = 0; x < Display.width(); ++x) {
            // ToRgb yields an alpha byte of 255, so the pixel's own is forced to the same value
            // before the comparison.
            const QRgb c = Display.pixel(x, y) | 0xFF000000u;
            const bool clear = c == transparent;
            Colour.setPixel(x, y, clear ? qRgb(255, 255, 255) : c);
            Alpha.setPixel(x, y, qRgb(clear ? 0 : 255, 0, 0));
        }
    }
}

// Alpha must be as large as Colour. Partial alpha survives in Alpha, while Display holds just the
// shown or hidden outcome.
void TTga::BuildDisplay() {
    Display = QImage(Colour.size(), QImage::Format_RGB32);
    const QRgb transparent = ToRgb(TransparentColour);
    for (int y = 0; y < Colour.height(); ++y)
        for (int x = 0; x < Colour.width(); ++x)
            Display.setPixel(x, y,
                             qRed(Alpha.pixel(x, y)) > AlphaThreshold ? Colour.pixel(x, y) : transparent);
}

bool TTga::Crop(int x1, int y1, int x2, int y2) {
    const QImage& source = DisplayOnly ? Display : Colour;
    const int w = source.width();
    const int h = source.height();
    // An empty source would make wrap divide by zero.
    if (w == 0 || h == 0) return false;
    if (x1 == 0 && y1 == 0 && x2 == w && y2 == h) return false;
    const qint64 nw = qint64(x2) - x1;
    const qint64 nh = qint64(y2) - y1;
    if (nw <= 0 || nh <= 0 || nw > MaxSide || nh > MaxSide) return false;
    if (DisplayOnly) {
        Display = cut(Display, x1, y1, int(nw), int(nh));
    } else {
        if (Alpha.size() != Colour.size()) return false;
        // Both layers are cut by the same rectangle to keep each colour with its alpha; Display is
        // then rebuilt from them.
        Colour = cut(Colour, x1, y1, int(nw), int(nh));
        Alpha = cut(Alpha, x1, y1, int(nw), int(nh));
        BuildDisplay();
    }
    return true;
}

void TTga::FreeImages() {
    Display = QImage();
    Colour = QImage();
    Alpha = QImage();
    Loaded = false;
}

// Works on a converted copy, so Display keeps its marker colour. The match is by colour alone, so
// an opaque pixel of exactly that colour also turns transparent.
QImage TTga::Picture() const {
    QImage out = Display.convertToFormat(QImage::Format_ARGB32);
    if (!DisplayTransparent) return out;
    const QRgb transparent = ToRgb(TransparentColour);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if ((line[x] | 0xFF000000u) == transparent) line[x] = 0;
    }
    return out;
}
