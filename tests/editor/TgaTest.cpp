#include "editor/core/TgaUnit.h"

#include <gtest/gtest.h>

#include "tests/editor/BitmapBytes.h"
#include "tests/support/TestPaths.h"

namespace {

QString q(const std::string& s) {
    return QString::fromStdString(s);
}

// A picture with distinct colours and alpha values in every pixel.
TTga patterned(int w, int h) {
    TTga tga;
    tga.Colour = QImage(w, h, QImage::Format_RGB32);
    tga.Alpha = QImage(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            tga.Colour.setPixel(x, y, qRgb(x * 7 % 256, y * 11 % 256, (x + y) % 256));
            tga.Alpha.setPixel(x, y, qRgb((x * 31 + y * 17) % 256, 0, 0));
        }
    tga.BuildDisplay();
    return tga;
}

QByteArray tgaHeader(quint8 idLength, quint16 colourMapLength, quint16 w, quint16 h, quint8 depth) {
    QByteArray b(18, '\0');
    b[0] = char(idLength);
    b[2] = 2;
    b[5] = char(colourMapLength & 0xFF);
    b[6] = char(colourMapLength >> 8);
    b[12] = char(w & 0xFF);
    b[13] = char(w >> 8);
    b[14] = char(h & 0xFF);
    b[15] = char(h >> 8);
    b[16] = char(depth);
    b[17] = 8;
    return b;
}

TEST(TgaFile, ThreeByTwoIsWrittenBottomRowFirstAndReadsBackEqual) {
    TTga tga = patterned(3, 2);
    TempDir dir;
    const std::string path = dir.file("p.tga");
    ASSERT_TRUE(tga.SaveTga(q(path)));
    const std::string bytes = readFile(path);
    ASSERT_EQ(bytes.size(), 18u + 24u);
    EXPECT_EQ(bytes.substr(12, 4), std::string("\x03\x00\x02\x00", 4));
    EXPECT_EQ(quint8(bytes[2]), 2);
    EXPECT_EQ(quint8(bytes[16]), 32);
    EXPECT_EQ(quint8(bytes[17]), 8);
    const QRgb bottomLeft = tga.Colour.pixel(0, 1);
    EXPECT_EQ(quint8(bytes[18]), qBlue(bottomLeft));
    EXPECT_EQ(quint8(bytes[19]), qGreen(bottomLeft));
    EXPECT_EQ(quint8(bytes[20]), qRed(bottomLeft));
    EXPECT_EQ(quint8(bytes[21]), qRed(tga.Alpha.pixel(0, 1)));

    TTga back;
    ASSERT_TRUE(back.LoadFromFile(q(path)));
    EXPECT_TRUE(back.Loaded);
    EXPECT_EQ(back.Colour, tga.Colour);
    EXPECT_EQ(back.Alpha, tga.Alpha);
    EXPECT_EQ(back.Display, tga.Display);
}

TEST(TgaFile, RefusedFiles) {
    const struct {
        const char* what;
        QByteArray data;
    } cases[] = {
        {"colour-mapped", tgaHeader(0, 256, 1, 1, 32) + QByteArray(4, '\x7f')},
        {"16 bits a pixel", tgaHeader(0, 0, 1, 1, 16) + QByteArray(2, '\x7f')},
        {"header cut short", tgaHeader(0, 0, 1, 1, 32).left(17)},
        {"image ID beyond the file", tgaHeader(200, 0, 1, 1, 32) + "abc"},
        {"size the file cannot hold", tgaHeader(0, 0, 65535, 65535, 32) + QByteArray(64, '\0')},
    };
    for (const auto& c : cases) {
        TTga tga;
        EXPECT_FALSE(tga.LoadTgaData(c.data)) << c.what;
        EXPECT_FALSE(tga.Loaded) << c.what;
    }
}

// Four stored pixels (blue, green, red, alpha) A, B, C, D.
const quint8 Stored[4][4] = {{10, 20, 30, 40}, {50, 60, 70, 80}, {90, 100, 110, 120}, {1, 2, 3, 4}};
// A 4 x 2 picture: the top row C D D D, the bottom row A A A B.
const int TopRow[4] = {2, 3, 3, 3}, BottomRow[4] = {0, 0, 0, 1};

// The picture as a file stores it after the given header (and colour map), each pixel as bpp
// bytes of symbol[p]: the bottom row first, or with the origin bit the top row first; its pixels
// as they are or run-length coded (runs, and raw pixels across a row end).
QByteArray codedFile(QByteArray out, const quint8 (*symbol)[4], int bpp, bool rle, bool topFirst) {
    QList<int> order;
    for (int p : topFirst ? TopRow : BottomRow) order << p;
    for (int p : topFirst ? BottomRow : TopRow) order << p;
    if (topFirst) out[17] = char(out[17] | 0x20);
    auto pixel = [&](int p) { out.append(reinterpret_cast<const char*>(symbol[p]), bpp); };
    for (qsizetype i = 0; i < order.size();) {
        qsizetype run = 1;
        while (rle && i + run < order.size() && order[i + run] == order[i]) ++run;
        qsizetype raw = 1;
        while (rle && run == 1 && i + raw < order.size() &&
               (i + raw + 1 >= order.size() || order[i + raw] != order[i + raw + 1]))
            ++raw;
        if (!rle) {
            pixel(order[i++]);
        } else if (run > 1) {
            out.append(char(0x80 | (run - 1)));
            pixel(order[i]);
            i += run;
        } else {
            out.append(char(raw - 1));
            for (qsizetype k = 0; k < raw; ++k) pixel(order[i + k]);
            i += raw;
        }
    }
    return out;
}

QByteArray pictureFile(int depth, bool rle, bool topFirst) {
    QByteArray header = tgaHeader(0, 0, 4, 2, quint8(depth));
    header[2] = char(rle ? 10 : 2);
    header[17] = char(depth == 32 ? 8 : 0);
    return codedFile(header, Stored, depth / 8, rle, topFirst);
}

// Run-length coded files and files stored top row first read as the same picture as a plain
// bottom-first file, in the layers and in the display-only form.
TEST(TgaFile, RunLengthCodedAndTopFirstFilesReadTheRightWayUp) {
    const struct {
        const char* what;
        int depth;
        bool rle;
        bool topFirst;
    } cases[] = {
        {"raw 24 bits, bottom first", 24, false, false},  {"raw 32 bits, top first", 32, false, true},
        {"coded 24 bits, bottom first", 24, true, false}, {"coded 32 bits, bottom first", 32, true, false},
        {"coded 32 bits, top first", 32, true, true},
    };
    for (const auto& c : cases) {
        const QByteArray file = pictureFile(c.depth, c.rle, c.topFirst);
        TTga tga;
        ASSERT_TRUE(tga.LoadTgaData(file)) << c.what;
        TTga shown;
        shown.DisplayOnly = true;
        ASSERT_TRUE(shown.LoadTgaData(file)) << c.what;
        ASSERT_EQ(tga.Colour.size(), QSize(4, 2)) << c.what;
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 4; ++x) {
                const quint8* p = Stored[(y == 0 ? TopRow : BottomRow)[x]];
                EXPECT_EQ(tga.Colour.pixel(x, y), qRgb(p[2], p[1], p[0])) << c.what << " " << x << "," << y;
                EXPECT_EQ(qRed(tga.Alpha.pixel(x, y)), c.depth == 32 ? p[3] : 255) << c.what;
                EXPECT_EQ(shown.Display.pixel(x, y), qRgb(p[2], p[1], p[0])) << c.what;
            }
    }
}

