/*
 * Builds small TGA files in memory, writes them to a temporary directory, loads them through the
 * renderer and checks the result. The picture tests draw the loaded texture on a quad and sample
 * single pixels or the ink box of the frame, which shows row order, channel order, mirroring,
 * blending and rotation. The loading tests look instead at the size, path and GL name of the
 * texture, or at its refusal. Texture names come from a counter shared by the whole program, so
 * expectations are relative to the value read just before a load.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/platform/TgaImage.h"
#include "game/platform/gl/GLTexture.h"
#include "tests/game/platform/gl/GLScreen.h"
#include "tests/support/TestPaths.h"

namespace {

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255};

// A 2 x 2 picture whose file stores the bottom row (red, green) before the top row (blue, white).
std::vector<std::uint8_t> quadrants(int bits) {
    // Four different colours make each corner recognisable, so a swapped row, a mirrored column or
    // exchanged channels all show up as a wrong colour at a sample point.
    std::vector<std::uint8_t> out;
    for (Rgb c : {kRed, kGreen, kBlue, kWhite}) {
        // TGA stores blue first, so the channels are written in reverse.
        out.insert(out.end(), {std::uint8_t(c.b), std::uint8_t(c.g), std::uint8_t(c.r)});
        if (bits == 32) out.push_back(255);
    }
    return out;
}

// Every byte gets the value, alpha included: 255 at 32 bits is opaque white. The length is exactly
// what the given size needs, and a test that wants too little data passes a smaller height here
// than in the header.
std::vector<std::uint8_t> solid(int w, int h, int bits, std::uint8_t value) {
    return std::vector<std::uint8_t>(std::size_t(w * h * bits / 8), value);
}

class GLTextureScreen : public GLScreen {
protected:
    std::unique_ptr<Texture> load(const std::string& bytes) {
        // The counter gives every file of a test its own name, so a later load does not overwrite
        // an earlier picture.
        std::string path = dir.file("t" + std::to_string(files++) + ".tga");
        writeFile(path, bytes);
        return renderer->loadTexture(path);
    }
    // Draws the whole texture on the rectangle with nearest filtering.
    void drawWhole(const Texture& texture, float x1, float y1, float x2, float y2, float angle = 0,
                   std::uint8_t alpha = 255) {
        renderer->bindTexture(&texture);
        // Without smoothing each texel is a flat block. A 2 x 2 picture on a 40 x 40 rectangle
        // gives blocks of 20 pixels, so a sample 10 pixels in from the edges has exactly the
        // stored colour.
        renderer->setSmoothFiltering(false);
        renderer->drawTexturedQuad(x1, y1, x2, y2, texture.toU(0), texture.toV(0), texture.toU(texture.width),
                                   texture.toV(texture.height), alpha, angle);
        // Unbinds so that later drawing in the test does not pick up this texture.
        renderer->bindTexture(nullptr);
    }

    TempDir dir;
    int files = 0;
};

struct PictureCase {
    const char* name;
    int bits;
    int idLength;
    // Bit 0x20 marks a top-left origin; the low bits hold the number of alpha bits, 8 for the
    // 32-bit case.
    int descriptor;
};

void PrintTo(const PictureCase& c, std::ostream* os) {
    *os << c.name;
}

class TexturePicture : public GLTextureScreen, public testing::WithParamInterface<PictureCase> {};

// The file's rows are taken bottom first unless its descriptor puts the origin at the top left
// (and the file then stores the top row first), the id field is skipped and BGR becomes RGB, so
// every variant shows the same picture the right way round.
TEST_P(TexturePicture, ShowsTheStoredRowsBottomFirst) {
    const PictureCase& c = GetParam();
    std::vector<std::uint8_t> pixels = quadrants(c.bits);
    // Turning the bytes by half their length swaps the two rows: at 24 bits there are 12 bytes, 6
    // to a row. The file then matches its descriptor and must still show the same picture.
    if (c.descriptor & 0x20)
        std::rotate(pixels.begin(), pixels.begin() + std::ptrdiff_t(pixels.size() / 2), pixels.end());
    auto texture = load(makeTga(2, 2, c.bits, pixels, 2, c.idLength, c.descriptor));
    ASSERT_NE(texture, nullptr);
    startFrame(kBlack);
    drawWhole(*texture, 100, 100, 140, 140);
    Frame frame = grab();
    EXPECT_EQ(frame.at(110, 110), kBlue);
    EXPECT_EQ(frame.at(130, 110), kWhite);
    EXPECT_EQ(frame.at(110, 130), kRed);
    EXPECT_EQ(frame.at(130, 130), kGreen);
    EXPECT_EQ(frame.inkBox(kBlack).width(), 40);
}

// The nine id bytes are as long as three 24-bit texels, so a loader that did not skip them would
// shift the colours.
INSTANTIATE_TEST_SUITE_P(Files, TexturePicture,
                         testing::Values(PictureCase{"rgb", 24, 0, 0}, PictureCase{"rgba", 32, 0, 8},
                                         PictureCase{"idField", 24, 9, 0},
                                         PictureCase{"storedTopFirst", 24, 0, 0x20}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GLTextureScreen, FlipHorizontalMirrorsEveryQuad) {
    auto texture = load(makeTga(2, 2, 24, quadrants(24)));
    ASSERT_NE(texture, nullptr);
    startFrame(kBlack);
    // The flag is renderer state and applies until it is reset. The second quad, drawn after the
    // reset from the same texture, shows that the mirroring is done when drawing and does not
    // change the texture.
    renderer->setFlipHorizontal(true);
    drawWhole(*texture, 100, 100, 140, 140);
    renderer->setFlipHorizontal(false);
    drawWhole(*texture, 200, 100, 240, 140);
    Frame frame = grab();
    EXPECT_EQ(frame.at(110, 110), kWhite);
    EXPECT_EQ(frame.at(130, 110), kBlue);
    EXPECT_EQ(frame.at(110, 130), kGreen);
    EXPECT_EQ(frame.at(210, 110), kBlue);
}

TEST_F(GLTextureScreen, AlphaOfTheQuadAndOfTheTexelsBlend) {
    std::vector<std::uint8_t> halfAlpha = solid(2, 2, 32, 255);
    // Alpha is the fourth byte of each texel, so the loop starts at 3 and steps by 4.
    for (std::size_t i = 3; i < halfAlpha.size(); i += 4) halfAlpha[i] = 128;
    auto white = load(makeTga(2, 2, 24, solid(2, 2, 24, 255)));
    auto translucent = load(makeTga(2, 2, 32, halfAlpha));
    ASSERT_NE(white, nullptr);
    ASSERT_NE(translucent, nullptr);
    startFrame(kBlack);
    drawWhole(*white, 100, 100, 120, 120, 0, 128);
    drawWhole(*translucent, 200, 100, 220, 120);
    // The two alphas multiply: 255 * 128 / 255 = 128 for either alone, and 128 * 128 / 255, about
    // 64, for both. The tolerance of 2 leaves room for rounding in the blending.
    drawWhole(*translucent, 300, 100, 320, 120, 0, 128);
    Frame frame = grab();
    EXPECT_PRED3(near, frame.at(110, 110), (Rgb{128, 128, 128}), 2);
    EXPECT_PRED3(near, frame.at(210, 110), (Rgb{128, 128, 128}), 2);
    EXPECT_PRED3(near, frame.at(310, 110), (Rgb{64, 64, 64}), 2);
}

struct TurnCase {
    float angle;
    // The expected ink, with right and bottom being the last inked column and row: a quad from 390
    // to 410 fills columns 390..409.
    Box box;
};

void PrintTo(const TurnCase& c, std::ostream* os) {
    *os << c.angle << " degrees";
}

class QuadRotation : public GLTextureScreen, public testing::WithParamInterface<TurnCase> {};

TEST_P(QuadRotation, TurnsAboutTheCentre) {
    auto texture = load(makeTga(2, 2, 24, solid(2, 2, 24, 255)));
    ASSERT_NE(texture, nullptr);
    startFrame(kBlack);
    // The quad is 20 x 10 about (400, 300). Being oblong, it shows a quarter turn in its bounds:
    // 10 x 20 about the same centre is columns 395..404 and rows 290..309. A turn about a corner
    // would move the box away.
    drawWhole(*texture, 390, 295, 410, 305, GetParam().angle);
    Box box = grab().inkBox(kBlack);
    const Box& want = GetParam().box;
    EXPECT_EQ(box.left, want.left);
    EXPECT_EQ(box.top, want.top);
    EXPECT_EQ(box.right, want.right);
    EXPECT_EQ(box.bottom, want.bottom);
}

INSTANTIATE_TEST_SUITE_P(Angles, QuadRotation,
                         testing::Values(TurnCase{0, {390, 295, 409, 304}},
                                         TurnCase{360, {390, 295, 409, 304}},
                                         TurnCase{90, {395, 290, 404, 309}},
                                         TurnCase{-90, {395, 290, 404, 309}},
                                         TurnCase{180, {390, 295, 409, 304}}));

// The sine of a full turn is not exactly zero in floating point, so slight errors could shift an
// edge or a texel boundary by a pixel. Comparing whole frames catches that where the ink box alone
// would miss changes inside the quad.
TEST_F(GLTextureScreen, AFullTurnDrawsTheSamePixelsAsNone) {
    auto texture = load(makeTga(2, 2, 24, quadrants(24)));
    ASSERT_NE(texture, nullptr);
    startFrame(kBlack);
    drawWhole(*texture, 100, 100, 140, 120, 0);
    Frame none = grab();
    startFrame(kBlack);
    drawWhole(*texture, 100, 100, 140, 120, 360);
    EXPECT_EQ(grab().rgb, none.rgb);
}

TEST_F(GLTextureScreen, NinetyDegreesTurnsThePictureClockwise) {
    auto texture = load(makeTga(2, 2, 24, quadrants(24)));
    ASSERT_NE(texture, nullptr);
    startFrame(kBlack);
    drawWhole(*texture, 100, 100, 140, 140, 90);
    Frame frame = grab();
    // y grows downwards, so a positive angle turns clockwise on the screen: top-left goes top-right.
    EXPECT_EQ(frame.at(130, 110), kBlue);
    // The other corners follow the same way round: white goes from top right to bottom right, red
    // from bottom left to top left.
    EXPECT_EQ(frame.at(130, 130), kWhite);
    EXPECT_EQ(frame.at(110, 110), kRed);
}

struct LoadCase {
    const char* name;
    std::string bytes;
    int width;  // 0: refused
    int height;
};

void PrintTo(const LoadCase& c, std::ostream* os) {
    *os << c.name;
}

class TextureFile : public GLTextureScreen, public testing::WithParamInterface<LoadCase> {};

// Every attempt takes the next name from the program's counter, whether it loads or not.
TEST_P(TextureFile, LoadsOnlyUncompressedPowerOfTwoTrueColour) {
    const LoadCase& c = GetParam();
    std::string path = dir.file("picture.tga");
    writeFile(path, c.bytes);
    // Asking for the next name does not use it up: the texture loaded below gets this very name,
    // and the counter then stands one higher, even after a refusal.
    std::uint32_t name = GLTexture::nextName();
    auto texture = renderer->loadTexture(path);
    EXPECT_EQ(GLTexture::nextName(), name + 1);
    if (c.width == 0) {
        EXPECT_EQ(texture, nullptr);
        return;
    }
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width, c.width);
    EXPECT_EQ(texture->height, c.height);
    EXPECT_EQ(texture->name, path);
    EXPECT_EQ(dynamic_cast<GLTexture&>(*texture).glName, name);
}

// The refused pictures sit close to accepted ones. 1024 is a power of two but over the limit,
// while 512 passes; "runLength" differs in its image type, 10; "shortPixels" declares 4 x 4
// texels, 48 bytes, but holds only 36. "shortHeader" passes its length explicitly, because the
// string would otherwise end at its first zero byte.
INSTANTIATE_TEST_SUITE_P(
    Files, TextureFile,
    testing::Values(LoadCase{"rgb64x32", makeTga(64, 32, 24, solid(64, 32, 24, 7)), 64, 32},
                    LoadCase{"rgba512x2", makeTga(512, 2, 32, solid(512, 2, 32, 7)), 512, 2},
                    LoadCase{"notPowerOfTwo", makeTga(100, 64, 24, solid(100, 64, 24, 7)), 0, 0},
                    LoadCase{"tooWide", makeTga(1024, 2, 24, solid(1024, 2, 24, 7)), 0, 0},
                    LoadCase{"runLength", makeTga(2, 2, 24, solid(2, 2, 24, 7), 10), 0, 0},
                    LoadCase{"sixteenBit", makeTga(2, 2, 16, solid(2, 2, 16, 7)), 0, 0},
                    LoadCase{"shortPixels", makeTga(4, 4, 24, solid(4, 3, 24, 7)), 0, 0},
                    LoadCase{"shortHeader", std::string("\0\0\2\0\0\0\0\0", 8), 0, 0},
                    LoadCase{"empty", "", 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GLTextureScreen, AMissingFileAlsoUsesUpAName) {
    std::uint32_t name = GLTexture::nextName();
    EXPECT_EQ(renderer->loadTexture(dir.file("none.tga")), nullptr);
    auto texture = load(makeTga(2, 2, 24, solid(2, 2, 24, 1)));
    ASSERT_NE(texture, nullptr);
    // The failed load took the name itself, so the next texture gets the one after it.
    EXPECT_EQ(dynamic_cast<GLTexture&>(*texture).glName, name + 1);
}

}  // namespace
