/*
 * Tests the software device through a 64 x 48 in-memory output, together with its matrices,
 * textures and fonts. The fixture creates the device and sets a projection whose origin is the
 * screen's centre with y up, so vertices are given in that space while results are read back as
 * pixels counted from the top left. Drawing has an effect only between beginScene and endScene,
 * and present hands the finished back buffer to the output. The font tests use a tiny hand-made
 * glyph set, so that the expected positions can be worked out by hand.
 */
#include "game/platform/soft/SoftDevice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "game/platform/TgaImage.h"
#include "game/platform/soft/SoftFont.h"
#include "game/platform/soft/SoftMemoryOutput.h"
#include "game/platform/soft/SoftTexture.h"
#include "game/platform/soft/SoftVertexBuffer.h"
#include "tests/support/TestPaths.h"

namespace {

struct Device : testing::Test {
    // Declared before device so that it is destroyed after it; the device is given a pointer to
    // it.
    SoftMemoryOutput output{64, 48};
    std::unique_ptr<SoftDevice> device;

    void SetUp() override {
        std::string error;
        device = SoftDevice::create(SoftPresentParameters{64, 48, true}, &output, error);
        ASSERT_NE(device, nullptr) << error;
        // The y-up space centred on the screen that the back-end uses.
        device->setTransform(SoftTransform::Projection, SoftMatrix::orthographic(64, 48, 0, 1));
    }
};

TEST_F(Device, RefusesUnusableSizesAndOutputsThatDoNotOpen) {
    std::string error;
    EXPECT_EQ(SoftDevice::create(SoftPresentParameters{0, 48, true}, &output, error), nullptr);
    // 100000 * 100000 pixels overflow a 32-bit count, so a wrapped product must not pass for a
    // usable size.
    EXPECT_EQ(SoftDevice::create(SoftPresentParameters{100000, 100000, true}, &output, error), nullptr);
    EXPECT_FALSE(error.empty());
    SoftMemoryOutput closed(0, 0);
    EXPECT_FALSE(closed.open(0, 48));
}

TEST_F(Device, ClearsColourAndDepthAndPresentsTheWholeBackBuffer) {
    device->clear(true, true, 0xff112233u, 1.0f);
    EXPECT_EQ(device->pixel(0, 0), 0xff112233u);
    EXPECT_EQ(device->pixel(63, 47), 0xff112233u);
    EXPECT_EQ(device->depth()[100], 0xffff);
    device->clear(false, true, 0, 0.5f);
    EXPECT_EQ(device->pixel(5, 5), 0xff112233u);
    // Depths are 16-bit: 0.5 * 65535 = 32767.5, which rounds to 32768.
    EXPECT_EQ(device->depth()[100], 32768);
    device->present();
    ASSERT_EQ(output.frame().size(), 64u * 48u);
    EXPECT_EQ(output.frame()[0], 0xff112233u);
    EXPECT_EQ(output.frameWidth(), 64);
}

TEST_F(Device, DrawsOnlyInsideAScene) {
    SoftVertexBuffer quad(4);
    quad[0] = SoftVertex{-32, 24, 1, 0xffffffffu, 0, 0};
    quad[1] = SoftVertex{32, 24, 1, 0xffffffffu, 0, 0};
    quad[2] = SoftVertex{32, -24, 1, 0xffffffffu, 0, 0};
    quad[3] = SoftVertex{-32, -24, 1, 0xffffffffu, 0, 0};
    device->clear(true, true, 0xff000000u, 1.0f);
    device->draw(SoftPrimitive::TriangleFan, quad, 0, 2);
    EXPECT_EQ(device->pixel(10, 10), 0xff000000u);
    EXPECT_TRUE(device->beginScene());
    EXPECT_FALSE(device->beginScene());
    // More primitives than the buffer holds draw what it holds.
    device->draw(SoftPrimitive::TriangleFan, quad, 0, 9);
    // A line from vertex 3 would need a vertex 4, which the buffer of four lacks, so there is no
    // whole line to draw.
    device->draw(SoftPrimitive::LineList, quad, 3, 1);
    EXPECT_TRUE(device->endScene());
    EXPECT_FALSE(device->endScene());
    EXPECT_EQ(device->pixel(10, 10), 0xffffffffu);
    EXPECT_EQ(device->pixel(63, 47), 0xffffffffu);
}

TEST_F(Device, TheProjectionMapsTheCentredYUpSpaceOntoThePixels) {
    SoftVertexBuffer quad(4);
    // (x - 32, -(y - 24)) of the pixel rectangle (4, 6)-(14, 10).
    const float corners[4][2] = {{4, 6}, {14, 6}, {14, 10}, {4, 10}};
    for (int i = 0; i < 4; ++i)
        quad[std::size_t(i)] = SoftVertex{corners[i][0] - 32, -(corners[i][1] - 24), 1, 0xff00ff00u, 0, 0};
    device->clear(true, true, 0xff000000u, 1.0f);
    device->beginScene();
    device->draw(SoftPrimitive::TriangleFan, quad, 0, 2);
    device->endScene();
    // Left and top edges belong to the rectangle, right and bottom ones do not: x runs from 4 to
    // 13 and y from 6 to 9, and the pixels just outside stay black.
    EXPECT_EQ(device->pixel(4, 6), 0xff00ff00u);
    EXPECT_EQ(device->pixel(13, 9), 0xff00ff00u);
    EXPECT_EQ(device->pixel(14, 9), 0xff000000u);
    EXPECT_EQ(device->pixel(4, 10), 0xff000000u);
    EXPECT_EQ(device->pixel(3, 6), 0xff000000u);
    EXPECT_EQ(device->pixel(4, 5), 0xff000000u);
}

TEST(SoftMatrix, RotationTurnsCounterClockwiseWithYUpAndComposesLeftToRight) {
    float x = 1, y = 0, z = 0, w = 1;
    SoftMatrix::rotationZ(float(M_PI / 2)).transform(x, y, z, w);
    EXPECT_NEAR(x, 0, 1e-6);
    EXPECT_NEAR(y, 1, 1e-6);
    // About (10, 0): translate to the origin, turn, translate back.
    SoftMatrix about = SoftMatrix::translation(-10, 0, 0) * SoftMatrix::rotationZ(float(M_PI)) *
                       SoftMatrix::translation(10, 0, 0);
    // The leftmost matrix acts first: 12 moves to 2, turns to -2 and moves back to 8.
    x = 12, y = 0, z = 0;
    about.transform(x, y, z, w);
    EXPECT_NEAR(x, 8, 1e-5);
    EXPECT_NEAR(y, 0, 1e-5);
    SoftMatrix ortho = SoftMatrix::orthographic(800, 600, 0, 1);
    x = 400, y = -300, z = 1;
    ortho.transform(x, y, z, w);
    EXPECT_FLOAT_EQ(x, 1);
    EXPECT_FLOAT_EQ(y, -1);
    EXPECT_FLOAT_EQ(z, 1);
}

TEST(SoftTexture, LoadsATgaWithItsTopRowFirstAndRefusesWhatTheReaderRefuses) {
    TempDir dir;
    // 2 x 2, 32 bits, stored bottom row first: bottom (blue, green), top (red, white half alpha).
    std::string bytes(18, '\0');
    // Byte 2 is the TGA image type, 12 and 14 are the low bytes of width and height, and 16 is the
    // bits per pixel.
    bytes[2] = 2;
    bytes[12] = 2;
    bytes[14] = 2;
    bytes[16] = 32;
    const unsigned char pixels[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
    bytes.append(reinterpret_cast<const char*>(pixels), sizeof pixels);
    ASSERT_TRUE(writeFile(dir.file("t.tga"), bytes));
    int result = -1;
    auto texture = SoftTexture::loadTga(dir.file("t.tga"), result);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(result, kTgaOk);
    EXPECT_EQ(texture->at(0, 0), 0xffff0000u);
    EXPECT_EQ(texture->at(1, 0), 0x80ffffffu);
    EXPECT_EQ(texture->at(0, 1), 0xff0000ffu);
    // Column -1 wraps to 1 and row 3 to 1, which is the green pixel.
    EXPECT_EQ(texture->at(-1, 3), 0xff00ff00u);  // wrapped
    bytes[12] = 3;
    ASSERT_TRUE(writeFile(dir.file("odd.tga"), bytes));
    EXPECT_EQ(SoftTexture::loadTga(dir.file("odd.tga"), result), nullptr);
    EXPECT_EQ(result, kTgaBadSize);
    EXPECT_EQ(SoftTexture::loadTga(dir.file("missing.tga"), result), nullptr);
    EXPECT_EQ(result, kTgaCannotOpen);
}

// A font of two glyphs: 'A' a 2 x 3 block, ' ' only an advance.
GlyphSet blockGlyphs() {
    GlyphSet set;
    set.ascent = 4;
    set.descent = 2;
    set.externalLeading = 1;
    // The array starts at kFirstChar, which is the space, so index 0 below is ' '.
    GlyphBitmap& a = set.glyphs['A' - GlyphSet::kFirstChar];
    a.width = 2;
    a.rows = 3;
    a.left = 1;
    a.top = 3;
    a.advance = 4;
    a.coverage.assign(6, 255);
    set.glyphs[0].advance = 3;
    return set;
}

struct FontCase {
    const char* name;
    SoftRect rect;
    int flags;
    int inkLeft, inkTop;  // top-left pixel of the first 'A', or -1 for none drawn
};

class FontPlacement : public Device, public testing::WithParamInterface<FontCase> {};

// The expected numbers follow from centring in whole pixels. In {0, 0, 31, 20} the pen starts at
// (31 - 11) / 2 = 10 and the line at (20 - 7) / 2 = 6, putting ink at (11, 7); without the leading
// the line starts at (20 - 6) / 2 = 7. In the rectangle only 2 wide, (2 - 11) / 2 rounds towards
// zero to -4, so the pen is at 16 and the ink at 17.
TEST_P(FontPlacement, PutsTheLineWhereTheFlagsSay) {
    SoftFont font(blockGlyphs());
    device->clear(true, false, 0xff000000u, 1);
    device->beginScene();
    font.draw(*device, "A A", GetParam().rect, GetParam().flags, 0xffffffffu);
    device->endScene();
    int left = -1, top = -1;
    // Rows are searched from the top and each from the left, so the first inked pixel is the
    // top-left one of the first 'A'. Both values stay -1 when nothing was drawn.
    for (int y = 0; y < 48 && left < 0; ++y)
        for (int x = 0; x < 64; ++x)
            if (device->pixel(x, y) != 0xff000000u) {
                top = y;
                left = x;
                break;
            }
    if (left >= 0)
        for (int x = 0; x < 64; ++x)
            if (device->pixel(x, top) != 0xff000000u) {
                left = x;
                break;
            }
    EXPECT_EQ(left, GetParam().inkLeft);
    EXPECT_EQ(top, GetParam().inkTop);
}

// "A A" is 4 + 3 + 4 = 11 wide; the line 6 high, 7 with the leading; ink starts 1 right of the
// pen and 1 below the line's top (ascent 4, glyph top 3).
INSTANTIATE_TEST_SUITE_P(Flags, FontPlacement,
                         testing::Values(FontCase{"topLeftNoSize", {10, 10, 10, 10}, 0x320, 11, 11},
                                         FontCase{"centredBothWays", {0, 0, 31, 20}, 0x325, 11, 7},
                                         FontCase{"centredWithoutLeading", {0, 0, 31, 20}, 0x125, 11, 8},
                                         FontCase{"spillsOverANarrowRect", {20, 0, 22, 20}, 0x325, 17, 7},
                                         FontCase{
                                             "clippedAwayWithoutNoClip", {10, 10, 10, 10}, 0x20, -1, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SoftFont, MeasuresOnlyCharactersItHas) {
    SoftFont font(blockGlyphs());
    EXPECT_EQ(font.textWidth("A A"), 11);
    // Characters without a glyph add no width. 0xff is negative where char is signed, so it must
    // not reach the glyph array as a plain index.
    EXPECT_EQ(font.textWidth("A\x01\xff"), 4);
    EXPECT_EQ(font.lineHeight(false), 6);
    EXPECT_EQ(font.lineHeight(true), 7);
}

}  // namespace

namespace {

// A quad of the device's y-up space covering pixels (x0, y0)-(x1, y1) at depth z.
void drawDepthQuad(SoftDevice& device, float x0, float y0, float x1, float y1, float z, std::uint32_t argb) {
    // 32 and 24 are half of 64 x 48, so this helper fits only a device of the fixture's size.
    SoftVertexBuffer quad(4);
    const float corners[4][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    for (std::size_t i = 0; i < 4; ++i)
        quad[i] = SoftVertex{corners[i][0] - 32, -(corners[i][1] - 24), z, argb, 0, 0};
    device.draw(SoftPrimitive::TriangleFan, quad, 0, 2);
}

TEST_F(Device, DepthTestingHoldsBeforeAndAfterTheDepthBufferStopsBeingUniform) {
    device->setDepthTest(true);
    device->setDepthCompare(SoftCompare::LessEqual);
    // The clear leaves one depth everywhere, and the first two quads are tested against that. The
    // corner quad then makes the buffer uneven, so the last quad passes at some pixels and fails
    // at others.
    device->clear(true, true, 0xff000000u, 0.5f);
    device->beginScene();
    drawDepthQuad(*device, 0, 0, 64, 48, 1.0f, 0xffff0000u);  // behind everything: not drawn
    EXPECT_EQ(device->pixel(10, 10), 0xff000000u);
    drawDepthQuad(*device, 0, 0, 64, 48, 0.5f, 0xff00ff00u);  // at the cleared depth: drawn
    EXPECT_EQ(device->pixel(10, 10), 0xff00ff00u);
    drawDepthQuad(*device, 0, 0, 10, 10, 0.25f, 0xff0000ffu);  // nearer, and written
    drawDepthQuad(*device, 0, 0, 64, 48, 0.5f, 0xffffffffu);   // now only outside the near corner
    device->endScene();
    EXPECT_EQ(device->pixel(5, 5), 0xff0000ffu);
    EXPECT_EQ(device->pixel(20, 20), 0xffffffffu);
    // Row 5, column 5: 0.25 * 65535 = 16383.75, rounded to 16384. The white quad, refused here,
    // has not overwritten it.
    EXPECT_EQ(device->depth()[5 * 64 + 5], 16384);
}

}  // namespace
