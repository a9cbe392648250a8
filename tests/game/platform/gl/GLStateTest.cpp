// The back-end sets only the state that changes and leaves out what lies off the screen; these
// tests hold it to drawing what setting every state for every primitive drew.
#include <gtest/gtest.h>

#include <functional>

#include "tests/game/platform/gl/GLScreen.h"
#include "tests/support/TestPaths.h"

namespace {

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kRed{255, 0, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255};
const Colour kWhiteColour = makeColour(255, 255, 255);

class GLStateScreen : public GLScreen {
protected:
    void SetUp() override {
        GLScreen::SetUp();
        if (HasFatalFailure()) return;
        red = load(2, 2, {kRed, kRed, kRed, kRed});
        // Left texel red, right texel blue: magnified with a linear filter the middle blends.
        redBlue = load(2, 2, {kRed, kBlue, kRed, kBlue});
        ASSERT_NE(red, nullptr);
        ASSERT_NE(redBlue, nullptr);
        font = renderer->createFont("Arial", 16, 0);
    }
    std::unique_ptr<Texture> load(int w, int h, const std::vector<Rgb>& texels) {
        std::vector<std::uint8_t> bgr;
        for (Rgb c : texels) bgr.insert(bgr.end(), {std::uint8_t(c.b), std::uint8_t(c.g), std::uint8_t(c.r)});
        std::string path = dir.file("t" + std::to_string(files++) + ".tga");
        writeFile(path, makeTga(w, h, 24, bgr));
        return renderer->loadTexture(path);
    }
    // A textured quad over (100, 100)-(200, 200) with whatever texture is selected.
    void quad() { renderer->drawTexturedQuad(100, 100, 200, 200, 0, 0, 1, -1, 255, 0); }

