// The back-end sets only the state that changes and leaves out what lies off the screen; these
// tests hold it to drawing what setting every state for every primitive drew.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <functional>

#include "game/platform/gl/GLFont.h"
#include "game/platform/gl/GLTexture.h"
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

// GL refuses to delete a texture between a begin and its end: a texture or a font deleted while
// a run of primitives is open ends the run first, so its texture is freed, what the run held is
// drawn, and the next primitive begins a run of its own.
TEST_F(GLStateScreen, ATextureOrFontDeletedWithinARunIsFreed) {
    std::unique_ptr<Texture> blue = load(2, 2, std::vector<Rgb>(4, kBlue));
    std::unique_ptr<Font> other = renderer->createFont("Arial", 20, 0);
    const std::uint32_t blueName = dynamic_cast<const GLTexture&>(*blue).glName;
    startFrame(kBlack);
    renderer->drawText(other.get(), 10, 10, kWhiteColour, "%s", "Abc");
    const std::uint32_t glyphs = dynamic_cast<const GLFont&>(*other).texture();
    other.reset();
    renderer->bindTexture(blue.get());
    quad();
    blue.reset();
    renderer->bindTexture(red.get());
    renderer->drawTexturedQuad(300, 300, 400, 400, 0, 0, 1, -1, 255, 0);
    const Frame frame = grab();
    EXPECT_FALSE(frame.inkBox(kBlack).empty());
    EXPECT_EQ(frame.at(150, 150), kBlue);
    EXPECT_EQ(frame.at(350, 350), kRed);
    EXPECT_EQ(glIsTexture(blueName), GL_FALSE);
    EXPECT_EQ(glIsTexture(glyphs), GL_FALSE);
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
    // The quads share one begin/end, the lines another, the text a third.
    EXPECT_EQ(counts.beginEnds, 3);
}

// Smoothing acts on lines alone, so it is switched when a line comes: switching it on and off
// around quads costs nothing, and a line drawn while it is on is smoothed (its edge pixels
// part covered, so neither black nor white).
TEST_F(GLStateScreen, LineSmoothingIsSwitchedForLinesAlone) {
    startFrame(kBlack);
    renderer->bindTexture(red.get());
    for (int i = 0; i < 3; ++i) {
        renderer->setLineSmoothing(true);
        quad();
        renderer->setLineSmoothing(false);
    }
    EXPECT_EQ(renderer->frameCounts().smoothings, 0);
    renderer->setLineSmoothing(true);
    renderer->drawLine(300, 300, 500, 377, kWhiteColour, kWhiteColour);
    renderer->setLineSmoothing(false);
    EXPECT_EQ(renderer->frameCounts().smoothings, 1);
    const Frame frame = grab();
    int partly = 0;
    for (int x = 300; x < 500; ++x)
        for (int y = 290; y < 390; ++y) {
            const Rgb c = frame.at(x, y);
            if (c.r > 20 && c.r < 235) ++partly;
        }
    EXPECT_GT(partly, 50);
    // Off again for the next line.
    renderer->drawLine(300, 500, 500, 577, kWhiteColour, kWhiteColour);
    EXPECT_EQ(renderer->frameCounts().smoothings, 2);
}

// What the steps of a run draw with.
struct Kit {
    Renderer& renderer;
    const Font* font;
    const Texture* red;
    const Texture* redBlue;
    std::function<void(Rgb)> loadSolid;  // loads a texture of one colour, kept to the test's end
};

using Step = std::function<void(Kit&)>;

struct RunCase {
    const char* name;
    std::vector<Step> steps;
    int beginEnds;  // drawn in one frame
};

void PrintTo(const RunCase& c, std::ostream* os) {
    *os << c.name;
}

const Colour kRedColour = makeColour(255, 0, 0), kHalfBlue = makeColour(0, 0, 255, 128);
const Colour kFaintGreen = makeColour(0, 255, 0, 60);

