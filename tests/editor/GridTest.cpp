/*
 * Checks TGrid's arithmetic without a window: projecting between map units and pixels, snapping,
 * choosing a zoom for given bounds, and zooming about a pixel. Projection works inside ClipRect,
 * so it is set before points are converted. Grid lines are counted from the view's centre, not
 * from the map's origin, which is why several tests move the centre off a multiple of 8.
 */
#include "editor/core/GridUnit.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

TEST(Grid, ProjectionAndSnapping) {
    TGrid grid;
    grid.ClipRect = QRectF(10, 20, 640, 480);
    // At zoom 100 the view spans 800 units, so 400 units fill half its width.
    EXPECT_DOUBLE_EQ(grid.ToScreen({200, 0}).x() - grid.ToScreen({-200, 0}).x(), 320);
    // The centre of the view lands in the middle of ClipRect, offset included: 20 plus half of
    // 480.
    EXPECT_DOUBLE_EQ(grid.ToScreen({0, 0}).y(), 20 + 240);
    const QPointF back = grid.ToMap(grid.ToScreen({123.25, -40.5}), false);
    EXPECT_NEAR(back.x(), 123.25, 1e-9);
    EXPECT_NEAR(back.y(), -40.5, 1e-9);

    // Puts the lines at 3, 11, 19 and so on, so 6.9 snaps to 3 and 7.1 to 11.
    grid.CentreX = 3;
    for (double x : {-30.0, 4.0, 6.9, 7.1, 100.0}) {
        const double snapped = grid.ToMap(grid.ToScreen({x, 0}), true).x();
        EXPECT_DOUBLE_EQ(std::fmod(snapped - 3 + 800, 8), 0) << x;
        EXPECT_LE(std::abs(snapped - x), 4) << x;
        EXPECT_DOUBLE_EQ(grid.SnapPoint({x, 0}).x(), snapped) << x;
    }
    EXPECT_DOUBLE_EQ(grid.SnapPoint({7, 0}).x(), 3) << "half way rounds to even";
    grid.StepY = 0;
    EXPECT_DOUBLE_EQ(grid.SnapPoint({0, 5.5}).y(), 5.5) << "no step, no snapping";
}

// One row of the table below; what also becomes the test's name, so it may hold only letters and
// digits.
struct BoundsCase {
    const char* what;
    double left, top, right, bottom;
    QRectF view;  // empty: a view not yet known
    double zoom, centreX, centreY;
};

class ShowBounds : public testing::TestWithParam<BoundsCase> {};

// The largest zoom 100 * 2^k whose view holds the bounds, a few pixels inside a known view, and
// the centre on the 8-unit grid.
TEST_P(ShowBounds, CentresAndPicksTheZoomStep) {
    const BoundsCase& c = GetParam();
    TGrid grid;
    grid.ClipRect = c.view;
    // Not a value of the doubling series, so a zoom left unchanged would be noticed.
    grid.Zoom = 777;
    ASSERT_TRUE(grid.ShowBounds(c.left, c.top, c.right, c.bottom));
    EXPECT_DOUBLE_EQ(grid.Zoom, c.zoom);
    EXPECT_DOUBLE_EQ(grid.CentreX, c.centreX);
    EXPECT_DOUBLE_EQ(grid.CentreY, c.centreY);
}

// OffCentre has its middle at 1300, 2050: 1300 / 8 is 162.5, which rounds to the even 162 and
// gives 1296, while 2050 gives 2048. Small is 20 units across; a view spans 25 at 3200 but only
// 12.5 at 6400. The last two rows reach the ends of the series, 2^7 and 2^-19 times 100.
INSTANTIATE_TEST_SUITE_P(
    Grid, ShowBounds,
    testing::Values(
        BoundsCase{"ExactlyAViewWide", -400, -100, 400, 100, QRectF(), 100, 0, 0},
        BoundsCase{"AViewWideLosesItsEdges", -400, -100, 400, 100, QRectF(0, 0, 800, 800), 50, 0, 0},
        BoundsCase{"TallerThanWide", -10, -300, 10, 300, QRectF(0, 0, 640, 480), 100, 0, 0},
        BoundsCase{"Flipped", 400, 100, -400, -100, QRectF(), 100, 0, 0},
        BoundsCase{"OffCentre", 1000, 2000, 1600, 2100, QRectF(0, 0, 500, 400), 100, 1296, 2048},
        BoundsCase{"Small", -10, -10, 10, 10, QRectF(0, 0, 500, 400), 3200, 0, 0},
        BoundsCase{"NoSizeOffTheGrid", 5, 5, 5, 5, QRectF(0, 0, 500, 400), 12800, 8, 8},
        BoundsCase{"Enormous", -1e30, -1e30, 1e30, 1e30, QRectF(0, 0, 500, 400), 100 * std::exp2(-19), 0, 0}),
    [](const testing::TestParamInfo<BoundsCase>& info) { return std::string(info.param.what); });

TEST(Grid, BoundsNotFiniteLeaveTheViewAlone) {
    TGrid grid;
    grid.Zoom = 400;
    grid.CentreX = 12;
    // Comparisons with NaN are false, so a plain range check could let it through.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(grid.ShowBounds(0, 0, nan, 10));
    EXPECT_FALSE(grid.ShowBounds(-std::numeric_limits<double>::infinity(), 0, 10, 10));
    EXPECT_EQ(grid.Zoom, 400);
    EXPECT_EQ(grid.CentreX, 12);
}

TEST(Grid, ZoomAtKeepsThePixelsMapPointAndTheGridLines) {
    TGrid grid;
    grid.ClipRect = QRectF(10, 20, 640, 480);
    grid.CentreX = -35;
    grid.CentreY = 3;
    const QPointF pixel(600, 40);
    const QPointF before = grid.ToMap(pixel, false);
    // Each pass is held to the first point, so errors must not add up. The last zoom is the one
    // the grid began with: there the point can be off only by whole steps of 8, and a limit of 4
    // leaves none, so the loop without steps starts from the same point.
    for (double zoom : {800.0, 3.0, 1e9, 100.0}) {
        grid.ZoomAt(pixel, zoom);
        EXPECT_EQ(grid.Zoom, TGrid::SaneZoom(zoom));
        const QPointF now = grid.ToMap(pixel, false);
        EXPECT_LE(std::abs(now.x() - before.x()), 4 + 1e-9) << zoom;
        EXPECT_LE(std::abs(now.y() - before.y()), 4 + 1e-9) << zoom;
        // remainder gives the signed distance to the nearest multiple, so a tiny error below one
        // stays near 0 instead of near 8.
        EXPECT_DOUBLE_EQ(std::remainder(grid.CentreX + 35, 8), 0) << "whole steps from the old centre";
        EXPECT_DOUBLE_EQ(std::remainder(grid.CentreY - 3, 8), 0);
    }
    // Without a step nothing is kept but the point.
    grid.StepX = grid.StepY = 0;
    for (double zoom : {800.0, 3.0}) {
        grid.ZoomAt(pixel, zoom);
        EXPECT_NEAR(grid.ToMap(pixel, false).x(), before.x(), 1e-6 * std::abs(before.x()));
        EXPECT_NEAR(grid.ToMap(pixel, false).y(), before.y(), 1e-6 * std::abs(before.y()));
    }
}

}  // namespace