    TempDir dir;
    int files = 0;
    std::unique_ptr<Texture> red, redBlue;
    std::unique_ptr<Font> font;
};

// What the calls between a bind and a quad work with.
struct Between {
    Renderer& renderer;
    const Font* font;
    const Texture* red;
    std::function<void(Rgb)> loadSolid;  // loads a texture of one colour, kept to the test's end
};

struct SelectionCase {
    const char* name;
    std::function<void(Between&)> between;  // after binding red, before the quad
    Rgb shown;                              // the quad's middle
};

void PrintTo(const SelectionCase& c, std::ostream* os) {
    *os << c.name;
}

class Selection : public GLStateScreen, public testing::WithParamInterface<SelectionCase> {};

// What a quad drawn without a bind of its own shows: rectangles and lines leave no texture
// selected (also when they are off the screen), text leaves the game's, a load selects the new
// texture.
TEST_P(Selection, AQuadWithoutItsOwnBindShowsWhatTheCallsBeforeLeftSelected) {
    startFrame(kBlack);
    renderer->bindTexture(red.get());
    std::unique_ptr<Texture> loaded;
    Between b{*renderer, font.get(), red.get(), [&](Rgb c) { loaded = load(2, 2, std::vector<Rgb>(4, c)); }};
    GetParam().between(b);
    quad();
    EXPECT_EQ(grab().at(150, 150), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    GLRenderer, Selection,
    testing::Values(
        SelectionCase{"nothing", [](Between&) {}, kRed},
        SelectionCase{"fill", [](Between& t) { t.renderer.fillRect(10, 10, 20, 20, kWhiteColour); }, kWhite},
        SelectionCase{"offScreenFill",
                      [](Between& t) { t.renderer.fillRect(-50, -50, -20, -20, kWhiteColour); }, kWhite},
        SelectionCase{"offScreenLine",
                      [](Between& t) { t.renderer.drawLine(900, 10, 950, 10, kWhiteColour, kWhiteColour); },
                      kWhite},
        SelectionCase{
            "text", [](Between& t) { t.renderer.drawText(t.font, 10, 10, kWhiteColour, "%s", "Abc"); }, kRed},
        SelectionCase{"offScreenTextBesideAQuad",
                      [](Between& t) {
                          t.renderer.drawText(t.font, -500, 10, kWhiteColour, "%s", "Abc");
                          t.renderer.drawTexturedQuad(300, 300, 310, 310, 0, 0, 1, -1, 255, 0);
                      },
                      kRed},
        SelectionCase{"load", [](Between& t) { t.loadSolid(kBlue); }, kBlue},
        SelectionCase{"bindNoneThenTheSame",
                      [](Between& t) {
                          t.renderer.bindTexture(nullptr);
                          t.renderer.drawTexturedQuad(100, 100, 200, 200, 0, 0, 1, -1, 255, 0);
                          t.renderer.bindTexture(t.red);
                      },
                      kRed}),
    [](const testing::TestParamInfo<SelectionCase>& info) { return std::string(info.param.name); });

// drawSpriteAt turns the texture's filters to nearest for good, also when its quad lies off the
// screen and is left out: a later magnified quad of the texture shows hard texel edges.
TEST_F(GLStateScreen, NearestFilteringSticksToATextureWhoseQuadWasOffScreen) {
    Sprite sprite;
    sprite.texture = redBlue.get();
    sprite.uLeft = 0, sprite.vTop = 0, sprite.uRight = 1, sprite.vBottom = -1;
    sprite.px1 = 0, sprite.py1 = 0, sprite.px2 = 2, sprite.py2 = 2;
    startFrame(kBlack);
    renderer->drawSpriteAt(sprite, -100, -100, 255);
    renderer->bindTexture(redBlue.get());
    renderer->drawTexturedQuad(100, 100, 300, 200, 0, 0, 1, -1, 255, 0);
    renderer->bindTexture(nullptr);
    // Two texels over 200 pixels: nearest gives pure red up to the middle, linear a blend.
    EXPECT_EQ(grab().at(190, 150), kRed);
    EXPECT_EQ(grab().at(210, 150), kBlue);
}

struct EdgeCase {
    const char* name;
    std::function<void(Renderer&)> draw;
    int x, y;  // a pixel the primitive covers
};

void PrintTo(const EdgeCase& c, std::ostream* os) {
    *os << c.name;
}

class ScreenEdge : public GLScreen, public testing::WithParamInterface<EdgeCase> {};

// Primitives that reach onto the screen by a pixel or so are drawn: the box that decides takes
// a quad's turn into account.
TEST_P(ScreenEdge, APrimitiveThatReachesTheScreenIsDrawn) {
    startFrame(kBlack);
    renderer->bindTexture(nullptr);
    GetParam().draw(*renderer);
    EXPECT_EQ(grab().at(GetParam().x, GetParam().y), kWhite);
}

INSTANTIATE_TEST_SUITE_P(
    GLRenderer, ScreenEdge,
    testing::Values(
        EdgeCase{"rectangleLeft", [](Renderer& r) { r.fillRect(-10, 10, 1, 20, kWhiteColour); }, 0, 15},
        EdgeCase{"rectangleBottom", [](Renderer& r) { r.fillRect(10, 599, 20, 700, kWhiteColour); }, 15, 599},
        // 2 wide and 100 tall about x = -45: turned a quarter, it reaches x = 5.
        EdgeCase{"turnedQuad",
                 [](Renderer& r) { r.drawTexturedQuad(-46, 250, -44, 350, 0, 0, 1, -1, 255, 90); }, 2, 300},
        // Both ends off the screen, the line across it.
        EdgeCase{"lineAcross",
                 [](Renderer& r) { r.drawLine(-100, 300, 900, 300, kWhiteColour, kWhiteColour); }, 400, 300},
        EdgeCase{"lineRight", [](Renderer& r) { r.drawLine(799, 300, 900, 300, kWhiteColour, kWhiteColour); },
                 799, 300}),
    [](const testing::TestParamInfo<EdgeCase>& info) { return std::string(info.param.name); });

// State that would not change is not set again, a text is one begin/end, and what lies off the
// screen costs no draw.
TEST_F(GLStateScreen, StateThatDoesNotChangeIsSetOnce) {
    startFrame(kBlack);
    for (int i = 0; i < 10; ++i) {
        renderer->bindTexture(red.get());
        renderer->drawTexturedQuad(float(10 * i), 10, float(10 * i + 8), 18, 0, 0, 1, -1, 255, 0);
        renderer->bindTexture(nullptr);
    }
    for (int i = 0; i < 10; ++i)
        renderer->drawLine(10, float(50 + i), 90, float(50 + i), kWhiteColour, kWhiteColour);
    renderer->drawText(font.get(), 10, 100, kWhiteColour, "%s", "Twelve chars");
    renderer->fillRect(-100, -100, -50, -50, kWhiteColour);
    const GLCallCounts& counts = renderer->frameCounts();
    EXPECT_EQ(counts.primitives, 21);
    EXPECT_EQ(counts.glyphs, 12);
    EXPECT_EQ(counts.offScreen, 1);
    // The red texture, none for the lines, the font's texture.
    EXPECT_EQ(counts.binds, 3);
    EXPECT_EQ(counts.lineWidths, 1);
    // Into the lines' matrix and back for the text.
    EXPECT_EQ(counts.matrixLoads, 2);
    EXPECT_EQ(counts.beginEnds, 10 + 10 + 1);
}

}  // namespace