// Primitives of one state drawn after each other and the calls that come between them.
const RunCase kRuns[] = {
    {"overlappingRectangles",
     {[](Kit& k) { k.renderer.fillRect(100, 100, 300, 300, kRedColour); },
      [](Kit& k) { k.renderer.fillRect(150, 150, 350, 350, kHalfBlue); },
      [](Kit& k) { k.renderer.fillRect(200, 120, 260, 400, kFaintGreen); },
      [](Kit& k) { k.renderer.fillRect(420.5f, 80.25f, 300.75f, 140.5f, kHalfBlue); }},
     2},  // the opaque one is drawn without blending
    {"quadsOfOneTexture",
     {[](Kit& k) { k.renderer.bindTexture(k.redBlue); },
      [](Kit& k) { k.renderer.drawTexturedQuad(100, 100, 300, 200, 0, 0, 1, -1, 255, 0); },
      [](Kit& k) { k.renderer.drawTexturedQuad(150, 150, 250, 400, 0, 0, 1, -1, 100, 30); },
      [](Kit& k) { k.renderer.setFlipHorizontal(true); },
      [](Kit& k) { k.renderer.drawTexturedQuad(400.5f, 300.25f, 700, 500, 0.25f, 0, 2, -3, 200, -75); },
      [](Kit& k) { k.renderer.setFlipHorizontal(false); }},
     1},
    {"opaqueAndTranslucentWithoutATexture",
     {[](Kit& k) { k.renderer.fillRect(100, 100, 300, 300, kHalfBlue); },
      [](Kit& k) { k.renderer.fillRect(150, 150, 350, 350, makeColour(200, 100, 50)); },
      [](Kit& k) { k.renderer.bindTexture(nullptr); },
      [](Kit& k) { k.renderer.drawTexturedQuad(120, 300, 250, 420, 0, 0, 1, -1, 255, 20); },
      [](Kit& k) { k.renderer.fillRect(200, 120, 260, 400, kFaintGreen); }},
     3},
    {"quadsWithoutATextureAndRectangles",
     {[](Kit& k) { k.renderer.bindTexture(nullptr); },
      [](Kit& k) { k.renderer.drawTexturedQuad(100, 100, 300, 300, 0, 0, 1, -1, 128, 10); },
      [](Kit& k) { k.renderer.fillRect(150, 150, 350, 350, kHalfBlue); },
      [](Kit& k) { k.renderer.drawTexturedQuad(200, 200, 400, 300, 0, 0, 1, -1, 90, 0); }},
     1},
    {"texturedQuadsBetweenRectangles",
     {[](Kit& k) { k.renderer.fillRect(100, 100, 300, 300, kFaintGreen); },
      [](Kit& k) { k.renderer.bindTexture(k.red); },
      [](Kit& k) { k.renderer.drawTexturedQuad(150, 150, 250, 250, 0, 0, 1, -1, 128, 0); },
      [](Kit& k) { k.renderer.fillRect(200, 200, 350, 350, kHalfBlue); }},
     3},
    {"linesAroundARectangle",
     {[](Kit& k) { k.renderer.drawLine(50, 200, 500, 210, kRedColour, kHalfBlue); },
      [](Kit& k) { k.renderer.drawLine(60, 180, 480, 260, kFaintGreen, kRedColour); },
      [](Kit& k) { k.renderer.fillRect(100, 150, 300, 250, kHalfBlue); },
      [](Kit& k) { k.renderer.drawLine(50, 220, 500, 190, kWhiteColour, kRedColour); }},
     3},
    {"linesOfTwoWidthsAndSmoothing",
     {[](Kit& k) { k.renderer.drawLine(50, 100, 500, 120, kRedColour, kWhiteColour); },
      [](Kit& k) { k.renderer.drawLine(50, 130, 500, 110, kHalfBlue, kHalfBlue); },
      [](Kit& k) { k.renderer.setLineWidth(3); },
      [](Kit& k) { k.renderer.drawLine(50, 300, 500, 330, kRedColour, kHalfBlue); },
      [](Kit& k) { k.renderer.setLineSmoothing(true); },
      [](Kit& k) { k.renderer.drawLine(50, 400, 500, 460, kWhiteColour, kFaintGreen); },
      [](Kit& k) { k.renderer.setLineSmoothing(false); }, [](Kit& k) { k.renderer.setLineWidth(1); }},
     3},
    {"textsOfOneFont",
     {[](Kit& k) { k.renderer.drawText(k.font, 100, 100, kWhiteColour, "%s", "First text"); },
      [](Kit& k) { k.renderer.drawText(k.font, 104, 103, kHalfBlue, "%s", "Second text"); },
      [](Kit& k) { k.renderer.drawTextInRect(k.font, 100, 200, 400, 240, kRedColour, "%s", "Centred"); }},
     1},
    {"filtersSetWithinARun",
     {[](Kit& k) { k.renderer.bindTexture(k.redBlue); },
      [](Kit& k) { k.renderer.drawTexturedQuad(100, 100, 300, 200, 0, 0, 1, -1, 255, 0); },
      [](Kit& k) { k.renderer.setSmoothFiltering(false); },
      [](Kit& k) { k.renderer.drawTexturedQuad(100, 300, 300, 400, 0, 0, 1, -1, 255, 0); }},
     2},
    {"textureLoadedWithinARun",
     {[](Kit& k) { k.renderer.bindTexture(k.red); },
      [](Kit& k) { k.renderer.drawTexturedQuad(100, 100, 300, 200, 0, 0, 1, -1, 255, 0); },
      [](Kit& k) { k.loadSolid(kBlue); },
      [](Kit& k) { k.renderer.drawTexturedQuad(150, 150, 350, 250, 0, 0, 1, -1, 160, 0); }},
     2},
};