// A run-length stream that stops early or runs past the last pixel is refused, never read
// beyond; so are the kinds this reader does not decode, a size its packets could never fill
// and a picture wider than any the editor uses.
TEST(TgaFile, BrokenRunLengthStreamsAndOtherKindsAreRefused) {
    const QByteArray good = pictureFile(32, true, false);
    auto with = [&](qsizetype keep, const QByteArray& tail, int type = 10) {
        QByteArray b = good.left(keep) + tail;
        b[2] = char(type);
        return b;
    };
    // 8192 x 8193 pixels in runs of 128 of one pixel each.
    QByteArray big = tgaHeader(0, 0, 8192, 8193, 32);
    big[2] = 10;
    for (int packet = 0; packet < 8193 * 64; ++packet) big.append("\xff\x01\x02\x03\x04", 5);
    QByteArray sparse = tgaHeader(0, 0, 8192, 8192, 32) + QByteArray(64, '\xff');
    sparse[2] = 10;
    const struct {
        const char* what;
        QByteArray data;
    } cases[] = {
        {"no packets", with(18, {})},
        {"cut inside a run's pixel", with(20, {})},
        {"cut inside raw pixels", with(good.size() - 7, {})},
        {"a run past the last pixel", with(18, QByteArray("\x88\x01\x02\x03\x04", 5))},
        {"raw pixels past the last one", with(18, QByteArray(1 + 9 * 4, '\x08'))},
        {"grey, coded", with(good.size(), {}, 11)},
        {"colour-mapped, coded, without a map", with(good.size(), {}, 9)},
        {"a size its packets could never fill", sparse},
        {"more pixels than the editor's pictures have", big},
    };
    for (const auto& c : cases) {
        TTga tga;
        EXPECT_FALSE(tga.LoadTgaData(c.data)) << c.what;
        EXPECT_FALSE(tga.Loaded) << c.what;
    }
}

