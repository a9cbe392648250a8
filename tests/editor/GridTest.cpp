#include "editor/core/GridUnit.h"

#include <gtest/gtest.h>

namespace {

TEST(Grid, ProjectionAndSnapping) {
    TGrid grid;
    grid.ClipRect = QRectF(10, 20, 640, 480);
    // At zoom 100 the view spans 800 units, so 400 units fill half its width.
    EXPECT_DOUBLE_EQ(grid.ToScreen({200, 0}).x() - grid.ToScreen({-200, 0}).x(), 320);
    EXPECT_DOUBLE_EQ(grid.ToScreen({0, 0}).y(), 20 + 240);
    const QPointF back = grid.ToMap(grid.ToScreen({123.25, -40.5}), false);
    EXPECT_NEAR(back.x(), 123.25, 1e-9);
    EXPECT_NEAR(back.y(), -40.5, 1e-9);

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

}  // namespace
