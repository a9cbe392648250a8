#include "game/platform/TgaImage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/TestPaths.h"

namespace {

struct EncodeCase {
    int bits;
    int descriptor;
};

void PrintTo(const EncodeCase& c, std::ostream* os) {
    *os << c.bits << " bits";
}

class TgaEncoder : public testing::TestWithParam<EncodeCase> {};

// What the encoder writes, the decoder reads back unchanged; the bytes on disk are blue first.
TEST_P(TgaEncoder, WritesWhatTheDecoderReadsBack) {
    const EncodeCase& c = GetParam();
    TgaImage image;
    image.width = 4;
    image.height = 2;
    image.bitsPerPixel = c.bits;
    for (int i = 0; i < 4 * 2 * c.bits / 8; ++i) image.pixels.push_back(std::uint8_t(i * 7 + 1));

    std::vector<std::uint8_t> bytes = encodeTga(image);
    ASSERT_EQ(bytes.size(), 18u + image.pixels.size());
    EXPECT_EQ(bytes[2], 2);
    EXPECT_EQ(bytes[12], 4);
    EXPECT_EQ(bytes[14], 2);
    EXPECT_EQ(bytes[16], c.bits);
    EXPECT_EQ(bytes[17], c.descriptor);
    EXPECT_EQ(bytes[18], image.pixels[2]);
    EXPECT_EQ(bytes[20], image.pixels[0]);

    TgaImage back;
    ASSERT_EQ(decodeTga(bytes.data(), bytes.size(), back), kTgaOk);
    EXPECT_EQ(back.width, 4);
    EXPECT_EQ(back.height, 2);
    EXPECT_EQ(back.bitsPerPixel, c.bits);
    EXPECT_EQ(back.pixels, image.pixels);

    TempDir dir;
    ASSERT_TRUE(writeTgaFile(dir.file("out.tga"), image));
    EXPECT_EQ(readFile(dir.file("out.tga")), std::string(bytes.begin(), bytes.end()));
    EXPECT_FALSE(writeTgaFile(dir.file("no/such/folder/out.tga"), image));
}

INSTANTIATE_TEST_SUITE_P(Depths, TgaEncoder, testing::Values(EncodeCase{24, 0}, EncodeCase{32, 8}),
                         [](const auto& info) { return std::to_string(info.param.bits); });

// Four stored pixels (blue, green, red, alpha) A, B, C, D.
const std::uint8_t kStored[4][4] = {{10, 20, 30, 40}, {50, 60, 70, 80}, {90, 100, 110, 120}, {1, 2, 3, 4}};

// A 4 x 2 picture, bottom row A A A B, top row C D D D, as a file stores it after the given
// header (and colour map): the bottom row first, or with the origin bit the top row first; its
// pixels, each stored as bpp bytes of symbol[p], as they are or run-length coded (a run, raw
// pixels across the row end, a run).
std::vector<std::uint8_t> codedFile(std::vector<std::uint8_t> out, const std::uint8_t (*symbol)[4],
                                    std::size_t bpp, bool rle, bool topFirst) {
    const int bottom[4] = {0, 0, 0, 1}, top[4] = {2, 3, 3, 3};
    std::vector<int> order(bottom, bottom + 4);
    order.insert(topFirst ? order.begin() : order.end(), top, top + 4);
    out[12] = 4;
    out[14] = 2;
    if (topFirst) out[17] |= 0x20;
    auto pixel = [&](int p) { out.insert(out.end(), symbol[p], symbol[p] + bpp); };
    for (std::size_t i = 0; i < order.size();) {
        std::size_t run = 1;
        while (rle && i + run < order.size() && order[i + run] == order[i]) ++run;
        std::size_t raw = 1;
        while (rle && run == 1 && i + raw < order.size() &&
               (i + raw + 1 >= order.size() || order[i + raw] != order[i + raw + 1]))
            ++raw;
        if (!rle) {
            pixel(order[i++]);
        } else if (run > 1) {
            out.push_back(std::uint8_t(0x80 | (run - 1)));
            pixel(order[i]);
            i += run;
        } else {
            out.push_back(std::uint8_t(raw - 1));
            for (std::size_t k = 0; k < raw; ++k) pixel(order[i + k]);
            i += raw;
        }
    }
    return out;
}

std::vector<std::uint8_t> pictureFile(int bits, bool rle, bool topFirst) {
    std::vector<std::uint8_t> header(18, 0);
    header[2] = rle ? 10 : 2;
    header[16] = std::uint8_t(bits);
    header[17] = bits == 32 ? 8 : 0;
    return codedFile(header, kStored, std::size_t(bits / 8), rle, topFirst);
}

// The decoded picture: bottom row first, red first.
std::vector<std::uint8_t> expectedPixels(int bits) {
    std::vector<std::uint8_t> out;
    for (int p : {0, 0, 0, 1, 2, 3, 3, 3}) {
        out.insert(out.end(), {kStored[p][2], kStored[p][1], kStored[p][0]});
        if (bits == 32) out.push_back(kStored[p][3]);
    }
    return out;
}

struct LayoutCase {
    const char* name;
    int bits;
    bool rle;
    bool topFirst;
};

void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.name;
}