TEST(TgaFile, ShortPixelDataReadsAsZeroAnd24BitIsOpaque) {
    TTga cut;
    QByteArray data = tgaHeader(0, 0, 2, 1, 32) + QByteArray("\x10\x20\x30\xff", 4);  // second pixel missing
    ASSERT_TRUE(cut.LoadTgaData(data));
    EXPECT_EQ(cut.Colour.pixel(0, 0), qRgb(0x30, 0x20, 0x10));
    EXPECT_EQ(cut.Colour.pixel(1, 0), qRgb(0, 0, 0));
    EXPECT_EQ(qRed(cut.Alpha.pixel(1, 0)), 0);

    TTga rgb;
    ASSERT_TRUE(rgb.LoadTgaData(tgaHeader(0, 0, 2, 1, 24) + QByteArray("\x01\x02\x03\x04\x05\x06", 6)));
    EXPECT_EQ(rgb.Colour.pixel(1, 0), qRgb(6, 5, 4));
    EXPECT_EQ(qRed(rgb.Alpha.pixel(1, 0)), 255);
}

TEST(TgaFile, AlphaThreshold) {
    const struct {
        int alpha;
        bool displayOnly;
        bool opaque;
    } cases[] = {{128, false, false}, {129, false, true}, {0, true, false}, {1, true, true}};
    for (const auto& c : cases) {
        TTga tga;
        tga.DisplayOnly = c.displayOnly;
        ASSERT_TRUE(
            tga.LoadTgaData(tgaHeader(0, 0, 1, 1, 32) + QByteArray("\x10\x20\x30", 3) + char(c.alpha)));
        const QRgb shown = tga.Display.pixel(0, 0);
        EXPECT_EQ(shown == qRgb(0x30, 0x20, 0x10), c.opaque) << c.alpha;
        EXPECT_EQ(shown == qRgb(255, 0, 255), !c.opaque) << c.alpha;
        EXPECT_EQ(tga.Colour.isNull(), c.displayOnly);
        EXPECT_EQ(qAlpha(tga.Picture().pixel(0, 0)), c.opaque ? 255 : 0);
    }
}

