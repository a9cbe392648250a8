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

}  // namespace
