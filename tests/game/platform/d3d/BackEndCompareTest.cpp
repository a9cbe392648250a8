// The same drawing by both back-ends, compared pixel by pixel. They agree within a few levels
// except where the software back-end is meant to differ: text is placed by the font object,
// fills sit a tenth of a unit lower, lines are one pixel wide and never smoothed, and magnified
// textures are filtered linearly unless a sprite asks for none.
#include <gtest/gtest.h>

#include <set>

#include "game/platform/d3d/D3DFont.h"
#include "game/platform/soft/SoftFont.h"
#include "tests/game/platform/d3d/BackEndCompare.h"
#include "tests/support/TestPaths.h"

namespace {

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kGrey{100, 100, 100};

std::string bgra(Rgb c, int alpha) {
    return std::string{char(c.b), char(c.g), char(c.r), char(alpha)};
}

// A 16 x 16 picture of colour bands with alpha falling from the top row to the bottom one.
std::string bandedPicture() {
    std::string pixels;
    const Rgb bands[4] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}};
    for (int row = 0; row < 16; ++row)  // bottom row first
        for (int x = 0; x < 16; ++x) pixels += bgra(bands[x / 4], 255 - (15 - row) * 16);
    return makeTga(16, 16, 32, std::vector<std::uint8_t>(pixels.begin(), pixels.end()));
}

// 32 x 16, white with a red 8 x 8 block in its top-left corner.
std::string cornerPicture() {
    std::string pixels;
    for (int row = 0; row < 16; ++row)
        for (int x = 0; x < 32; ++x)
            pixels += bgra(x < 8 && row >= 8 ? Rgb{255, 0, 0} : Rgb{255, 255, 255}, 255);
    return makeTga(32, 16, 32, std::vector<std::uint8_t>(pixels.begin(), pixels.end()));
}

// 2 x 2: black, white / red, blue.
std::string checkerPicture() {
    std::string pixels =
        bgra({255, 0, 0}, 255) + bgra({0, 0, 255}, 255) + bgra({0, 0, 0}, 255) + bgra({255, 255, 255}, 255);
    return makeTga(2, 2, 32, std::vector<std::uint8_t>(pixels.begin(), pixels.end()));
}

Sprite spriteOf(const Texture& t, int px1, int py1, int px2, int py2) {
    Sprite s;
    s.texture = &t;
    s.uLeft = t.toU(px1);
    s.vTop = t.toV(py1);
    s.uRight = t.toU(px2);
    s.vBottom = t.toV(py2);
    s.px1 = px1;
    s.py1 = py1;
    s.px2 = px2;
    s.py2 = py2;
    return s;
}

