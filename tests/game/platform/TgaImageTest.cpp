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

// A 4 x 2 picture, bottom row A A A B, top row C D D D, as a file stores it: the bottom row
// first, or with the origin bit the top row first; its pixels as they are or run-length coded
// (a run, raw pixels across the row end, a run).
std::vector<std::uint8_t> pictureFile(int bits, bool rle, bool topFirst) {
    const std::size_t bpp = std::size_t(bits / 8);
    const int bottom[4] = {0, 0, 0, 1}, top[4] = {2, 3, 3, 3};
    std::vector<int> order(bottom, bottom + 4);
    order.insert(topFirst ? order.begin() : order.end(), top, top + 4);
    std::vector<std::uint8_t> out(18, 0);
    out[2] = rle ? 10 : 2;
    out[12] = 4;
    out[14] = 2;
    out[16] = std::uint8_t(bits);
    out[17] = std::uint8_t((bits == 32 ? 8 : 0) | (topFirst ? 0x20 : 0));
    auto pixel = [&](int p) { out.insert(out.end(), kStored[p], kStored[p] + bpp); };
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
// read beyond; so are the colour-mapped and grey kinds, coded or not.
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
        {"colour-mapped, coded", with(good.size(), {}, 9, 1), kTgaWrongType},
        {"grey, coded", with(good.size(), {}, 11), kTgaWrongType},
        {"grey", with(good.size(), {}, 3), kTgaWrongType},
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

}  // namespace