class Runs : public GLStateScreen, public testing::WithParamInterface<RunCase> {
protected:
    // Draws the steps on a black frame with textures of their own (filters stick to a
    // texture); with apart set each step's primitive ends before the next step, as when every
    // primitive had a begin/end of its own.
    Frame draw(bool apart) {
        std::vector<std::unique_ptr<Texture>> loaded;
        loaded.push_back(load(2, 2, {kRed, kRed, kRed, kRed}));
        loaded.push_back(load(2, 2, {kRed, kBlue, kRed, kBlue}));
        startFrame(kBlack);
        Kit kit{*renderer, font.get(), loaded[0].get(), loaded[1].get(),
                [&](Rgb c) { loaded.push_back(load(2, 2, std::vector<Rgb>(4, c))); }};
        for (const Step& step : GetParam().steps) {
            step(kit);
            if (apart) grab();  // reading back ends the begin/end
        }
        return grab();
    }
};

// A run of primitives in one begin/end draws what drawing them one by one draws, to the last
// byte: the game's order is kept, colours and alphas stay each primitive's own, and the calls
// that come within a run take effect where they came.
TEST_P(Runs, DrawWhatPrimitivesDrawnOneByOneDraw) {
    const Frame joined = draw(false);
    const Frame apart = draw(true);
    ASSERT_EQ(joined.rgb.size(), apart.rgb.size());
    EXPECT_TRUE(joined.rgb == apart.rgb);
    EXPECT_NE(joined.inkBox(kBlack).empty(), true);
}

// Primitives of the same state share a begin/end; another texture, matrix, line width or kind
// of primitive, and a call that cannot come within one, start the next.
TEST_P(Runs, ShareOneBeginEndWhileTheStateStays) {
    draw(false);
    EXPECT_EQ(renderer->frameCounts().beginEnds, GetParam().beginEnds);
}

INSTANTIATE_TEST_SUITE_P(GLRenderer, Runs, testing::ValuesIn(kRuns),
                         [](const testing::TestParamInfo<RunCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
