#include <QWheelEvent>
#include <cstdlib>

#include "editor/core/EditorRules.h"
#include "tests/editor/EditorWindowFixture.h"

// Where the view goes: to a map's whole bounds when it opens, and with the wheel.
namespace {

class Navigation : public EditorWindow {
protected:
    void SetUp() override {
        EditorWindow::SetUp();
        writeDataFile();
        start();
    }
    TGrid& grid() { return *w->Document().Grid; }
    void wheel(QPointF at, QPoint delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWheelEvent e(at, view()->mapToGlobal(at), QPoint(), delta, Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(view(), &e);
    }
    QPointF mapAt(QPointF pixel) {
        grid().ClipRect = QRectF(0, 0, view()->Bitmap.width(), view()->Bitmap.height());
        return grid().ToMap(pixel, false);
    }
    // Whether the map's bounds lie wholly on the view at the zoom shown.
    bool boundsOnView() {
        const double width = view()->Bitmap.width(), height = view()->Bitmap.height();
        grid().ClipRect = QRectF(0, 0, width, height);
        for (const QPointF corner : {QPointF(map().Left, map().Top), QPointF(map().Right, map().Bottom)}) {
            const QPointF p = grid().ToScreen(corner);
            if (p.x() < 0 || p.x() > width || p.y() < 0 || p.y() > height) return false;
        }
        return true;
    }
};

class OpeningShippedMaps : public Navigation, public testing::WithParamInterface<const char*> {};

// Each map the game ships opens with its bounds whole on the view, at the largest zoom of the
// doubling series that holds them.
TEST_P(OpeningShippedMaps, ShowTheirWholeBounds) {
    const QString path =
        QString::fromLocal8Bit(std::getenv("VT_RUN_DIR")) + "/Data/Maps/" + GetParam() + ".vtm";
    ASSERT_TRUE(QFileInfo(path).isFile()) << path.toStdString();
    grid().Zoom = 100000;
    grid().CentreX = grid().CentreY = 1e6;
    q.files = {path};
    w->Load1Click();
    ASSERT_EQ(w->CurrentFile, path);
    EXPECT_TRUE(boundsOnView());
    const double zoom = grid().Zoom;
    EXPECT_DOUBLE_EQ(std::exp2(std::round(std::log2(zoom / 100))), zoom / 100) << "a step of the series";
    grid().Zoom = zoom * 2;
    EXPECT_FALSE(boundsOnView()) << "the next step would not hold them";
    EXPECT_EQ(w->StatusZoom(), "Zoom: " + EditorRules::FormatNumber(zoom) + "%");
}

INSTANTIATE_TEST_SUITE_P(Window, OpeningShippedMaps,
                         testing::Values("arena", "towers", "duel", "crossroads", "skyline", "frontline",
                                         "bounce", "shaft"));

TEST_F(Navigation, AMapNamedOnTheCommandLineOpensWhole) {
    TVTMap m;
    m.Left = 1000, m.Top = 2000, m.Right = 1600, m.Bottom = 2100;
    ASSERT_TRUE(m.SaveToFile(QString::fromStdString(dir.file("far.vtm"))));
    w->close();
    w.reset();
    w = std::make_unique<TForm1>(q, folder);
    w->resize(800, 600);
    w->show();
    w->FormShow({QString::fromStdString(dir.file("far.vtm"))});
    EXPECT_TRUE(boundsOnView());
    EXPECT_EQ(grid().Zoom, 100) << "600 units across fit at 100, not at 200";
    EXPECT_EQ(grid().CentreX, 1296) << "the middle, on the 8-unit grid";
    EXPECT_EQ(grid().CentreY, 2048);
    EXPECT_EQ(w->StatusMessage(), QStringLiteral("Loaded far.vtm: 0 platforms, 0 items, 0 spawn points"));
}

TEST_F(Navigation, SmallWheelStepsAddUpToOneZoom) {
    const QPointF middle(pixel(grid().CentreX, grid().CentreY));
    for (int i = 0; i < 3; ++i) wheel(middle, {0, 30});
    EXPECT_EQ(grid().Zoom, 400) << "a quarter of a notch each";
    wheel(middle, {0, 30});
    EXPECT_EQ(grid().Zoom, 800);
    wheel(middle, {0, 100});
    wheel(middle, {0, -60});  // turning back starts afresh
    EXPECT_EQ(grid().Zoom, 800);
    wheel(middle, {0, -60});
    EXPECT_EQ(grid().Zoom, 400);
    wheel(middle, {0, -240});
    EXPECT_EQ(grid().Zoom, 100) << "two notches at once";
}

// Within half a grid step, so the grid's lines and snapped points stay where they were; new
// records keep landing on the map's own grid.
TEST_F(Navigation, ZoomKeepsThePointUnderThePointer) {
    const QPointF at(90, 500);
    const QPointF before = mapAt(at);
    wheel(at, {0, 120});
    EXPECT_EQ(grid().Zoom, 800);
    EXPECT_LE(std::abs(mapAt(at).x() - before.x()), 4);
    EXPECT_LE(std::abs(mapAt(at).y() - before.y()), 4);
    EXPECT_DOUBLE_EQ(std::remainder(grid().CentreX, 8), 0);
    EXPECT_DOUBLE_EQ(std::remainder(grid().CentreY, 8), 0);
    const QPointF between = mapAt(at);
    wheel(at, {0, -360});
    EXPECT_EQ(grid().Zoom, 100);
    EXPECT_LE(std::abs(mapAt(at).x() - between.x()), 4);
    EXPECT_LE(std::abs(mapAt(at).y() - between.y()), 4);

    // With the grid off the point stays exactly.
    grid().StepX = grid().StepY = 0;
    const QPointF exact = mapAt(at);
    wheel(at, {0, 120});
    EXPECT_NEAR(mapAt(at).x(), exact.x(), 1e-9);
    EXPECT_NEAR(mapAt(at).y(), exact.y(), 1e-9);
    grid().StepX = grid().StepY = 8;

    // The menu's zoom keeps the centre, as the menu and keyboard zoom always did.
    const double centre = grid().CentreX;
    w->ZoomIn();
    EXPECT_EQ(grid().CentreX, centre);

    // At the zoom limit the view stays where it is.
    grid().Zoom = TGrid::MaxZoom;
    const QPointF still(grid().CentreX, grid().CentreY);
    wheel(at, {0, 120});
    EXPECT_EQ(grid().Zoom, TGrid::MaxZoom);
    EXPECT_EQ(QPointF(grid().CentreX, grid().CentreY), still);
}

TEST_F(Navigation, SidewaysWheelAndShiftScrollATenthOfTheView) {
    grid().StepX = 4;  // a tenth of the 200 units across at 400% is 5 steps
    const QPointF at(100, 100);
    wheel(at, {-120, 0});
    EXPECT_EQ(grid().CentreX, 20);
    EXPECT_EQ(grid().Zoom, 400);
    wheel(at, {0, 120}, Qt::ShiftModifier);
    wheel(at, {0, 120}, Qt::ShiftModifier);
    EXPECT_EQ(grid().CentreX, -20);
    EXPECT_EQ(grid().Zoom, 400) << "Shift scrolls instead of zooming";
    EXPECT_EQ(grid().CentreY, 0);
    for (int i = 0; i < 4; ++i) wheel(at, {30, 0});
    EXPECT_EQ(grid().CentreX, -40) << "small sideways steps add up too";
}

}  // namespace
