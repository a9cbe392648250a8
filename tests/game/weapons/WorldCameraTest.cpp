#include "game/weapons/WorldCamera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "game/platform/Log.h"
#include "tests/support/RecordingRenderer.h"

namespace {

using Op = RecordingRenderer::Op;

class WorldCameraTest : public ::testing::Test {
protected:
    WorldCameraTest()
        : renderer(log), camera(renderer, [this](int id) { return id == 3 ? &sprite : nullptr; }) {
        sprite.px2 = 40;
        sprite.py2 = 20;
        camera.setOrigin(100, 50);
    }

    MemoryLog log;
    RecordingRenderer renderer;
    Sprite sprite;
    WorldCamera camera;
    Font font{14};
};

TEST_F(WorldCameraTest, ConvertsBothWays) {
    float x = 500, y = 350;
    camera.toScreen(x, y);
    EXPECT_EQ(x, 400);
    EXPECT_EQ(y, 300);
    Vec2 p{400, 300};
    camera.toWorld(p);
    EXPECT_EQ(p.x, 500);
    EXPECT_EQ(p.y, 350);
    float x1 = 0, y1 = 0, x2 = 10, y2 = 20;
    camera.toWorld(x1, y1, x2, y2);
    EXPECT_EQ(x1, 100);
    EXPECT_EQ(y2, 70);
}

TEST_F(WorldCameraTest, DrawsInMapCoordinates) {
    camera.drawSprite(3, 500, 350, 1, 1, 200, 30);
    camera.drawSpriteAt(3, 500, 350, 255);
    camera.drawSpriteInRect(3, 110, 60, 130, 90, 128);
    camera.drawSprite(99, 500, 350, 1, 1, 255, 0);  // no such sprite: nothing
    camera.fillRect(110, 60, 120, 70, makeColour(1, 2, 3));
    camera.drawLine(100, 50, 200, 150, makeColour(1, 1, 1), makeColour(2, 2, 2));
    camera.drawFrame(100, 50, 110, 60, makeColour(9, 9, 9));

    const auto quads = renderer.callsOf(Op::Quad);
    ASSERT_EQ(quads.size(), 3u);
    // Centred on screen (400, 300).
    EXPECT_EQ(quads[0].v[0], 380);
    EXPECT_EQ(quads[0].v[1], 290);
    EXPECT_EQ(quads[0].angle, 30);
    EXPECT_EQ(quads[0].alpha, 200);
    // Top-left corner at (400, 300).
    EXPECT_EQ(quads[1].v[0], 400);
    EXPECT_EQ(quads[1].v[3], 320);
    EXPECT_EQ(quads[2].v[0], 10);
    EXPECT_EQ(quads[2].v[3], 40);

    const auto fill = renderer.callsOf(Op::Fill).at(0);
    EXPECT_EQ(fill.v[0], 10);
    EXPECT_EQ(fill.v[3], 20);
    const auto lines = renderer.callsOf(Op::Line);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].v[2], 100);
    EXPECT_EQ(lines[0].v[3], 100);
    EXPECT_EQ(lines[0].colourEnd, makeColour(2, 2, 2));
    EXPECT_EQ(lines[2].v[0], 10);  // the frame's second edge starts at its top-right corner
}

struct OffScreenCase {
    const char* name;
    std::function<void(WorldCamera&)> draw;  // origin (100, 50): map x 100 is screen x 0
    bool handedOn;
};

void PrintTo(const OffScreenCase& c, std::ostream* os) {
    *os << c.name;
}

class WorldCameraOffScreen : public WorldCameraTest, public testing::WithParamInterface<OffScreenCase> {};

