/*
 * Draws text through the renderer, reads the frame back and judges it mostly by the ink box, the
 * bounds of the pixels that differ from the black background. Positions are given on the 800 x 600
 * screen, and the tests derive from them where the first and last inked rows and columns must
 * fall. The fixed-size tests share one 16-unit font made during set-up, while the scaled ones
 * measure a reference at the starting window size before they resize. Ink stays in the frame until
 * startFrame clears it, so a test that compares two drawings clears between them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/platform/gl/GLFont.h"
#include "tests/game/platform/gl/GLScreen.h"
#include "tests/support/TestPaths.h"

namespace {

// Rgb is the type read back from a frame; Colour is the type the drawing calls take.
constexpr Rgb kBlack{0, 0, 0};
const Colour kWhite = makeColour(255, 255, 255);

class GLTextScreen : public GLScreen {
protected:
    void SetUp() override {
        GLScreen::SetUp();
        // A fatal assertion in the base set-up only leaves that function, so without this check
        // the next line would use a renderer that may not exist.
        if (HasFatalFailure()) return;
        font = renderer->createFont("Arial", 16, 0);
        ASSERT_NE(font, nullptr);
        startFrame(kBlack);
    }
    // The cast is to a reference, so a font of another class throws std::bad_cast and fails the
    // test instead of yielding a null pointer.
    const GLFont& glFont() const { return dynamic_cast<const GLFont&>(*font); }

    std::unique_ptr<Font> font;
};

TEST_F(GLTextScreen, ArialResolvesToAMetricCompatibleSans) {
    EXPECT_EQ(font->height(), 16);
    EXPECT_NE(glFont().file().find("LiberationSans-Regular"), std::string::npos) << glFont().file();
    // Unequal advances show that a proportional face was loaded, not a fixed-width one.
    EXPECT_GT(glFont().advance('W'), glFont().advance('i'));
    // Character 200 lies outside the glyph range 32..127, so it must take no room.
    EXPECT_EQ(glFont().advance(200), 0);
    // The width of a text is the plain sum of its advances, with no kerning between the letters.
    EXPECT_EQ(glFont().textWidth("Wi"), glFont().advance('W') + glFont().advance('i'));
    EXPECT_NEAR(glFont().ascent() + glFont().descent(), 16, 1);
}

TEST_F(GLTextScreen, FlagsAndTheSystemFaceChooseTheirStyles) {
    auto bold = renderer->createFont("Arial", 16, kFontBold);
    auto italic = renderer->createFont("Arial", 16, kFontItalic);
    auto system = renderer->createFont("System", 16, 0);
    EXPECT_NE(dynamic_cast<const GLFont&>(*bold).file().find("Bold"), std::string::npos);
    EXPECT_NE(dynamic_cast<const GLFont&>(*italic).file().find("Italic"), std::string::npos);
    // No flag is passed for "System", so the bold sans file must follow from the face name alone.
    EXPECT_NE(dynamic_cast<const GLFont&>(*system).file().find("Bold"), std::string::npos);
    EXPECT_NE(dynamic_cast<const GLFont&>(*system).file().find("Sans"), std::string::npos);
}

TEST_F(GLTextScreen, DrawTextPutsTheBaselineHalfAFontBelowY) {
    // The font is 16 high, so the baseline is at 200 + 8 = 208 and the last inked row is the one
    // above it, 207. H has no descender that could reach lower.
    renderer->drawText(font.get(), 100, 200, makeColour(255, 0, 0), "%s", "HHH");
    Frame frame = grab();
    Box box = frame.inkBox(kBlack);
    ASSERT_FALSE(box.empty());
    // Capitals sit on the baseline at y + 8 and start about at x.
    EXPECT_EQ(box.bottom, 207);
    EXPECT_NEAR(box.left, 101, 2);
    // The advances include the blank space at the sides of the letters, which the ink box leaves
    // out, hence the tolerance.
    EXPECT_NEAR(box.width(), glFont().textWidth("HHH"), 3);
    // The ink takes the colour given.
    Rgb strongest = frame.at(box.left, box.bottom);
    // Smoothed edges carry only part of the colour, and the corner of the box may be such a pixel
    // or blank, so the search takes the reddest pixel in the whole box.
    for (int y = box.top; y <= box.bottom; ++y)
        for (int x = box.left; x <= box.right; ++x)
            if (frame.at(x, y).r > strongest.r) strongest = frame.at(x, y);
    EXPECT_GT(strongest.r, 240);
    EXPECT_EQ(strongest.g, 0);
    EXPECT_EQ(strongest.b, 0);
}

TEST_F(GLTextScreen, DrawTextInRectCentresTheInk) {
    // The rectangle's centre is ((300 + 500) / 2, (280 + 320) / 2) = (400, 300). No letter of
    // "Centred" descends, so the last inked row is 299.
    renderer->drawTextInRect(font.get(), 300, 280, 500, 320, kWhite, "%s", "Centred");
    Box box = grab().inkBox(kBlack);
    ASSERT_FALSE(box.empty());
    EXPECT_NEAR((box.left + box.right) / 2.0, 400, 3);
    // The baseline lies on the rectangle's middle row.
    EXPECT_EQ(box.bottom, 299);
    EXPECT_GT(box.top, 280);
}

TEST_F(GLTextScreen, TooWideTextSpillsOverBothSidesOfItsRectangle) {
    // The rectangle is only 20 wide around x = 400. Ink beyond 340 and 460 shows that the text is
    // neither clipped to it nor started at its left edge.
    renderer->drawTextInRect(font.get(), 390, 280, 410, 320, kWhite, "%s", "A line far wider than its box");
    Box box = grab().inkBox(kBlack);
    ASSERT_FALSE(box.empty());
    EXPECT_LT(box.left, 340);
    EXPECT_GT(box.right, 460);
    EXPECT_NEAR((box.left + box.right) / 2.0, 400, 3);
}

TEST_F(GLTextScreen, TextRunningOffTheScreenStillShowsItsVisiblePart) {
    // Each line crosses one edge: the first starts left of column 0, the second has its baseline
    // at -4 + 8 = 4 so only the feet of its letters show, and the third runs past column 799. A
    // renderer that dropped a whole string because its start is off the screen would fail the left
    // and top checks.
    renderer->drawText(font.get(), -30, 100, kWhite, "%s", "MMMMMMMM");
    renderer->drawText(font.get(), 100, -4, kWhite, "%s", "MMMMMMMM");
    renderer->drawText(font.get(), 770, 300, kWhite, "%s", "MMMMMMMM");
    Frame frame = grab();
    Box left = frame.inkBox(kBlack);
    EXPECT_EQ(left.left, 0);
    EXPECT_EQ(left.top, 0);
    EXPECT_EQ(left.right, 799);
}

TEST_F(GLTextScreen, NullFormatOrNoFontDrawsNothing) {
    // The three calls share one frame, so a single empty ink box at the end covers them all.
    renderer->drawText(font.get(), 100, 100, kWhite, nullptr);
    renderer->drawTextInRect(font.get(), 100, 100, 300, 200, kWhite, nullptr);
    renderer->drawText(nullptr, 100, 100, kWhite, "%s", "text");
    EXPECT_TRUE(grab().inkBox(kBlack).empty());
}

TEST_F(GLTextScreen, FormatsWithPrintfRulesAndCutsAtTheBuffer) {
    renderer->drawText(font.get(), 100, 100, kWhite, "%d-%s", 42, "x");
    Frame formatted = grab();
    // Clears the first text, so that the frames compared below each hold one drawing and must
    // agree pixel for pixel.
    startFrame(kBlack);
    renderer->drawText(font.get(), 100, 100, kWhite, "%s", "42-x");
    EXPECT_EQ(grab().rgb, formatted.rgb);
    std::string huge(5000, 'i');
    renderer->drawText(font.get(), 0, 300, kWhite, "%s", huge.c_str());
    EXPECT_FALSE(grab().inkBox(kBlack).empty());
}

// Bytes outside 32..127 have no glyph of this font; they must not reach another font's lists.
TEST_F(GLTextScreen, BytesOutsideTheFontDrawNothing) {
    // A second live font gives stray bytes another font's glyphs to hit if they were looked up
    // outside this font's own range.
    auto other = renderer->createFont("Arial", 30, kFontBold);
    renderer->drawText(font.get(), 100, 100, kWhite, "%s", "AB");
    Frame plain = grab();
    startFrame(kBlack);
    // 0x80 and 0x1f are the values just outside 32..127. The literal is split before B because a
    // hex escape takes every hex digit that follows, and "\x1fB" would be read as one character.
    // Equal frames also prove that the stray bytes do not move B along.
    renderer->drawText(font.get(), 100, 100, kWhite, "%s",
                       "A\x80\xff\x1f"
                       "B");
    EXPECT_EQ(grab().rgb, plain.rgb);
}

}  // namespace

namespace {

struct ScaleCase {
    int width, height;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ScaleCase; failures then show the size instead of raw bytes.
void PrintTo(const ScaleCase& c, std::ostream* os) {
    *os << c.width << "x" << c.height;
}

// The letterboxed screen at other window sizes: text is rasterised at its size on the screen
// (as tall as the 800 x 600 text times the scale), centred text stays centred, and a line of
// one unit is as wide as a unit.
class ScaledText : public GLScreen, public testing::WithParamInterface<ScaleCase> {
protected:
    // The ink of one centred text, in device pixels.
    Box centredInk(const Font& font) {
        startFrame(kBlack);
        renderer->drawTextInRect(&font, 300, 280, 500, 320, kWhite, "%s", "Centred HUD text");
        return grabDrawable().inkBox(kBlack);
    }
};

TEST_P(ScaledText, KeepsItsSizeAndCentreOnTheLetterboxedScreen) {
    auto font = renderer->createFont("Arial", 16, 0);
    // Measured before the resize, as the reference for the later sizes. The same font object is
    // used again afterwards, so its glyphs must follow the new scale without the font being
    // recreated.
    Box unscaled = centredInk(*font);
    ASSERT_FALSE(unscaled.empty());

    resizeWindow(GetParam().width, GetParam().height);
    ASSERT_FALSE(HasFatalFailure());
    Viewport v = window->viewport();
    // The scale comes from the viewport and not from the window, since the bars take part of the
    // window. A 640 x 600 drawable with a 4:3 viewport of 640 x 480 gives 0.8.
    float scale = float(v.height) / 600.0f;
    Box box = centredInk(*font);
    ASSERT_FALSE(box.empty());
    // Rows of the frame count from the top of the drawable, the viewport's y from the bottom.
    int drawableHeight = 0, drawableWidth = 0;
    window->drawableSize(drawableWidth, drawableHeight);
    // In that example v.y is 60, so top = 600 - 60 - 480 = 60, and the last inked row is expected
    // near 60 + 299 * 0.8 = 299.2.
    int top = drawableHeight - v.y - v.height;
    EXPECT_NEAR((box.left + box.right) / 2.0, v.x + 400 * v.width / 800.0, 3);
    EXPECT_NEAR(box.height(), unscaled.height() * scale, 2);
    EXPECT_NEAR(box.width(), unscaled.width() * scale, 4);
    EXPECT_NEAR(box.bottom, top + 299 * scale, 2);

    // A one-unit line and a five-unit one.
    startFrame(kBlack);
    renderer->setLineWidth(1);
    renderer->drawLine(100, 300, 700, 300, kWhite, kWhite);
    Box line = grabDrawable().inkBox(kBlack);
    // Rounding alone could give zero at a small scale, so the lower bound is never less than one
    // pixel.
    EXPECT_GE(line.height(), std::max(1, int(std::lround(scale))));
    startFrame(kBlack);
    renderer->setLineWidth(5);
    renderer->drawLine(100, 300, 700, 300, kWhite, kWhite);
    // At a scale of 1.28 the five-unit line should be about 6.4 pixels high, at 0.8 about 4.
    EXPECT_NEAR(grabDrawable().inkBox(kBlack).height(), 5 * scale, 1);
}

// The sizes cover the unscaled screen, the same shape enlarged, a window wider than 4:3 and one
// narrower, whose scale is below one. Test names may hold only letters, digits and underscores,
// hence the "x" between the numbers.
INSTANTIATE_TEST_SUITE_P(Sizes, ScaledText,
                         testing::Values(ScaleCase{800, 600}, ScaleCase{1024, 768}, ScaleCase{1000, 700},
                                         ScaleCase{640, 600}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

// Drawing text leaves the caller's texture bound: a textured quad drawn after it still shows
// the caller's picture.
TEST_F(GLScreen, TextKeepsTheCallersTextureBound) {
    TempDir dir;
    std::vector<std::uint8_t> green;
    for (int i = 0; i < 4; ++i) green.insert(green.end(), {0, 255, 0});  // BGR
    ASSERT_TRUE(writeFile(dir.file("green.tga"), makeTga(2, 2, 24, green)));
    auto texture = renderer->loadTexture(dir.file("green.tga"));
    ASSERT_NE(texture, nullptr);
    auto font = renderer->createFont("Arial", 16, 0);
    startFrame(kBlack);
    renderer->bindTexture(texture.get());
    // No bind follows this call, so the quad below can only be green if the binding made before
    // the text is still in force. The picture is a single colour, so the direction of the texture
    // coordinates does not matter.
    renderer->drawText(font.get(), 10, 10, kWhite, "%s", "text");
    renderer->drawTexturedQuad(100, 100, 200, 200, 0, 0, 1, -1, 255, 0);
    EXPECT_EQ(grab().at(150, 150), (Rgb{0, 255, 0}));
}

}  // namespace