class TgaLayouts : public testing::TestWithParam<LayoutCase> {};

// Run-length coded files and files stored top row first give the same picture as a plain
// bottom-first file, from memory and from a file.
TEST_P(TgaLayouts, GiveThePictureBottomRowFirst) {
    const LayoutCase& c = GetParam();
    const std::vector<std::uint8_t> bytes = pictureFile(c.bits, c.rle, c.topFirst);
    TgaImage image;
    ASSERT_EQ(decodeTga(bytes.data(), bytes.size(), image), kTgaOk);
    EXPECT_EQ(image.width, 4);
    EXPECT_EQ(image.height, 2);
    EXPECT_EQ(image.pixels, expectedPixels(c.bits));

    TempDir dir;
    writeFile(dir.file("p.tga"), std::string(bytes.begin(), bytes.end()));
    TgaImage fromFile;
    ASSERT_EQ(readTgaFile(dir.file("p.tga"), fromFile), kTgaOk);
    EXPECT_EQ(fromFile.pixels, image.pixels);
}

INSTANTIATE_TEST_SUITE_P(Files, TgaLayouts,
                         testing::Values(LayoutCase{"raw24BottomFirst", 24, false, false},
                                         LayoutCase{"raw32TopFirst", 32, false, true},
                                         LayoutCase{"rle24BottomFirst", 24, true, false},
                                         LayoutCase{"rle32BottomFirst", 32, true, false},
                                         LayoutCase{"rle32TopFirst", 32, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A run-length stream that stops early or runs past the picture's last pixel is refused, never
// read beyond; so are kinds not read and depths their kind has not.
TEST(TgaRunLength, BrokenStreamsAndOtherKindsAreRefused) {
    const std::vector<std::uint8_t> good = pictureFile(32, true, false);
    auto with = [&](std::size_t keep, std::vector<std::uint8_t> tail, int type = 10, int mapType = 0) {
        std::vector<std::uint8_t> b(good.begin(), good.begin() + std::ptrdiff_t(keep));
        b.insert(b.end(), tail.begin(), tail.end());
        b[1] = std::uint8_t(mapType);
        b[2] = std::uint8_t(type);
        return b;
    };
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
        int result;
    } cases[] = {
        {"no packets", with(18, {}), kTgaShortRead},
        {"cut inside a run's pixel", with(20, {}), kTgaShortRead},
        {"cut inside raw pixels", with(good.size() - 7, {}), kTgaShortRead},
        {"a run past the last pixel", with(18, {0x88, 1, 2, 3, 4}), kTgaBadPackets},
        {"raw pixels past the last one", with(18, std::vector<std::uint8_t>(1 + 9 * 4, 0x08)),
         kTgaBadPackets},
        {"colour-mapped, coded, 32-bit indices", with(good.size(), {}, 9, 1), kTgaBadDepth},
        {"grey, coded, 32 bits", with(good.size(), {}, 11), kTgaBadDepth},
        {"grey, 32 bits", with(good.size(), {}, 3), kTgaBadDepth},
        {"true colour with a colour map type", with(good.size(), {}, 10, 1), kTgaWrongType},
        {"no picture", with(good.size(), {}, 0), kTgaWrongType},
    };
    TempDir dir;
    for (const auto& c : cases) {
        TgaImage image;
        EXPECT_EQ(decodeTga(c.bytes.data(), c.bytes.size(), image), c.result) << c.what;
        EXPECT_TRUE(image.pixels.empty()) << c.what;
        writeFile(dir.file("p.tga"), std::string(c.bytes.begin(), c.bytes.end()));
        EXPECT_EQ(readTgaFile(dir.file("p.tga"), image), c.result) << c.what;
    }
}

// The entries of a six-entry colour map whose first has index 5, blue first (the last byte is
// alpha); pictures use the indices 6, 5, 9 and 10 for A, B, C and D. Entries 7 and 8 are
// never used.
const std::uint8_t kMapIndex[4][4] = {{6}, {5}, {9}, {10}};
const std::uint8_t kEntries[6][4] = {{10, 20, 30, 40},     {50, 60, 70, 80},    {200, 200, 200, 200},
                                     {200, 200, 200, 200}, {90, 100, 110, 120}, {1, 2, 3, 4}};
// The same map in 16-bit entries, five bits each of blue, green and red from the low bit up;
// B's top bit is set, which is no alpha.
const std::uint16_t kEntries16[6] = {0x03e0, 0xfc10, 0xffff, 0xffff, 0x0443, 0x421f};

std::vector<std::uint8_t> mappedFile(int entryBits, bool rle, bool topFirst) {
    std::vector<std::uint8_t> out(18, 0);
    out[1] = 1;
    out[2] = rle ? 9 : 1;
    out[3] = 5;  // the first entry's index
    out[5] = 6;  // entries
    out[7] = std::uint8_t(entryBits);
    out[16] = 8;
    for (int e = 0; e < 6; ++e) {
        if (entryBits <= 16)
            out.insert(out.end(), {std::uint8_t(kEntries16[e] & 0xff), std::uint8_t(kEntries16[e] >> 8)});
        else
            out.insert(out.end(), kEntries[e], kEntries[e] + entryBits / 8);
    }
    return codedFile(out, kMapIndex, 1, rle, topFirst);
}

// Grey pictures store A, B, C and D as the first byte of kStored, then for 16 bits the second
// as alpha.
std::vector<std::uint8_t> greyFile(int bits, bool rle, bool topFirst) {
    std::vector<std::uint8_t> out(18, 0);
    out[2] = rle ? 11 : 3;
    out[16] = std::uint8_t(bits);
    out[17] = bits == 16 ? 8 : 0;
    return codedFile(out, kStored, std::size_t(bits / 8), rle, topFirst);
}

struct KindCase {
    const char* what;
    std::vector<std::uint8_t> file;
    int bits;                    // of the decoded picture
    std::uint8_t decoded[4][4];  // A, B, C and D as RGB or RGBA
};

// Colour-mapped and grey files, coded or not and of either origin, decode to the layout of a
// true-colour file: bottom row first, RGB or RGBA, from memory and from a file.
TEST(TgaKinds, ColourMappedAndGreyGiveTheTrueColourLayout) {
    const KindCase cases[] = {
        {"mapped, 24-bit entries",
         mappedFile(24, false, false),
         24,
         {{70, 60, 50}, {30, 20, 10}, {110, 100, 90}, {3, 2, 1}}},
        {"mapped, 32-bit entries, coded, top first",
         mappedFile(32, true, true),
         32,
         {{70, 60, 50, 80}, {30, 20, 10, 40}, {110, 100, 90, 120}, {3, 2, 1, 4}}},
        {"mapped, 16-bit entries, coded",
         mappedFile(16, true, false),
         24,
         {{255, 0, 132}, {0, 255, 0}, {8, 16, 24}, {132, 132, 255}}},
        {"mapped, 15-bit entries, top first",
         mappedFile(15, false, true),
         24,
         {{255, 0, 132}, {0, 255, 0}, {8, 16, 24}, {132, 132, 255}}},
        {"grey", greyFile(8, false, false), 24, {{10, 10, 10}, {50, 50, 50}, {90, 90, 90}, {1, 1, 1}}},
        {"grey, coded, top first",
         greyFile(8, true, true),
         24,
         {{10, 10, 10}, {50, 50, 50}, {90, 90, 90}, {1, 1, 1}}},
        {"grey and alpha, coded",
         greyFile(16, true, false),
         32,
         {{10, 10, 10, 20}, {50, 50, 50, 60}, {90, 90, 90, 100}, {1, 1, 1, 2}}},
        {"grey and alpha, top first",
         greyFile(16, false, true),
         32,
         {{10, 10, 10, 20}, {50, 50, 50, 60}, {90, 90, 90, 100}, {1, 1, 1, 2}}},
    };
    TempDir dir;
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint8_t> expected;
        for (int p : {0, 0, 0, 1, 2, 3, 3, 3})
            expected.insert(expected.end(), c.decoded[p], c.decoded[p] + c.bits / 8);
        TgaImage image;
        ASSERT_EQ(decodeTga(c.file.data(), c.file.size(), image), kTgaOk);
        EXPECT_EQ(image.width, 4);
        EXPECT_EQ(image.height, 2);
        EXPECT_EQ(image.bitsPerPixel, c.bits);
        EXPECT_EQ(image.pixels, expected);

        writeFile(dir.file("p.tga"), std::string(c.file.begin(), c.file.end()));
        TgaImage fromFile;
        ASSERT_EQ(readTgaFile(dir.file("p.tga"), fromFile), kTgaOk);
        EXPECT_EQ(fromFile.pixels, expected);
    }
}

// A colour-mapped or grey file whose map or pixels are cut short, whose map could not be in the
// file, whose indices leave the map or whose packets run past the last pixel is refused, as is
// one whose depths or colour map type do not fit its kind.
TEST(TgaKinds, BrokenColourMappedAndGreyFilesAreRefused) {
    const std::vector<std::uint8_t> mapped = mappedFile(32, false, false);
    const std::vector<std::uint8_t> grey = greyFile(16, false, false);
    const std::size_t firstIndex = 18 + 6 * 4;
    auto changed = [](std::vector<std::uint8_t> b, std::size_t at, std::uint8_t v) {
        b[at] = v;
        return b;
    };
    auto cut = [](const std::vector<std::uint8_t>& b, std::size_t keep) {
        return std::vector<std::uint8_t>(b.begin(), b.begin() + std::ptrdiff_t(keep));
    };
    auto then = [](std::vector<std::uint8_t> b, std::vector<std::uint8_t> tail) {
        b.insert(b.end(), tail.begin(), tail.end());
        return b;
    };
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
        int result;
    } cases[] = {
        {"an index below the map's first", changed(mapped, firstIndex, 4), kTgaBadIndex},
        {"an index past the map's last", changed(mapped, firstIndex + 7, 11), kTgaBadIndex},
        {"an index in a map of no entries", changed(mapped, 5, 0), kTgaBadIndex},
        {"the colour map cut short", cut(mapped, 18 + 10), kTgaShortRead},
        {"a map longer than any file", changed(changed(mapped, 5, 0xff), 6, 0xff), kTgaShortRead},
        {"the indices cut short", cut(mapped, mapped.size() - 1), kTgaShortRead},
        {"a coded run past the last pixel", then(cut(mappedFile(24, true, false), 18 + 18), {0xff, 6}),
         kTgaBadPackets},
        {"8-bit map entries", changed(mapped, 7, 8), kTgaBadDepth},
        {"16-bit indices", changed(mapped, 16, 16), kTgaBadDepth},
        {"colour-mapped without the colour map type", changed(mapped, 1, 0), kTgaWrongType},
        {"grey with a colour map type", changed(grey, 1, 1), kTgaWrongType},
        {"grey of 24 bits", changed(grey, 16, 24), kTgaBadDepth},
        {"grey cut short", cut(grey, grey.size() - 1), kTgaShortRead},
        {"coded grey cut inside raw pixels", cut(greyFile(8, true, false), 18 + 3), kTgaShortRead},
        {"a coded grey run past the last pixel", then(cut(greyFile(8, true, false), 18), {0x88, 7}),
         kTgaBadPackets},
    };
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TgaImage image;
        EXPECT_EQ(decodeTga(c.bytes.data(), c.bytes.size(), image), c.result);
        EXPECT_TRUE(image.pixels.empty());
        writeFile(dir.file("p.tga"), std::string(c.bytes.begin(), c.bytes.end()));
        EXPECT_EQ(readTgaFile(dir.file("p.tga"), image), c.result);
    }
}

}  // namespace