// What lies wholly off the screen (its box grown by a unit, and by half the line width for
// lines) is not handed on; in its place no texture is selected, as the primitive would have
// left it. What reaches within a unit of the screen goes on.
TEST_P(WorldCameraOffScreen, LeavesOutWhatLiesWhollyOffTheScreen) {
    BottomUpTexture texture;
    renderer.bindTexture(&texture);
    renderer.clear();
    GetParam().draw(camera);
    const bool drawn = !renderer.callsOf(Op::Quad).empty() || !renderer.callsOf(Op::Fill).empty() ||
                       !renderer.callsOf(Op::Line).empty();
    EXPECT_EQ(drawn, GetParam().handedOn);
    if (!GetParam().handedOn) {
        EXPECT_EQ(renderer.bound, nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WorldCameraOffScreen,
    testing::Values(
        // The sprite is 40 x 20 about its centre.
        OffScreenCase{"spriteLeft", [](WorldCamera& c) { c.drawSprite(3, 100 - 21.5f, 300, 1, 1, 255, 0); },
                      false},
        OffScreenCase{"spriteTouchingLeft",
                      [](WorldCamera& c) { c.drawSprite(3, 100 - 20.5f, 300, 1, 1, 255, 0); }, true},
        // Turned a quarter, 20 wide: its centre 11 units off the right edge still reaches it.
        OffScreenCase{"turnedSpriteRight",
                      [](WorldCamera& c) { c.drawSprite(3, 900 + 10.5f, 300, 1, 1, 255, 90); }, true},
        OffScreenCase{"turnedSpriteFarRight",
                      [](WorldCamera& c) { c.drawSprite(3, 900 + 11.5f, 300, 1, 1, 255, 90); }, false},
        OffScreenCase{"scaledSpriteBelow",
                      [](WorldCamera& c) { c.drawSprite(3, 400, 650 + 25, 1, 3, 255, 0); }, true},
        OffScreenCase{"rectInRectAbove", [](WorldCamera& c) { c.drawSpriteInRect(3, 200, 0, 300, 48, 255); },
                      false},
        OffScreenCase{"fillBelow",
                      [](WorldCamera& c) { c.fillRect(200, 651.5f, 300, 700, makeColour(1, 1, 1)); }, false},
        OffScreenCase{"fillOnEdge",
                      [](WorldCamera& c) { c.fillRect(200, 650.5f, 300, 700, makeColour(1, 1, 1)); }, true},
        OffScreenCase{"frameLeft", [](WorldCamera& c) { c.drawFrame(0, 100, 98, 200, makeColour(1, 1, 1)); },
                      false},
        OffScreenCase{
            "lineAcross",
            [](WorldCamera& c) { c.drawLine(0, 300, 1000, 300, makeColour(1, 1, 1), makeColour(1, 1, 1)); },
            true},
        OffScreenCase{"wideLineAbove",
                      [](WorldCamera& c) {
                          c.renderer().setLineWidth(6);
                          c.drawLine(200, 50 - 3.5f, 300, 50 - 3.5f, makeColour(1, 1, 1),
                                     makeColour(1, 1, 1));
                      },
                      true},
        OffScreenCase{"thinLineAbove",
                      [](WorldCamera& c) {
                          c.drawLine(200, 50 - 3.5f, 300, 50 - 3.5f, makeColour(1, 1, 1),
                                     makeColour(1, 1, 1));
                      },
                      false},
        OffScreenCase{"notANumber",
                      [](WorldCamera& c) { c.fillRect(std::nanf(""), 300, 10, 310, makeColour(1, 1, 1)); },
                      true}),
    [](const testing::TestParamInfo<OffScreenCase>& info) { return std::string(info.param.name); });

// A sprite at its own size sets its texture's filtering for good, so it goes on wherever it is.
TEST_F(WorldCameraTest, ASpriteAtItsOwnSizeGoesOnOffTheScreenToo) {
    camera.drawSpriteAt(3, -5000, -5000, 255);
    EXPECT_EQ(renderer.callsOf(Op::Quad).size(), 1u);
}

TEST_F(WorldCameraTest, TextIsFormattedSafelyAndPlacedOnScreen) {
    camera.drawTextAt(&font, 150, 60, makeColour(255, 0, 0), nullptr);
    camera.drawTextInRect(&font, 0, 0, 10, 10, makeColour(255, 0, 0), nullptr);
    EXPECT_TRUE(renderer.calls.empty());

    // A name from a file is an argument; its % signs are printed as they are.
    camera.drawTextAt(&font, 150, 60, makeColour(255, 0, 0), "%s scored %d", "100%s%n", 3);
    camera.drawTextInRect(&font, 100.7f, 50, 200, 70.9f, makeColour(0, 0, 255), "%s", "Bot");
    const auto texts = renderer.callsOf(Op::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "100%s%n scored 3");
    EXPECT_EQ(texts[0].v[0], 50);
    EXPECT_EQ(texts[0].v[1], 10);
    EXPECT_EQ(texts[0].font, &font);
    const auto boxed = renderer.callsOf(Op::TextInRect).at(0);
    EXPECT_EQ(boxed.text, "Bot");
    EXPECT_EQ(boxed.v[0], 0);  // 0.7 truncated
    EXPECT_EQ(boxed.v[3], 20);

    // Longer than the buffer: cut, never overrun.
    renderer.clear();
    std::string huge(5000, 'x');
    camera.drawTextAt(&font, 0, 0, 0, "%s", huge.c_str());
    ASSERT_EQ(renderer.calls.size(), 1u);
    EXPECT_EQ(renderer.calls[0].text.size(), WorldCamera::kTextBufferSize - 1);
}

struct FarCase {
    const char* name;
    float originX, x, y;
};

void PrintTo(const FarCase& c, std::ostream* os) {
    *os << c.name;
}

class WorldCameraFarText : public WorldCameraTest, public testing::WithParamInterface<FarCase> {};

// A soldier at a position that is not a number or far beyond the map: its name is not drawn,
// and no such coordinate is turned into an integer.
TEST_P(WorldCameraFarText, IsNotDrawn) {
    const FarCase& c = GetParam();
    camera.setOrigin(c.originX, 0);
    camera.drawTextInRect(&font, c.x, c.y, c.x + 40, c.y + 10, makeColour(255, 0, 0), "%s", "Bot");
    camera.drawTextInRect(&font, 0, 0, c.x, c.y, makeColour(255, 0, 0), "%s", "Bot");
    camera.drawTextAt(&font, 10, 10, makeColour(255, 0, 0), "%s", "Bot");
    EXPECT_TRUE(renderer.callsOf(Op::TextInRect).empty());
    // Whole-number positions are finite; only an origin that is not can move them off.
    EXPECT_EQ(renderer.callsOf(Op::Text).size(), std::isfinite(c.originX) ? 1u : 0u);
}

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

INSTANTIATE_TEST_SUITE_P(Positions, WorldCameraFarText,
                         testing::Values(FarCase{"nan", 0, kNaN, 100}, FarCase{"huge", 0, 1e38f, 100},
                                         FarCase{"minusInfinity", 0, 100, -kInf},
                                         FarCase{"nanOrigin", kNaN, 100, 100}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WorldCameraTest, SkipsTextForARendererThatDrawsNone) {
    renderer.textDrawn = false;
    camera.drawTextAt(&font, 150, 60, makeColour(255, 0, 0), "%d", 3);
    camera.drawTextInRect(&font, 0, 0, 10, 10, makeColour(255, 0, 0), "%d", 3);
    EXPECT_TRUE(renderer.calls.empty());
    NullRenderer headless(log);
    EXPECT_FALSE(headless.drawsText());
}

}  // namespace