TEST(BitmapFile, MagentaPixelsAreTransparentWithAlphaZero) {
    TempDir dir;
    const std::string path = dir.file("m.bmp");
    ASSERT_TRUE(writeFile(path, bitmapBytes(pictureFromRows({"RMG", "BWM"})).toStdString()));
    TTga tga;
    ASSERT_TRUE(tga.LoadFromFile(q(path)));
    EXPECT_EQ(tga.Display.size(), QSize(3, 2));
    EXPECT_EQ(tga.Colour.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(tga.Colour.pixel(0, 1), qRgb(0, 0, 255));
    EXPECT_EQ(qRed(tga.Alpha.pixel(0, 0)), 255);
    EXPECT_EQ(qRed(tga.Alpha.pixel(1, 0)), 0);
    EXPECT_EQ(tga.Colour.pixel(1, 0), qRgb(255, 255, 255));
    EXPECT_EQ(qRed(tga.Alpha.pixel(2, 1)), 0);
    EXPECT_EQ(qAlpha(tga.Picture().pixel(1, 0)), 0);
}

TEST(BitmapFile, PaletteTopDownAndBrokenFiles) {
    // 8 bits a pixel, two palette entries, top-down (negative height), 2 x 2.
    QByteArray b = bitmapBytes(pictureFromRows({"RR"})).left(54);
    auto put32 = [&](int at, qint32 v) { std::memcpy(b.data() + at, &v, 4); };
    put32(10, 54 + 8);
    put32(18, 2);
    put32(22, -2);
    b[28] = 8;
    put32(46, 2);
    b += QByteArray("\xff\x00\x00\x00\x00\xff\x00\x00", 8);  // blue, green
    b += QByteArray("\x00\x01\x00\x00\x01\x00\x00\x00", 8);  // rows of 2 indices, padded to 4
    TTga tga;
    ASSERT_TRUE(tga.LoadBitmapData(b));
    EXPECT_EQ(tga.Display.pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_EQ(tga.Display.pixel(1, 0), qRgb(0, 255, 0));
    EXPECT_EQ(tga.Display.pixel(0, 1), qRgb(0, 255, 0));

    const QByteArray good = bitmapBytes(pictureFromRows({"RG", "BW"}));
    QByteArray huge = good;
    std::memcpy(huge.data() + 18, "\xff\xff\x00\x00", 4);  // 65535 wide in a tiny file
    for (const QByteArray& broken : {good.left(good.size() - 1), huge, QByteArray("BM"), QByteArray()}) {
        TTga t;
        EXPECT_FALSE(t.LoadBitmapData(broken));
        EXPECT_FALSE(t.Loaded);
    }
}

// Run-length coded bitmaps: runs, literal runs with their padding, line ends, moves and the
// end code; pixels the codes skip take the first palette colour.
TEST(BitmapFile, RunLengthCodedPalettePictures) {
    const auto rle = rleBitmapBytes;
    const QRgb k = qRgb(0, 0, 0), r = qRgb(255, 0, 0), g = qRgb(0, 255, 0), b = qRgb(0, 0, 255);
    const struct {
        const char* what;
        QByteArray data;
        std::vector<std::vector<QRgb>> rows;  // top row first
    } cases[] = {
        {"8 bits: run, padded literal, line end, move, run, end",
         rle(4, 2, 8, 1,
             QByteArray("\x01\x01\x00\x03\x02\x03\x01\x00\x00\x00\x00\x02\x02\x00\x02\x03\x00\x01", 18)),
         {{k, k, b, b}, {r, g, b, r}}},
        {"4 bits: alternating run, literal",
         rle(4, 2, 4, 2, QByteArray("\x03\x12\x01\x20\x00\x00\x00\x04\x21\x02\x00\x01", 12)),
         {{g, r, k, g}, {r, g, r, g}}},
        {"codes ending early", rle(3, 1, 8, 1, QByteArray("\x01\x02", 2)), {{g, k, k}}},
    };
    for (const auto& c : cases) {
        TTga tga;
        tga.DisplayOnly = true;
        ASSERT_TRUE(tga.LoadBitmapData(c.data)) << c.what;
        ASSERT_EQ(tga.Display.height(), int(c.rows.size())) << c.what;
        for (int y = 0; y < tga.Display.height(); ++y)
            for (int x = 0; x < tga.Display.width(); ++x)
                EXPECT_EQ(tga.Display.pixel(x, y), c.rows[size_t(y)][size_t(x)])
                    << c.what << " " << x << "," << y;
    }
    TTga huge;
    EXPECT_FALSE(huge.LoadBitmapData(rle(65535, 65535, 8, 1, QByteArray(64, '\x7f'))))
        << "a size the codes could never fill is refused";
    EXPECT_FALSE(huge.LoadBitmapData(rle(8192, 8193, 8, 1, QByteArray(8193 * 32 * 2, '\x7f'))))
        << "more pixels than the editor's pictures have";
    EXPECT_TRUE(huge.LoadBitmapData(rle(16384, 2, 8, 1, QByteArray(512, '\x7f'))))
        << "a long narrow picture is no more than its pixels";
    EXPECT_FALSE(huge.LoadBitmapData(rle(2, 2, 4, 1, QByteArray("\x02\x01\x00\x01", 4))))
        << "8-bit run-length coding needs 8 bits a pixel";
}

TEST(TgaFile, BitmapExtensionFallsBackToTga) {
    TempDir dir;
    const std::string path = dir.file("really_tga.bmp");
    TTga source = patterned(2, 2);
    ASSERT_TRUE(source.SaveTga(q(path)));
    TTga tga;
    ASSERT_TRUE(tga.LoadFromFile(q(path)));
    EXPECT_EQ(tga.Colour, source.Colour);
}

TEST(TgaCrop, RegionsWrapAroundThePicture) {
    TTga tga = patterned(100, 60);
    ASSERT_TRUE(tga.Crop(0, 0, 128, 64));
    ASSERT_EQ(tga.Colour.size(), QSize(128, 64));
    ASSERT_EQ(tga.Display.size(), QSize(128, 64));
    const TTga original = patterned(100, 60);
    for (int x = 100; x < 128; ++x) EXPECT_EQ(tga.Colour.pixel(x, 5), original.Colour.pixel(x - 100, 5));
    for (int y = 60; y < 64; ++y) EXPECT_EQ(tga.Alpha.pixel(7, y), original.Alpha.pixel(7, y - 60));
    EXPECT_EQ(tga.Colour.pixel(127, 63), original.Colour.pixel(27, 3));

    TTga square = patterned(33, 33);
    ASSERT_TRUE(square.Crop(0, 0, 32, 32));
    EXPECT_EQ(square.Colour.size(), QSize(32, 32));
    EXPECT_FALSE(square.Crop(0, 0, 32, 32)) << "the whole picture is no change";
    EXPECT_FALSE(square.Crop(5, 5, 5, 9)) << "an empty region";
    EXPECT_FALSE(TTga().Crop(0, 0, 4, 4)) << "an empty picture";

    TTga shown;
    shown.DisplayOnly = true;
    shown.Display = original.Display;
    ASSERT_TRUE(shown.Crop(-2, 0, 2, 1));
    EXPECT_EQ(shown.Display.pixel(0, 0), original.Display.pixel(98, 0)) << "negative starts wrap too";
}

// A six-entry colour map whose first entry has index 5 (blue first, then alpha); pictures use
// the indices 6, 5, 9 and 10 for A, B, C and D, never entries 7 and 8.
const quint8 MapIndex[4][4] = {{6}, {5}, {9}, {10}};
const quint8 Entries[6][4] = {{10, 20, 30, 40},     {50, 60, 70, 80},    {200, 200, 200, 200},
                              {200, 200, 200, 200}, {90, 100, 110, 120}, {1, 2, 3, 4}};
// The same map in 16-bit entries, five bits each of blue, green and red from the low bit up;
// B's top bit is set, which is no alpha.
const quint16 Entries16[6] = {0x03e0, 0xfc10, 0xffff, 0xffff, 0x0443, 0x421f};

QByteArray mappedFile(int entryBits, bool rle, bool topFirst) {
    QByteArray out = tgaHeader(0, 6, 4, 2, 8);
    out[1] = 1;
    out[2] = char(rle ? 9 : 1);
    out[3] = 5;  // the first entry's index
    out[7] = char(entryBits);
    out[17] = 0;
    for (int e = 0; e < 6; ++e) {
        if (entryBits <= 16)
            out.append(char(Entries16[e] & 0xff)).append(char(Entries16[e] >> 8));
        else
            out.append(reinterpret_cast<const char*>(Entries[e]), entryBits / 8);
    }
    return codedFile(out, MapIndex, 1, rle, topFirst);
}

// Grey pictures store A, B, C and D as the first byte of Stored, for 16 bits then the second as
// alpha.
QByteArray greyFile(int depth, bool rle, bool topFirst) {
    QByteArray out = tgaHeader(0, 0, 4, 2, quint8(depth));
    out[2] = char(rle ? 11 : 3);
    out[17] = char(depth == 16 ? 8 : 0);
    return codedFile(out, Stored, depth / 8, rle, topFirst);
}

struct KindCase {
    const char* what;
    QByteArray file;
    QRgb colour[4];  // A, B, C and D
    int alpha[4];
};

// Colour-mapped and grey files, coded or not and of either origin, read as the layers and the
// display-only picture a true-colour file of the same colours and alpha gives.
TEST(TgaFile, ColourMappedAndGreyFiles) {
    const int opaque[4] = {255, 255, 255, 255};
    const QRgb mapped[4] = {qRgb(70, 60, 50), qRgb(30, 20, 10), qRgb(110, 100, 90), qRgb(3, 2, 1)};
    const QRgb mapped16[4] = {qRgb(255, 0, 132), qRgb(0, 255, 0), qRgb(8, 16, 24), qRgb(132, 132, 255)};
    const QRgb grey[4] = {qRgb(10, 10, 10), qRgb(50, 50, 50), qRgb(90, 90, 90), qRgb(1, 1, 1)};
    auto kind = [](const char* what, const QByteArray& file, const QRgb(&colour)[4], const int(&alpha)[4]) {
        KindCase c{what, file, {}, {}};
        std::copy_n(colour, 4, c.colour);
        std::copy_n(alpha, 4, c.alpha);
        return c;
    };
    const KindCase cases[] = {
        kind("mapped, 24-bit entries", mappedFile(24, false, false), mapped, opaque),
        kind("mapped, 32-bit entries, coded, top first", mappedFile(32, true, true), mapped,
             {80, 40, 120, 4}),
        kind("mapped, 16-bit entries, coded", mappedFile(16, true, false), mapped16, opaque),
        kind("mapped, 15-bit entries, top first", mappedFile(15, false, true), mapped16, opaque),
        kind("grey", greyFile(8, false, false), grey, opaque),
        kind("grey, coded, top first", greyFile(8, true, true), grey, opaque),
        kind("grey and alpha, coded", greyFile(16, true, false), grey, {20, 60, 100, 2}),
        kind("grey and alpha, top first", greyFile(16, false, true), grey, {20, 60, 100, 2}),
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.what);
        TTga tga;
        ASSERT_TRUE(tga.LoadTgaData(c.file));
        TTga shown;
        shown.DisplayOnly = true;
        ASSERT_TRUE(shown.LoadTgaData(c.file));
        ASSERT_EQ(tga.Colour.size(), QSize(4, 2));
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 4; ++x) {
                const int p = (y == 0 ? TopRow : BottomRow)[x];
                EXPECT_EQ(tga.Colour.pixel(x, y), c.colour[p]) << x << "," << y;
                EXPECT_EQ(qRed(tga.Alpha.pixel(x, y)), c.alpha[p]) << x << "," << y;
                EXPECT_EQ(shown.Display.pixel(x, y), c.colour[p]) << x << "," << y;
            }
    }
}

