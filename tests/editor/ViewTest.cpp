#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <limits>

#include "editor/core/TVTObj.h"
#include "editor/core/TgaUnit.h"
#include "tests/editor/MapFixtures.h"

namespace {

RPlatform platform(float x, float y, float x2, float y2, double bounce = 0) {
    RPlatform p;
    p.X = x, p.Y = y, p.X2 = x2, p.Y2 = y2, p.Bounce = bounce;
    return p;
}

RItem item(quint32 type, float x, float y, const QString& name, qint32 sprite = -1) {
    RItem i;
    i.Type = type, i.X = x, i.Y = y, i.Name = name, i.SpriteIndex = sprite;
    return i;
}

// Two overlapping platforms, two overlapping spawn points and items of every drawn kind at the
// origin, so every layer has a top and a bottom record there.
struct Overlaps : testing::Test {
    TVTObj doc;
    void SetUp() override {
        doc.Map->Platforms = {platform(-20, -20, 20, 20), platform(-10, -10, 10, 10)};
        doc.Map->Spawnpoints = {{0, 0, SpawnRed}, {5, 5, SpawnBlue}};
        // Nothing is loaded, so every item uses the 16 x 16 unknown-item picture (6.4 units
        // each side of its centre).
        doc.Map->Items = {item(ItemAmmo, 0, 0, "pwr_ammo"),      item(ItemForeground, 0, 0, "fg"),
                          item(ItemWeapon, 3, 0, "Pistol"),      item(ItemBackground, 0, 0, "bg"),
                          item(ItemForeground, 2, 0, "fg2"),     item(ItemBackground, 1, 0, "bg2"),
                          item(ItemJetpack, 0, 0, "pwr_jetpack")};
    }
    void reverse(qint32 layer, bool flag) {
        for (auto& e : doc.RenderOrder.Entries)
            if (e.Layer == layer) e.Reverse = flag;
    }
    void hide(qint32 layer) {
        for (auto& e : doc.RenderOrder.Entries)
            if (e.Layer == layer) e.Visible = false;
    }
};

TEST_F(Overlaps, TopRecordIsHitUnlessTheLayerIsReversed) {
    const THoverIndices top = doc.HitTest(0, 0);
    EXPECT_EQ(top.Platform, 1);
    EXPECT_EQ(top.Spawnpoint, 1);
    EXPECT_EQ(top.Item, 6) << "weapons and pickups share a layer, the jetpack with them";
    EXPECT_EQ(top.Foreground, 4);
    EXPECT_EQ(top.Background, 5);

    for (qint32 layer :
         {TDynamicRenderArray::Platforms, TDynamicRenderArray::Spawnpoints, TDynamicRenderArray::Items,
          TDynamicRenderArray::Foreground, TDynamicRenderArray::Background})
        reverse(layer, true);
    const THoverIndices bottom = doc.HitTest(0, 0);
    EXPECT_EQ(bottom.Platform, 0);
    EXPECT_EQ(bottom.Spawnpoint, 0);
    EXPECT_EQ(bottom.Item, 0);
    EXPECT_EQ(bottom.Foreground, 1);
    EXPECT_EQ(bottom.Background, 3);
}

TEST_F(Overlaps, HiddenLayersGiveMinusOneAndMissesTheLength) {
    hide(TDynamicRenderArray::Platforms);
    hide(TDynamicRenderArray::Foreground);
    const THoverIndices h = doc.HitTest(0, 0);
    EXPECT_EQ(h.Platform, -1);
    EXPECT_EQ(h.Foreground, -1);
    EXPECT_EQ(h.Background, 5);

    const THoverIndices miss = doc.HitTest(500, 500);
    EXPECT_EQ(miss.Item, 7);
    EXPECT_EQ(miss.Spawnpoint, 2);
    EXPECT_EQ(miss.Background, 7);
}

struct HitCase {
    double x, y;
    bool platform, spawnpoint, item;
};

class HitEdges : public testing::TestWithParam<HitCase> {};

// A platform is hit one unit beyond its edges, a spawn point within 8 units (edges included),
// an item strictly inside 0.4 of its picture's size.
TEST_P(HitEdges, Boundaries) {
    TVTObj doc;
    doc.Map->Platforms = {platform(30, 10, 10, 20)};  // flipped: hit tests use min and max
    doc.Map->Spawnpoints = {{100, 100, SpawnNeutral}};
    doc.Map->Items = {item(ItemHealth, -100, -100, "pwr_health")};
    const HitCase c = GetParam();
    EXPECT_EQ(doc.PlatformUnder(c.x, c.y) == 0, c.platform);
    EXPECT_EQ(doc.SpawnpointUnder(c.x, c.y) == 0, c.spawnpoint);
    EXPECT_EQ(doc.ItemUnder(c.x, c.y) == 0, c.item);
}

INSTANTIATE_TEST_SUITE_P(
    View, HitEdges,
    testing::Values(HitCase{9, 9, true, false, false}, HitCase{31, 21, true, false, false},
                    HitCase{8.9, 15, false, false, false}, HitCase{108, 92, false, true, false},
                    HitCase{108.1, 100, false, false, false}, HitCase{-93.7, -100, false, false, true},
                    HitCase{-93.6, -100, false, false, false}));

TEST(View, WeaponWithoutAMatchUsesTheUnknownPicture) {
    TVTObj doc;
    const RItem weapon = item(ItemWeapon, 0, 0, "NoSuchGun", -1);
    EXPECT_EQ(doc.ItemPicture(weapon), &doc.Sprites->FixedImages[TSpriteList::UnknownItem]);
    EXPECT_EQ(doc.ItemPicture(item(ItemJetpack, 0, 0, "pwr_jetpack")),
              &doc.Sprites->FixedImages[TSpriteList::UnknownItem])
        << "no jetpack picture loaded";
    EXPECT_EQ(doc.ItemPicture(item(7, 0, 0, "odd")), nullptr);
    EXPECT_EQ(doc.ItemPictureSize(weapon), QSize(16, 16));
}

// The columns of a row that are not white.
std::vector<int> inkedColumns(const QImage& image, int row, int from, int to) {
    std::vector<int> out;
    for (int x = from; x <= to; ++x)
        if ((image.pixel(x, row) & 0xFFFFFF) != 0xFFFFFF) out.push_back(x);
    return out;
}

// A jetpack is drawn with the installation's jetpack picture and outlined when hovered, like
// the other pickups.
TEST(View, JetpackIsDrawnWithItsFixedPicture) {
    TVTObj doc;
    doc.RenderOrder.Entries[0].Visible = false;  // no grid lines in the way
    TTga& jetpack = doc.Sprites->FixedImages[ItemJetpack];
    jetpack.Display = QImage(20, 20, QImage::Format_RGB32);
    jetpack.Display.fill(qRgb(0, 200, 0));
    doc.Map->Items = {item(ItemJetpack, 0, 40, "pwr_jetpack")};
    QImage canvas(400, 400, QImage::Format_RGB32);
    doc.Canvas = &canvas;
    ASSERT_EQ(doc.HitTest(0, 40).Item, 0);
    THoverIndices hover;
    hover.Item = 0;
    ASSERT_TRUE(doc.DrawMap(hover, {}));
    // Map (0, 40) is pixel (200, 220) at zoom 100; the picture spans 8 units (4 pixels) each side.
    EXPECT_EQ(canvas.pixel(200, 220) & 0xFFFFFF, 0x00C800u);
    EXPECT_EQ(canvas.pixel(202, 218) & 0xFFFFFF, 0x00C800u);
    EXPECT_EQ(canvas.pixel(196, 220) & 0xFFFFFF, 0xFF0000u) << "the hover outline";
}

TEST(View, ThinPlatformsStayThreePixelsWide) {
    TVTObj doc;
    doc.RenderOrder.Entries[0].Visible = false;  // no grid lines in the way
    doc.Map->Left = doc.Map->Top = -1000;
    doc.Map->Right = doc.Map->Bottom = 1000;
    doc.Map->Platforms = {platform(100, -100, 100, 100)};
    QImage canvas(400, 400, QImage::Format_RGB32);
    doc.Canvas = &canvas;
    ASSERT_TRUE(doc.DrawMap(THoverIndices(), {}));
    // Map x 100 is pixel 250 at zoom 100 (800 units across 400 pixels).
    EXPECT_EQ(inkedColumns(canvas, 150, 240, 260), (std::vector<int>{250, 251, 252}));
}

// Where two pictures of one size first differ, and their colours there; empty when they are
// the same.
std::string firstDifference(const QImage& a, const QImage& b) {
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return QStringLiteral("(%1, %2): %3 against %4")
                    .arg(x)
                    .arg(y)
                    .arg(a.pixel(x, y), 8, 16)
                    .arg(b.pixel(x, y), 8, 16)
                    .toStdString();
    return {};
}

struct RunCase {
    const char* name;
    Qt::BrushStyle brush;
    bool reverse;
    QImage::Format format = QImage::Format_RGB32;
    QPen pen = QPen(Qt::black, 1, Qt::SolidLine);
    bool clipped = false;  // the painter clips to part of the canvas
};

void PrintTo(const RunCase& c, std::ostream* os) {
    *os << c.name;
}

class PlatformRuns : public testing::TestWithParam<RunCase> {};

// Platforms are drawn into the canvas's pixels, or in runs of one call each where the painter
// fills every rectangle of a run before it outlines them; the picture is the one drawing them
// one by one gives: later fills cover earlier outlines, a bounce platform's top line lies under
// the platforms after it, and reversed order is kept. Platforms partly off the view, one pixel
// wide or at the canvas's edges count too, and pens, brushes and canvases the pixels cannot be
// written for directly.
TEST_P(PlatformRuns, DrawThePictureOfPlatformsDrawnOneByOne) {
    TVTObj doc;
    doc.Map->ReverseOrder = GetParam().reverse;
    doc.Map->PlatformBrush = QBrush(QColor(0xDD, 0xDD, 0xDD), GetParam().brush);
    doc.Map->Platforms = {platform(-300, -300, -100, -250),
                          platform(-200, -280, 0, -200),
                          platform(-50, -10, 60, 0, -512),
                          platform(-40, -5, 10, 40),
                          platform(-390, 100, -380, 390),
                          platform(-420, 150, -370, 160),
                          platform(100, 100, 100, 300),
                          platform(90, 150, 300, 150, 200),
                          platform(95, 140, 120, 170),
                          platform(200, -390, 450, -350),
                          platform(-450, -420, -350, -380, -512),
                          platform(350, 380, 420, 450, -512),
                          platform(0, 50, 2, 60, -512),
                          platform(30, 50, 30, 60, -512),
                          platform(-404, 0, -200, 10),
                          platform(396, 10, 500, 20)};
    for (int i = 0; i < 40; ++i)
        doc.Map->Platforms.push_back(platform(float(-300 + i * 13), float(200 + (i % 5) * 9),
                                              float(-260 + i * 13), float(212 + (i % 5) * 9)));
    doc.Map->PlatformPen = GetParam().pen;
    QImage batched(400, 400, GetParam().format), single(400, 400, GetParam().format);
    batched.fill(Qt::white);
    single.fill(Qt::white);
    doc.Canvas = &batched;
    doc.Grid->ClipRect = QRectF(0, 0, 400, 400);
    {
        QPainter painter(&batched);
        if (GetParam().clipped) painter.setClipRect(20, 30, 300, 310);
        doc.DrawPlatforms(painter, QRectF(-400, -400, 800, 800));
    }
    {
        QPainter painter(&single);
        if (GetParam().clipped) painter.setClipRect(20, 30, 300, 310);
        painter.setPen(doc.Map->PlatformPen);
        painter.setBrush(doc.Map->PlatformBrush);
        const auto& platforms = doc.Map->Platforms;
        for (std::size_t k = 0; k < platforms.size(); ++k)
            doc.DrawPlatform(painter, platforms[GetParam().reverse ? platforms.size() - 1 - k : k]);
    }
    EXPECT_EQ(firstDifference(batched, single), "");
}

INSTANTIATE_TEST_SUITE_P(
    View, PlatformRuns,
    testing::Values(RunCase{"solid", Qt::SolidPattern, false},
                    RunCase{"solidReversed", Qt::SolidPattern, true},
                    RunCase{"hatch", Qt::DiagCrossPattern, false}, RunCase{"clear", Qt::NoBrush, false},
                    RunCase{"premultiplied", Qt::SolidPattern, false, QImage::Format_ARGB32_Premultiplied},
                    RunCase{"cosmeticPen", Qt::SolidPattern, false, QImage::Format_RGB32, QPen(Qt::blue, 0)},
                    RunCase{"widePen", Qt::SolidPattern, false, QImage::Format_RGB32, QPen(Qt::black, 2)},
                    RunCase{"seeThroughPen", Qt::SolidPattern, false, QImage::Format_RGB32,
                            QPen(QColor(0, 0, 0, 100), 1)},
                    RunCase{"clipped", Qt::SolidPattern, false, QImage::Format_RGB32, QPen(Qt::black, 1),
                            true}),
    [](const testing::TestParamInfo<RunCase>& info) { return std::string(info.param.name); });

TEST(View, FarAndBrokenCoordinatesAreDrawnOffTheView) {
    TVTObj doc;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    doc.Map->Platforms = {platform(-1e30f, -1e30f, 1e30f, 1e30f), platform(nan, 0, 10, nan)};
    doc.Map->Spawnpoints = {{3e38f, -3e38f, SpawnRed}};
    doc.Map->Items = {item(ItemAmmo, nan, 1e20f, "pwr_ammo")};
    doc.Map->Right = 1e38f;
    doc.Grid->Zoom = 100000;
    QImage canvas(200, 100, QImage::Format_RGB32);
    doc.Canvas = &canvas;
    EXPECT_TRUE(doc.DrawMap(0, 0, QPointF(1e300, nan), -1, -1, 0));
}

TEST(View, DrawMapNeedsACanvas) {
    TVTObj doc;
    EXPECT_FALSE(doc.DrawMap(THoverIndices(), {}));
}

// A view with every layer, highlight and the cross-hair, compared with a picture the tests
// made (set VT_UPDATE_GOLDEN=1 to write it again). There is no text in the view, so the
// comparison only allows for a few pixels of rounding.
TEST(View, MatchesGoldenImage) {
    TVTObj doc;
    TVTMap& m = *doc.Map;
    m.Left = -300, m.Top = -200, m.Right = 280, m.Bottom = 220;
    m.Platforms = {platform(-250, 100, 250, 140), platform(-120, 0, -40, 16, -512), platform(60, -80, 60, 40),
                   platform(100, -150, 180, -120)};
    m.Spawnpoints = {{-200, 80, SpawnNeutral}, {0, 80, SpawnRed}, {200, 80, SpawnBlue}};
    m.Items = {item(ItemAmmo, -80, -20, "pwr_ammo"), item(ItemWeapon, 140, -140, "Pistol"),
               item(ItemBackground, -200, -100, "tree"), item(ItemForeground, 20, 120, "bush")};
    doc.Grid->StepX = doc.Grid->StepY = 40;
    doc.Grid->CentreX = 10;
    doc.CrossHair = true;
    QImage canvas(320, 240, QImage::Format_RGB32);
    doc.Canvas = &canvas;
    ASSERT_TRUE(doc.DrawMap(0, 1, QPointF(-60, 60), 2, 3, 1));

    const QString golden = QString::fromStdString(sourcePath("tests/editor/golden/view/expected.png"));
    if (std::getenv("VT_UPDATE_GOLDEN")) {
        ASSERT_TRUE(canvas.save(golden));
    }
    const QImage expected(golden);
    ASSERT_FALSE(expected.isNull()) << "missing " << golden.toStdString();
    ASSERT_EQ(expected.size(), canvas.size());
    int differing = 0;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            if ((canvas.pixel(x, y) & 0xFFFFFF) != (expected.pixel(x, y) & 0xFFFFFF)) ++differing;
    EXPECT_LE(differing, 20);
}

}  // namespace