class Compare : public BothScreens {
protected:
    std::string file(const std::string& name, const std::string& bytes) {
        std::string path = dir.file(name);
        writeFile(path, bytes);
        return path;
    }
    void expectSame(int tolerance, int allowed = 0) {
        FrameDiff diff = compareFrames(glPicture, softPicture, tolerance);
        EXPECT_LE(diff.pixels, allowed) << "largest difference " << diff.largest;
        if (diff.pixels > allowed)
            keepPictures(testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    TempDir dir;
};

TEST_F(Compare, FillsAgree) {
    drawBoth(kGrey, [](Renderer& r) {
        r.fillRect(10, 20, 30, 40, makeColour(255, 0, 0));
        r.fillRect(50, 20, 90, 60, makeColour(0, 0, 255, 128));
        r.fillRect(100, 100, 300, 200, makeColour(255, 255, 255, 64));
        r.fillRect(200, 150, 400, 250, makeColour(0, 200, 100, 200));
        r.fillRect(500, 100, 520, 120, makeColour(255, 0, 0, 0));
        r.fillRect(400.3f, 300.2f, 450.7f, 350.6f, makeColour(250, 240, 10));
        r.fillRect(0, 0, 800, 600, makeColour(0, 0, 0, 30));
    });
    expectSame(2);
}

TEST_F(Compare, TheTenthOfAUnitShowsWhereAnEdgeIsNearAPixelCentre) {
    drawBoth(kBlack, [](Renderer& r) { r.fillRect(10, 20.45f, 30, 40.45f, makeColour(255, 255, 255)); });
    Box gl = glPicture.inkBox(kBlack), sw = softPicture.inkBox(kBlack);
    EXPECT_EQ(gl.top, 20);
    EXPECT_EQ(gl.bottom, 39);
    EXPECT_EQ(sw.top, 21);
    EXPECT_EQ(sw.bottom, 40);
    EXPECT_EQ(gl.left, sw.left);
    EXPECT_EQ(gl.right, sw.right);
}

TEST_F(Compare, BlendedSpritesAgree) {
    std::string path = file("bands.tga", bandedPicture());
    drawBoth(kGrey, [&](Renderer& r) {
        auto texture = r.loadTexture(path);
        ASSERT_NE(texture, nullptr);
        Sprite whole = spriteOf(*texture, 0, 0, 16, 16), part = spriteOf(*texture, 4, 2, 12, 10);
        r.drawSpriteAt(whole, 100, 100, 255);
        r.drawSpriteAt(whole, 200, 100, 128);
        r.drawSpriteAt(part, 300, 100, 200);
        r.drawSpriteInRect(whole, 400, 100, 416, 116, 255);
        r.setFlipHorizontal(true);
        r.drawSpriteAt(whole, 500, 100, 255);
        r.setFlipHorizontal(false);
        r.drawSpriteAt(whole, 100.0f, 300.0f, 90);
        r.drawSpriteAt(whole, 108.0f, 304.0f, 90);
    });
    expectSame(2);
}

struct TurnCase {
    float angle;
};

class TurnedQuads : public Compare, public testing::WithParamInterface<float> {};

TEST_P(TurnedQuads, AgreeAndTurnTheSameWay) {
    std::string path = file("corner.tga", cornerPicture());
    float angle = GetParam();
    drawBoth(kBlack, [&](Renderer& r) {
        auto texture = r.loadTexture(path);
        ASSERT_NE(texture, nullptr);
        r.bindTexture(texture.get());
        r.setSmoothFiltering(false);
        r.drawTexturedQuad(300, 200, 364, 232, texture->toU(0), texture->toV(0), texture->toU(32),
                           texture->toV(16), 255, angle);
        r.bindTexture(nullptr);
    });
    Box gl = glPicture.inkBox(kBlack), sw = softPicture.inkBox(kBlack);
    EXPECT_NEAR(gl.left, sw.left, 1);
    EXPECT_NEAR(gl.top, sw.top, 1);
    EXPECT_NEAR(gl.right, sw.right, 1);
    EXPECT_NEAR(gl.bottom, sw.bottom, 1);
    // Where the red corner went: the centre of its pixels.
    auto redCentre = [](const Frame& f) {
        double sx = 0, sy = 0;
        int n = 0;
        for (int y = 0; y < f.height; ++y)
            for (int x = 0; x < f.width; ++x)
                if (Rgb c = f.at(x, y); c.r > 200 && c.g < 60) {
                    sx += x;
                    sy += y;
                    ++n;
                }
        return std::pair{n > 0 ? sx / n : -1.0, n > 0 ? sy / n : -1.0};
    };
    auto [gx, gy] = redCentre(glPicture);
    auto [sx, sy] = redCentre(softPicture);
    EXPECT_NEAR(gx, sx, 0.5);
    EXPECT_NEAR(gy, sy, 0.5);
    // Only pixels along the edges may fall differently.
    int area = std::max(1, gl.width() * gl.height());
    expectSame(24, area / 50);
}

INSTANTIATE_TEST_SUITE_P(Angles, TurnedQuads, testing::Values(0.0f, 30.0f, 90.0f, 200.0f, 360.0f));

TEST_F(Compare, OneUnitLinesAgree) {
    drawBoth(kBlack, [](Renderer& r) {
        Colour white = makeColour(255, 255, 255);
        r.drawFrame(0, 1, 799, 60, white);
        r.drawLine(100, 100, 300, 100, makeColour(255, 0, 0), makeColour(0, 0, 255));
        r.drawLine(300, 120, 100, 120, white, white);
        r.drawLine(400, 100, 400, 300, white, white);
        r.drawLine(420, 300, 420, 100, white, white);
        r.drawLine(500, 100, 700, 300, white, white);
        r.drawLine(100, 500, 700, 400, makeColour(0, 255, 0, 128), makeColour(0, 255, 0, 128));
        r.drawLine(200.5f, 200.25f, 260.75f, 230.5f, white, white);
    });
    // Lines are the one primitive where the two rasterisers may pick the neighbouring pixel
    // where a line passes exactly between two.
    expectSame(8, 20);
}

TEST_F(Compare, LinesStayOnePixelWideAndUnsmoothed) {
    drawBoth(kBlack, [](Renderer& r) {
        r.setLineWidth(4);
        r.drawLine(100, 300, 700, 300, makeColour(255, 255, 255), makeColour(255, 255, 255));
        r.setLineWidth(1);
    });
    EXPECT_EQ(glPicture.inkBox(kBlack).height(), 4);
    EXPECT_EQ(softPicture.inkBox(kBlack).height(), 1);

    drawBoth(kBlack, [](Renderer& r) {
        r.setLineSmoothing(true);
        r.drawLine(100, 100, 700, 250, makeColour(255, 255, 255), makeColour(255, 255, 255));
        r.setLineSmoothing(false);
    });
    Frame smoothed = softPicture;
    drawBoth(kBlack, [](Renderer& r) {
        r.drawLine(100, 100, 700, 250, makeColour(255, 255, 255), makeColour(255, 255, 255));
    });
    EXPECT_EQ(compareFrames(smoothed, softPicture, 0).pixels, 0);
    std::set<std::tuple<int, int, int>> colours;
    for (int y = 90; y < 260; ++y)
        for (int x = 90; x < 710; ++x)
            colours.insert({smoothed.at(x, y).r, smoothed.at(x, y).g, smoothed.at(x, y).b});
    EXPECT_EQ(colours.size(), 2u);  // black and white, nothing in between
}

// The distinct colours in a rectangle of a picture.
std::size_t colourCount(const Frame& f, int x0, int y0, int x1, int y1) {
    std::set<std::tuple<int, int, int>> colours;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) colours.insert({f.at(x, y).r, f.at(x, y).g, f.at(x, y).b});
    return colours.size();
}

TEST_F(Compare, OnlyTheSoftwareBackEndFiltersMagnifiedTextures) {
    std::string path = file("checker.tga", checkerPicture());
    auto draw = [&](bool smooth) {
        drawBoth(kBlack, [&](Renderer& r) {
            auto texture = r.loadTexture(path);
            ASSERT_NE(texture, nullptr);
            r.bindTexture(texture.get());
            r.setSmoothFiltering(smooth);
            r.drawTexturedQuad(100, 100, 164, 164, texture->toU(0), texture->toV(0), texture->toU(2),
                               texture->toV(2), 255, 0);
            r.bindTexture(nullptr);
        });
    };
    draw(true);
    EXPECT_EQ(colourCount(glPicture, 100, 100, 164, 164), 4u);
    EXPECT_GT(colourCount(softPicture, 100, 100, 164, 164), 16u);
    // At the texels' centres the two agree.
    EXPECT_PRED3(near, softPicture.at(116, 116), glPicture.at(116, 116), 8);
    EXPECT_PRED3(near, softPicture.at(148, 148), glPicture.at(148, 148), 8);
    draw(false);
    EXPECT_EQ(colourCount(softPicture, 100, 100, 164, 164), 4u);
    expectSame(2);
}

// The baseline of a software font's text drawn at the top of a line box.
int ascentOf(const Font& font) {
    return dynamic_cast<const D3DFont&>(font).softFont()->glyphs().ascent;
}
int lineHeightOf(const Font& font) {
    return dynamic_cast<const D3DFont&>(font).softFont()->lineHeight(true);
}

struct TextCase {
    const char* face;
    int height;
    int flags;
};

class Text : public Compare, public testing::WithParamInterface<TextCase> {};

TEST_P(Text, HasTheSameGlyphsPlacedByTheFontObject) {
    const TextCase& c = GetParam();
    int softAscent = 0, softLine = 0;
    drawBoth(kBlack, [&](Renderer& r) {
        auto font = r.createFont(c.face, c.height, c.flags);
        if (r.isDirect3D()) {
            softAscent = ascentOf(*font);
            softLine = lineHeightOf(*font);
        }
        r.drawTextInRect(font.get(), 200, 100, 600, 140, makeColour(255, 255, 255), "Vantors %d: Play", 2);
        r.drawText(font.get(), 100, 300, makeColour(255, 200, 0), "Frags 12 / 30");
    });
    ASSERT_GT(softAscent, 0);
    // drawTextInRect: OpenGL's baseline is the rectangle's middle row; the font object centres
    // the line's box. drawText: OpenGL's baseline is half a font below y, the font object puts
    // the line's top at y.
    int rectShift = (100 + (40 - softLine) / 2 + softAscent) - 120;
    int textShift = softAscent - c.height / 2;
    for (auto [top, bottom, shift] : {std::tuple{80, 160, rectShift}, std::tuple{280, 340, textShift}}) {
        Frame gl = glPicture, sw = softPicture;
        Box glInk{800, 600, -1, -1}, swInk{800, 600, -1, -1};
        for (auto [frame, box] : {std::pair{&gl, &glInk}, std::pair{&sw, &swInk}})
            for (int y = top; y < bottom; ++y)
                for (int x = 0; x < 800; ++x)
                    if (!near(frame->at(x, y), kBlack, 8)) {
                        box->left = std::min(box->left, x);
                        box->top = std::min(box->top, y);
                        box->right = std::max(box->right, x);
                        box->bottom = std::max(box->bottom, y);
                    }
        ASSERT_FALSE(glInk.empty());
        EXPECT_EQ(swInk.top - glInk.top, shift);
        EXPECT_EQ(swInk.height(), glInk.height());
        EXPECT_NEAR(swInk.left, glInk.left, 1);
        EXPECT_NEAR(swInk.width(), glInk.width(), 1);
        // The same glyphs once the shift is taken out.
        int dx = swInk.left - glInk.left, differing = 0;
        for (int y = glInk.top; y <= glInk.bottom; ++y)
            for (int x = glInk.left; x <= glInk.right; ++x)
                if (!near(gl.at(x, y), sw.at(x + dx, y + shift), 24)) ++differing;
        EXPECT_LE(differing, glInk.width() * glInk.height() / 100);
    }
    // Centred text of the font object sits below OpenGL's, which is why callers move OpenGL's
    // down by 3 units.
    EXPECT_GT(rectShift, 0);
}

INSTANTIATE_TEST_SUITE_P(Faces, Text,
                         testing::Values(TextCase{"Arial", 16, 0}, TextCase{"Arial", 24, kFontBold},
                                         TextCase{"System", 12, 0}));

}  // namespace