// A colour-mapped or grey file whose map or pixels are cut short, whose map could not be in the
// file, whose indices leave the map or whose packets run past the last pixel is refused, as is
// one whose depths or colour map fields do not fit its kind.
TEST(TgaFile, BrokenColourMappedAndGreyFilesAreRefused) {
    const QByteArray mapped = mappedFile(32, false, false);
    const QByteArray grey = greyFile(16, false, false);
    const int firstIndex = 18 + 6 * 4;
    auto changed = [](QByteArray b, int at, int v) {
        b[at] = char(v);
        return b;
    };
    const struct {
        const char* what;
        QByteArray data;
    } cases[] = {
        {"an index below the map's first", changed(mapped, firstIndex, 4)},
        {"an index past the map's last", changed(mapped, firstIndex + 7, 11)},
        {"an index in a map of no entries", changed(mapped, 5, 0)},
        {"the colour map cut short", mapped.left(18 + 10)},
        {"a map longer than the file", changed(changed(mapped, 5, 0xff), 6, 0xff)},
        {"the indices cut short", mapped.chopped(1)},
        {"a coded run past the last pixel", mappedFile(24, true, false).left(18 + 18) + "\xff\x06"},
        {"8-bit map entries", changed(mapped, 7, 8)},
        {"16-bit indices", changed(mapped, 16, 16)},
        {"colour-mapped without the colour map type", changed(mapped, 1, 0)},
        {"grey with a colour map", changed(grey, 5, 1)},
        {"grey of 24 bits", changed(grey, 16, 24)},
        {"grey cut short", grey.chopped(1)},
        {"coded grey cut inside raw pixels", greyFile(8, true, false).left(18 + 3)},
        {"a coded grey run past the last pixel", greyFile(8, true, false).left(18) + "\x88\x07"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TTga tga;
        EXPECT_FALSE(tga.LoadTgaData(c.data));
        EXPECT_FALSE(tga.Loaded);
    }
}

}  // namespace
