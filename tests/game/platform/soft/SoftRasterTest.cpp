#include "game/platform/soft/SoftRaster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "game/platform/soft/SoftTexture.h"

namespace {

constexpr std::uint32_t kBlack = 0xff000000u;
constexpr std::uint32_t kWhite = 0xffffffffu;

// A small target the test draws into and reads back.
struct Canvas {
    int width, height;
    std::vector<std::uint32_t> colour;
    std::vector<std::uint16_t> depth;

    Canvas(int w, int h, std::uint32_t clear = kBlack, std::uint16_t z = 0xffff)
        : width(w), height(h), colour(std::size_t(w * h), clear), depth(std::size_t(w * h), z) {}
    SoftTarget target(bool withDepth = false) {
        return SoftTarget{colour.data(), withDepth ? depth.data() : nullptr, width, height};
    }
    std::uint32_t at(int x, int y) const { return colour[std::size_t(y * width + x)]; }
    int count(std::uint32_t value) const {
        int n = 0;
        for (std::uint32_t c : colour) n += c == value;
        return n;
    }
    // The smallest box holding every pixel other than the background, as x0, y0, x1, y1 exclusive.
    std::vector<int> box(std::uint32_t background = kBlack) const {
        int x0 = width, y0 = height, x1 = 0, y1 = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (at(x, y) != background) {
                    x0 = std::min(x0, x);
                    y0 = std::min(y0, y);
                    x1 = std::max(x1, x + 1);
                    y1 = std::max(y1, y + 1);
                }
        return {x0, y0, x1, y1};
    }
};

SoftVertex vertex(float x, float y, std::uint32_t argb = kWhite, float u = 0, float v = 0, float z = 1) {
    return SoftVertex{x, y, z, argb, u, v};
}

// The two triangles of a quad as a fan: (x0, y0), (x1, y0), (x1, y1), (x0, y1).
void drawQuad(const SoftTarget& target, const SoftPipelineState& state, float x0, float y0, float x1,
              float y1, std::uint32_t argb, float u0 = 0, float v0 = 0, float u1 = 1, float v1 = 1) {
    SoftVertex a = vertex(x0, y0, argb, u0, v0), b = vertex(x1, y0, argb, u1, v0);
    SoftVertex c = vertex(x1, y1, argb, u1, v1), d = vertex(x0, y1, argb, u0, v1);
    softDrawTriangle(target, state, a, b, c);
    softDrawTriangle(target, state, a, c, d);
}

struct CoverCase {
    const char* name;
    float x0, y0, x1, y1;
    std::vector<int> expected;  // pixel box, right and bottom exclusive
};

class QuadCoverage : public testing::TestWithParam<CoverCase> {};

TEST_P(QuadCoverage, TakesThePixelsWhoseCentresLieInside) {
    Canvas canvas(40, 40);
    const CoverCase& c = GetParam();
    drawQuad(canvas.target(), SoftPipelineState{}, c.x0, c.y0, c.x1, c.y1, kWhite);
    EXPECT_EQ(canvas.box(), c.expected);
    int area = (c.expected[2] - c.expected[0]) * (c.expected[3] - c.expected[1]);
    EXPECT_EQ(canvas.count(kWhite), area);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, QuadCoverage,
    testing::Values(CoverCase{"whole", 10, 20, 30, 35, {10, 20, 30, 35}},
                    // A centre exactly on the left or top edge is inside, on the right or bottom not.
                    CoverCase{"centresOnEdges", 2.5f, 3.5f, 6.5f, 8.5f, {2, 3, 6, 8}},
                    CoverCase{"justPastTheCentres", 2.51f, 3.51f, 6.51f, 8.51f, {3, 4, 7, 9}},
                    CoverCase{"clippedAtTheTarget", -5, -5, 3, 50, {0, 0, 3, 40}},
                    CoverCase{"reversedCorners", 30, 35, 10, 20, {10, 20, 30, 35}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SoftRaster, ThinOrEmptyTrianglesCoverNothing) {
    Canvas canvas(20, 20);
    drawQuad(canvas.target(), SoftPipelineState{}, 5, 5, 5.2f, 15, kWhite);  // between two centres
    drawQuad(canvas.target(), SoftPipelineState{}, 5, 5, 15, 5, kWhite);     // no height
    softDrawTriangle(canvas.target(), SoftPipelineState{}, vertex(1e30f, 0), vertex(-1e30f, 1),
                     vertex(0, 1e30f));
    EXPECT_EQ(canvas.count(kWhite), 0);
}

TEST(SoftRaster, CoordinatesFarOffTheTargetOrNotNumbersAreSafe) {
    Canvas canvas(20, 20);
    SoftTexture texture(2, 2, {kWhite, kWhite, kWhite, kWhite});
    SoftPipelineState state;
    state.texture = &texture;
    state.magFilter = SoftFilter::Linear;
    const float huge = 1e20f, nan = std::nanf("");
    softDrawTriangle(canvas.target(), state, vertex(-huge, -5), vertex(huge, -5), vertex(0, huge));
    drawQuad(canvas.target(), state, 2, 2, 6, 6, kWhite, -huge, nan, huge, huge);
    softDrawLine(canvas.target(), state, vertex(-huge, 3), vertex(huge, 4));
    softDrawLine(canvas.target(), state, vertex(5, -huge), vertex(6, huge));
    softDrawLine(canvas.target(), state, vertex(nan, 3), vertex(4, 4));
    softDrawLine(canvas.target(), state, vertex(1e9f, 3), vertex(2e9f, 4));
    softBlendCoverage(canvas.target(), -2000000000, 5, 10, 1, std::vector<std::uint8_t>(10, 255).data(), 10,
                      kWhite);
    Canvas big(20, 20);
    softDrawTriangle(big.target(), SoftPipelineState{}, vertex(-1e6f, -5), vertex(1e6f, -5), vertex(0, 1e6f));
    EXPECT_EQ(big.count(kWhite), 400);  // a triangle far larger than the target covers all of it
}

TEST(SoftRaster, TrianglesSharingAnEdgeBlendEachPixelOnce) {
    // Half-transparent white over black: a pixel drawn twice would come out lighter.
    Canvas canvas(40, 40);
    SoftPipelineState state;
    state.blend = true;
    drawQuad(canvas.target(), state, 3.3f, 2.7f, 31.9f, 27.2f, 0x80ffffffu);
    // A second quad sharing the first one's right edge at a fractional x.
    drawQuad(canvas.target(), state, 31.9f, 2.7f, 37.4f, 27.2f, 0x80ffffffu);
    std::uint32_t once = softBlendPixel(0x80ffffffu, kBlack);
    auto box = canvas.box();
    EXPECT_EQ(box, (std::vector<int>{3, 3, 37, 27}));
    EXPECT_EQ(canvas.count(once), (box[2] - box[0]) * (box[3] - box[1]));
}

struct BlendCase {
    std::uint32_t source, destination, expected;
};

class Blend : public testing::TestWithParam<BlendCase> {};

TEST_P(Blend, MixesBySourceAlpha) {
    EXPECT_EQ(softBlendPixel(GetParam().source, GetParam().destination), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, Blend,
                         testing::Values(BlendCase{0xff102030u, 0xffffffffu, 0xff102030u},
                                         BlendCase{0x00102030u, 0xff405060u, 0xff405060u},
                                         // (255 * 128 + 0 * 127) / 255 = 128 for each colour channel,
                                         // (128 * 128 + 255 * 127) / 255 = 191 for alpha
                                         BlendCase{0x80ffffffu, 0xff000000u, 0xbf808080u},
                                         BlendCase{0x40ffffffu, 0xff646464u, 0xcf8b8b8bu}));

TEST(SoftRaster, WithoutBlendingTheSourceReplacesTheDestination) {
    Canvas canvas(8, 8, kWhite);
    drawQuad(canvas.target(), SoftPipelineState{}, 0, 0, 8, 8, 0x20112233u);
    EXPECT_EQ(canvas.at(4, 4), 0x20112233u);
}

struct DepthCase {
    const char* name;
    SoftCompare compare;
    std::uint16_t stored;
    bool drawn;
};

class DepthTest : public testing::TestWithParam<DepthCase> {};

TEST_P(DepthTest, ComparesWithTheStoredDepth) {
    // Every vertex at z = 1, as the back-end draws.
    Canvas canvas(8, 8, kBlack, GetParam().stored);
    SoftPipelineState state;
    state.depthTest = true;
    state.depthCompare = GetParam().compare;
    drawQuad(canvas.target(true), state, 0, 0, 8, 8, kWhite);
    SoftVertex a = vertex(0, 7.5f), b = vertex(8, 7.5f);
    softDrawLine(canvas.target(true), state, a, b);
    EXPECT_EQ(canvas.at(4, 4) == kWhite, GetParam().drawn);
    EXPECT_EQ(canvas.at(4, 7) == kWhite, GetParam().drawn);
}

INSTANTIATE_TEST_SUITE_P(
    Compares, DepthTest,
    testing::Values(DepthCase{"equalDepthPassesLessOrEqual", SoftCompare::LessEqual, 0xffff, true},
                    DepthCase{"equalDepthFailsLess", SoftCompare::Less, 0xffff, false},
                    DepthCase{"nearerStoredFailsLessOrEqual", SoftCompare::LessEqual, 0x8000, false},
                    DepthCase{"alwaysPasses", SoftCompare::Always, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SoftRaster, PassingPixelsWriteTheirDepthUnlessWritingIsOff) {
    Canvas canvas(8, 8, kBlack, 0xffff);
    SoftPipelineState state;
    state.depthTest = true;
    state.depthCompare = SoftCompare::Less;
    SoftVertex a = vertex(0, 0, kWhite, 0, 0, 0.5f), b = vertex(8, 0, kWhite, 0, 0, 0.5f);
    SoftVertex c = vertex(8, 8, kWhite, 0, 0, 0.5f), d = vertex(0, 8, kWhite, 0, 0, 0.5f);
    softDrawTriangle(canvas.target(true), state, a, b, c);
    softDrawTriangle(canvas.target(true), state, a, c, d);
    EXPECT_EQ(canvas.depth[36], 32768);
    state.depthWrite = false;
    state.depthCompare = SoftCompare::Always;
    drawQuad(canvas.target(true), state, 0, 0, 8, 8, 0xff00ff00u);
    EXPECT_EQ(canvas.depth[36], 32768);
    EXPECT_EQ(canvas.at(3, 3), 0xff00ff00u);
}

TEST(SoftRaster, CullingDropsTrianglesTurningTheChosenWay) {
    Canvas canvas(10, 10);
    SoftPipelineState state;
    SoftVertex a = vertex(0, 0), b = vertex(10, 0), c = vertex(0, 10);  // clockwise on the screen
    state.cull = SoftCull::Clockwise;
    softDrawTriangle(canvas.target(), state, a, b, c);
    EXPECT_EQ(canvas.count(kWhite), 0);
    state.cull = SoftCull::CounterClockwise;
    softDrawTriangle(canvas.target(), state, a, b, c);
    EXPECT_GT(canvas.count(kWhite), 0);
    Canvas none(10, 10);
    softDrawTriangle(none.target(), SoftPipelineState{}, a, c, b);
    EXPECT_EQ(none.count(kWhite), canvas.count(kWhite));
}

struct LineCase {
    const char* name;
    float x0, y0, x1, y1;
    std::vector<int> expected;  // pixel box of the line
    int pixels;
};

class Lines : public testing::TestWithParam<LineCase> {};

TEST_P(Lines, AreOnePixelWideAndLeaveOutTheirLastPixel) {
    Canvas canvas(40, 40);
    const LineCase& c = GetParam();
    softDrawLine(canvas.target(), SoftPipelineState{}, vertex(c.x0, c.y0), vertex(c.x1, c.y1));
    EXPECT_EQ(canvas.box(), c.expected);
    EXPECT_EQ(canvas.count(kWhite), c.pixels);
}

INSTANTIATE_TEST_SUITE_P(Directions, Lines,
                         testing::Values(LineCase{"right", 2, 5, 12, 5, {2, 5, 12, 6}, 10},
                                         LineCase{"left", 12, 5, 2, 5, {3, 5, 13, 6}, 10},
                                         LineCase{"down", 7, 1, 7, 30, {7, 1, 8, 30}, 29},
                                         LineCase{"up", 7, 30, 7, 1, {7, 2, 8, 31}, 29},
                                         LineCase{"diagonal", 0, 0, 20, 10, {0, 0, 20, 10}, 20},
                                         LineCase{"pixelCentres", 2.5f, 5.5f, 12.5f, 5.5f, {2, 5, 12, 6}, 10},
                                         LineCase{"clipped", -10, 3, 100, 3, {0, 3, 40, 4}, 40},
                                         LineCase{"point", 4, 4, 4, 4, {40, 40, 0, 0}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SoftRaster, FourLinesAroundARectangleMeetAtEveryCorner) {
    Canvas canvas(40, 40);
    SoftPipelineState state;
    float x1 = 0, y1 = 1, x2 = 39, y2 = 20;
    softDrawLine(canvas.target(), state, vertex(x1, y1), vertex(x2, y1));
    softDrawLine(canvas.target(), state, vertex(x2, y1), vertex(x2, y2));
    softDrawLine(canvas.target(), state, vertex(x2, y2), vertex(x1, y2));
    softDrawLine(canvas.target(), state, vertex(x1, y2), vertex(x1, y1));
    for (auto [x, y] : {std::pair{0, 1}, {39, 1}, {39, 20}, {0, 20}})
        EXPECT_EQ(canvas.at(x, y), kWhite) << x << "," << y;
    // Each edge pixel once: the perimeter of a 40 x 20 box.
    EXPECT_EQ(canvas.count(kWhite), 2 * 40 + 2 * 18);
}

TEST(SoftRaster, LineColourRunsFromStartToEnd) {
    Canvas canvas(110, 4);
    softDrawLine(canvas.target(), SoftPipelineState{}, vertex(0, 1, 0xffff0000u),
                 vertex(101, 1, 0xff0000ffu));
    EXPECT_GE(canvas.at(0, 1) >> 16 & 0xff, 253u);
    EXPECT_NEAR(double(canvas.at(50, 1) >> 16 & 0xff), 127.5, 1.5);
    EXPECT_NEAR(double(canvas.at(50, 1) & 0xff), 127.5, 1.5);
    EXPECT_GE(canvas.at(100, 1) & 0xff, 253u);
}

TEST(SoftRaster, ColoursAreInterpolatedAcrossTriangles) {
    Canvas canvas(100, 10);
    SoftVertex a = vertex(0, 0, 0xffff0000u), b = vertex(100, 0, 0xff0000ffu);
    SoftVertex c = vertex(100, 10, 0xff0000ffu), d = vertex(0, 10, 0xffff0000u);
    softDrawTriangle(canvas.target(), SoftPipelineState{}, a, b, c);
    softDrawTriangle(canvas.target(), SoftPipelineState{}, a, c, d);
    EXPECT_GE(canvas.at(0, 5) >> 16 & 0xff, 253u);
    EXPECT_NEAR(double(canvas.at(50, 5) >> 16 & 0xff), 126.0, 2.0);
    EXPECT_GE(canvas.at(99, 5) & 0xff, 253u);
}

// A 2 x 2 picture: black and white on top, red and blue below.
SoftTexture checker() {
    return SoftTexture(2, 2, {0xff000000u, 0xffffffffu, 0xffff0000u, 0xff0000ffu});
}

TEST(SoftRaster, PointSamplingShowsEachTexelWithHardEdges) {
    Canvas canvas(20, 20);
    SoftTexture texture = checker();
    SoftPipelineState state;
    state.texture = &texture;
    drawQuad(canvas.target(), state, 0, 0, 20, 20, kWhite);
    EXPECT_EQ(canvas.at(0, 0), 0xff000000u);
    EXPECT_EQ(canvas.at(9, 9), 0xff000000u);
    EXPECT_EQ(canvas.at(10, 9), kWhite);
    EXPECT_EQ(canvas.at(9, 10), 0xffff0000u);
    EXPECT_EQ(canvas.at(19, 19), 0xff0000ffu);
}

TEST(SoftRaster, LinearMagnificationMixesNeighbouringTexels) {
    Canvas canvas(20, 20);
    SoftTexture texture = checker();
    SoftPipelineState state;
    state.texture = &texture;
    state.magFilter = SoftFilter::Linear;
    drawQuad(canvas.target(), state, 0, 0, 20, 20, kWhite);
    // Between black and white on the top row, half way: grey.
    std::uint32_t middle = canvas.at(10, 5);
    EXPECT_NEAR(double(middle & 0xff), 128.0, 16.0);
    // Near the white texel's centre it is nearly white (the picture repeats, so black lies on
    // both sides of it).
    EXPECT_GE(canvas.at(14, 5) & 0xff, 240u);
    EXPECT_LE(canvas.at(0, 5) & 0xff, 128u);
}

struct MagnifyCase {
    const char* name;
    float x0, y0, x1, y1;  // the quad on a 64 x 64 target
    float u0, v0, u1, v1;  // its texture corners
};

void PrintTo(const MagnifyCase& c, std::ostream* os) {
    *os << c.name;
}

class LinearMagnification : public testing::TestWithParam<MagnifyCase> {};

// Every channel of every magnified pixel lies within two levels of the four texels around its
// centre mixed by exact weights (cut to 1/256 of a texel, as the filter weighs them): the
// weights come from steps in fixed point, which may be a 256th off the exact ones, and each
// channel is mixed apart from the others.
TEST_P(LinearMagnification, StaysWithinTwoLevelsOfExactWeights) {
    const MagnifyCase& c = GetParam();
    // Each channel of each texel different, so a channel taken from the wrong place shows.
    const std::vector<std::uint32_t> texels = {0xff102030u, 0x80f0e0d0u, 0x40336699u, 0xc0c05010u};
    SoftTexture texture(2, 2, texels);
    SoftPipelineState state;
    state.texture = &texture;
    state.magFilter = SoftFilter::Linear;
    state.modulate = false;
    Canvas canvas(64, 64, 0);
    drawQuad(canvas.target(), state, c.x0, c.y0, c.x1, c.y1, kWhite, c.u0, c.v0, c.u1, c.v1);
    int checked = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            if (px < c.x0 + 1 || px > c.x1 - 1 || py < c.y0 + 1 || py > c.y1 - 1) continue;
            // The texel position of the pixel's centre, less half a texel.
            const double u = (c.u0 + (px - c.x0) / (c.x1 - c.x0) * (c.u1 - c.u0)) * 2 - 0.5;
            const double v = (c.v0 + (py - c.y0) / (c.y1 - c.y0) * (c.v1 - c.v0)) * 2 - 0.5;
            const double fu = std::floor(u), fv = std::floor(v);
            const double wx = std::floor((u - fu) * 256) / 256, wy = std::floor((v - fv) * 256) / 256;
            auto texel = [&](double tx, double ty) {
                const int ix = ((int(tx) % 2) + 2) % 2, iy = ((int(ty) % 2) + 2) % 2;
                return texels[std::size_t(iy * 2 + ix)];
            };
            const std::uint32_t got = canvas.at(x, y);
            for (int shift = 0; shift < 32; shift += 8) {
                auto ch = [shift](std::uint32_t t) { return double((t >> shift) & 0xff); };
                const double top = ch(texel(fu, fv)) * (1 - wx) + ch(texel(fu + 1, fv)) * wx;
                const double bottom = ch(texel(fu, fv + 1)) * (1 - wx) + ch(texel(fu + 1, fv + 1)) * wx;
                const double expected = top * (1 - wy) + bottom * wy;
                ASSERT_NEAR(double((got >> shift) & 0xff), expected, 2.0)
                    << "pixel " << x << "," << y << " channel at bit " << shift;
            }
            ++checked;
        }
    EXPECT_GT(checked, 100);
}

INSTANTIATE_TEST_SUITE_P(
    SoftRaster, LinearMagnification,
    testing::Values(MagnifyCase{"whole", 0, 0, 64, 64, 0, 0, 1, 1},
                    MagnifyCase{"offsetAndOdd", 3.3f, 5.7f, 61.1f, 50.2f, 0.1f, 0.2f, 0.9f, 0.7f},
                    // v negative and repeating, as the OpenGL-style sprites give it.
                    MagnifyCase{"negativeV", 0, 0, 64, 64, 0, -1, 1.5f, 0},
                    MagnifyCase{"farRepeat", 0, 0, 64, 64, 500.25f, -300.5f, 501.25f, -299.5f},
                    MagnifyCase{"mirrored", 0, 0, 64, 64, 1, 0, 0, 1}),
    [](const testing::TestParamInfo<MagnifyCase>& info) { return std::string(info.param.name); });

struct SpriteCase {
    const char* name;
    int textureWidth, textureHeight;
    SoftFilter filter;
    bool blend;
    bool modulate;
    std::uint32_t diffuse;
    float angle;  // radians
    float size;   // the quad's side in pixels; the texture covers it once
};

void PrintTo(const SpriteCase& c, std::ostream* os) {
    *os << c.name;
}

class SpritePixels : public testing::TestWithParam<SpriteCase> {};

// A flat-coloured textured triangle with no depth to test or write is drawn span by span with
// its choices made once; the same triangle with a depth test that always passes goes pixel by
// pixel. Both give the same bytes, over a background of its own, with clear (in blocks of 2 x 2
// texels), part-clear and opaque texels, powers of two or not, turned and clipped by the
// target's edges.
TEST_P(SpritePixels, AreTheSameWithAndWithoutADepthTest) {
    const SpriteCase& c = GetParam();
    std::vector<std::uint32_t> texels;
    for (int y = 0; y < c.textureHeight; ++y)
        for (int x = 0; x < c.textureWidth; ++x) {
            const std::uint32_t alpha[] = {0, 0, 40, 255, 200, 0, 255, 128};
            texels.push_back((alpha[(x / 2 * 3 + y / 2 * 5) % 8] << 24) |
                             std::uint32_t(x * 37 + y * 11) << 16 | std::uint32_t(x * 5 + y * 71) << 8 |
                             std::uint32_t(x * y * 13));
        }
    SoftTexture texture(c.textureWidth, c.textureHeight, texels);
    SoftPipelineState state;
    state.texture = &texture;
    state.magFilter = c.filter;
    state.blend = c.blend;
    state.modulate = c.modulate;
    Canvas spans(48, 40, 0), pixels(48, 40, 0);
    for (Canvas* canvas : {&spans, &pixels})
        for (std::size_t i = 0; i < canvas->colour.size(); ++i)
            canvas->colour[i] = 0xff000000u | std::uint32_t(i * 2654435761u >> 8);
    // Centred near the right edge, so the target clips it.
    const float cx = 34, cy = 20, r = c.size / 2;
    const float co = std::cos(c.angle) * r, si = std::sin(c.angle) * r;
    SoftVertex corner[4] = {vertex(cx - co + si, cy - si - co, c.diffuse, 0, 0),
                            vertex(cx + co + si, cy + si - co, c.diffuse, 1, 0),
                            vertex(cx + co - si, cy + si + co, c.diffuse, 1, 1),
                            vertex(cx - co - si, cy - si + co, c.diffuse, 0, 1)};
    softDrawTriangle(spans.target(), state, corner[0], corner[1], corner[2]);
    softDrawTriangle(spans.target(), state, corner[0], corner[2], corner[3]);
    state.depthTest = true;
    state.depthCompare = SoftCompare::Always;
    state.depthWrite = false;
    softDrawTriangle(pixels.target(true), state, corner[0], corner[1], corner[2]);
    softDrawTriangle(pixels.target(true), state, corner[0], corner[2], corner[3]);
    int changed = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 48; ++x) {
            ASSERT_EQ(spans.at(x, y), pixels.at(x, y)) << "pixel " << x << "," << y;
            changed +=
                spans.at(x, y) != (0xff000000u | std::uint32_t(std::size_t(y * 48 + x) * 2654435761u >> 8));
        }
    EXPECT_GT(changed, 50);
}

INSTANTIATE_TEST_SUITE_P(
    SoftRaster, SpritePixels,
    testing::Values(
        SpriteCase{"magnifiedFaded", 8, 8, SoftFilter::Linear, true, true, 0x60ffffffu, 0.4f, 30},
        SpriteCase{"magnifiedTinted", 8, 4, SoftFilter::Linear, true, true, 0xc080ff40u, 2.0f, 28},
        SpriteCase{"magnifiedWhite", 6, 5, SoftFilter::Linear, true, true, kWhite, 0, 30},
        SpriteCase{"magnifiedUnblended", 8, 8, SoftFilter::Linear, false, false, 0x60ffffffu, 1, 30},
        SpriteCase{"pointMagnified", 5, 7, SoftFilter::Point, true, true, 0x80ffffffu, 0.7f, 30},
        SpriteCase{"minified", 64, 64, SoftFilter::Linear, true, true, 0xffff8080u, 0.3f, 24},
        SpriteCase{"minifiedOddUnblended", 50, 30, SoftFilter::Point, false, true, 0x80ffffffu, 5, 20}),
    [](const testing::TestParamInfo<SpriteCase>& info) { return std::string(info.param.name); });

// A texel of alpha 0 leaves the pixel under it as it was when blending, whatever the diffuse
// colour and the filter; without blending it is written like any other.
TEST(SoftRaster, TransparentTexelsLeaveTheDestinationAsItWas) {
    SoftTexture texture(2, 2, {0x00ff0000u, 0x00ff0000u, 0x00ff0000u, 0x00ff0000u});
    for (SoftFilter filter : {SoftFilter::Point, SoftFilter::Linear}) {
        Canvas canvas(16, 16, 0xff123456u);
        SoftPipelineState state;
        state.texture = &texture;
        state.magFilter = filter;
        state.blend = true;
        drawQuad(canvas.target(), state, 0, 0, 16, 16, 0xff80ff80u);
        EXPECT_EQ(canvas.count(0xff123456u), 16 * 16);
        state.blend = false;
        state.modulate = false;
        drawQuad(canvas.target(), state, 0, 0, 16, 16, kWhite);
        EXPECT_EQ(canvas.count(0x00ff0000u), 16 * 16);
    }
}

// At a diffuse alpha of 0 a blended primitive shows nothing, textured (modulated) or not, but
// the pixels it covers still take its depth when depth is written.
TEST(SoftRaster, FadedPrimitivesLeaveTheColourButStillWriteTheirDepth) {
    SoftTexture texture(2, 2, {kWhite, kWhite, kWhite, kWhite});
    const SoftTexture* textures[] = {nullptr, &texture};
    for (const SoftTexture* t : textures) {
        Canvas canvas(8, 8, 0xff123456u, 0xffff);
        SoftPipelineState state;
        state.texture = t;
        state.magFilter = SoftFilter::Linear;
        state.blend = true;
        state.depthTest = true;
        SoftVertex a = vertex(0, 0, 0x00ffffffu, 0, 0, 0.5f), b = vertex(8, 0, 0x00ffffffu, 1, 0, 0.5f);
        SoftVertex c = vertex(8, 8, 0x00ffffffu, 1, 1, 0.5f);
        softDrawTriangle(canvas.target(true), state, a, b, c);
        EXPECT_EQ(canvas.count(0xff123456u), 8 * 8);
        EXPECT_EQ(canvas.depth[std::size_t(2 * 8 + 6)], 32768);
        EXPECT_EQ(canvas.depth[std::size_t(6 * 8 + 2)], 0xffff);
    }
}

TEST(SoftRaster, MinifiedTexturesArePointSampledWhateverTheFilter) {
    Canvas canvas(4, 4);
    SoftTexture texture = checker();
    SoftPipelineState state;
    state.texture = &texture;
    state.magFilter = SoftFilter::Linear;
    drawQuad(canvas.target(), state, 0, 0, 4, 4, kWhite, 0, 0, 4, 4);  // four repeats on four pixels
    const std::uint32_t* texels = texture.texels();
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_NE(std::find(texels, texels + 4, canvas.at(x, y)), texels + 4) << x << "," << y;
}

TEST(SoftRaster, TexturesRepeatAndModulateTheDiffuseColour) {
    Canvas canvas(8, 8);
    SoftTexture texture = checker();
    SoftPipelineState state;
    state.texture = &texture;
    // v from -1 to 0 addresses the picture once, shifted by whole repeats.
    drawQuad(canvas.target(), state, 0, 0, 8, 8, 0xff808080u, 0, -1, 1, 0);
    EXPECT_EQ(canvas.at(6, 1), 0xff808080u);  // white times grey
    EXPECT_EQ(canvas.at(1, 6), 0xff800000u);  // red times grey
    state.modulate = false;
    drawQuad(canvas.target(), state, 0, 0, 8, 8, 0xff808080u, 0, -1, 1, 0);
    EXPECT_EQ(canvas.at(6, 1), kWhite);
}

TEST(SoftRaster, CoverageBlendsTheColourAndIsClippedToTheTarget) {
    Canvas canvas(4, 4);
    const std::uint8_t coverage[9] = {255, 0, 128, 255, 255, 255, 0, 0, 64};
    softBlendCoverage(canvas.target(), -1, 2, 3, 3, coverage, 3, 0xffffffffu);
    // Column 0 of the target is the coverage's column 1; rows 2 and 3 its rows 0 and 1.
    EXPECT_EQ(canvas.at(0, 2), kBlack);
    EXPECT_EQ(canvas.at(1, 2), softBlendPixel(0x80ffffffu, kBlack));
    EXPECT_EQ(canvas.at(0, 3), kWhite);
    EXPECT_EQ(canvas.count(kBlack), 16 - 3);
    softBlendCoverage(canvas.target(), 3, 3, 3, 3, coverage, 3, 0x80ff0000u);
    EXPECT_EQ(canvas.at(3, 3), softBlendPixel(0x80ff0000u, kBlack));
}

}  // namespace
