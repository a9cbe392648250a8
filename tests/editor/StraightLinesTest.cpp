/*
 * Each test draws the same line twice, once with DrawStraightLine and once with the painter's own
 * drawLine, on two canvases of equal size and format, and requires identical pixels. The
 * parameters vary the pen, the pixel format and the clipping, and every set runs through the whole
 * list of lines.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <string>

#include "editor/core/StraightLines.h"

namespace {

struct LineCase {
    // Also becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    QPen pen;
    QImage::Format format = QImage::Format_RGB32;
    bool clipped = false;
};

// GoogleTest finds this by argument type and prints the name instead of the raw bytes of the
// struct.
void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.name;
}

class StraightLines : public testing::TestWithParam<LineCase> {};

// Every line, written into the pixels or not, gives the picture the painter's own line gives:
// across and down in both directions, reaching past either edge, wholly off the canvas, on the
// last row and column, a single point and a slanted line.
TEST_P(StraightLines, DrawWhatThePainterDraws) {
    // The canvas is 40 x 30, so 39 and 29 are the last column and row. Lines at x = 40 or y = 30
    // lie one pixel outside, where a pen 3 wide can still reach the edge.
    const QLine lines[] = {{3, 5, 30, 5},    {30, 7, 3, 7},    {4, 2, 4, 25},   {6, 25, 6, 2},
                           {-5, 9, 50, 9},   {50, 11, -5, 11}, {8, -4, 8, 40},  {10, 40, 10, -4},
                           {0, 0, 39, 0},    {39, 0, 39, 29},  {0, 29, 39, 29}, {-9, 3, -2, 3},
                           {41, 3, 45, 3},   {12, -6, 12, -1}, {5, 30, 30, 30}, {40, 5, 40, 20},
                           {14, 14, 14, 14}, {2, 3, 20, 21},   {-3, 20, 0, 20}, {20, 31, 20, 29}};
    for (const QLine& line : lines) {
        QImage written(40, 30, GetParam().format), painted(40, 30, GetParam().format);
        written.fill(Qt::white);
        painted.fill(Qt::white);
        {
            // Each painter has its own block, so it has finished with its image before the two are
            // compared.
            QPainter painter(&written);
            if (GetParam().clipped) painter.setClipRect(2, 2, 30, 20);
            painter.setPen(GetParam().pen);
            DrawStraightLine(painter, line.x1(), line.y1(), line.x2(), line.y2());
        }
        {
            QPainter painter(&painted);
            if (GetParam().clipped) painter.setClipRect(2, 2, 30, 20);
            painter.setPen(GetParam().pen);
            painter.drawLine(line);
        }
        EXPECT_EQ(written, painted) << line.x1() << "," << line.y1() << " to " << line.x2() << ","
                                    << line.y2();
    }
}

// Besides plain solid pens, the list holds dashed, wide, see-through and clipped drawing, where
// filling a row or column with one colour would give a different picture.
INSTANTIATE_TEST_SUITE_P(
    View, StraightLines,
    testing::Values(LineCase{"squareEnds", QPen(QColor(0xDD, 0xDD, 0xDD), 1, Qt::SolidLine)},
                    LineCase{"flatEnds", QPen(Qt::blue, 1, Qt::SolidLine, Qt::FlatCap)},
                    LineCase{"roundEnds", QPen(Qt::blue, 1, Qt::SolidLine, Qt::RoundCap)},
                    LineCase{"cosmetic", QPen(Qt::black, 0)},
                    LineCase{"premultiplied", QPen(Qt::red, 1), QImage::Format_ARGB32_Premultiplied},
                    LineCase{"dashed", QPen(Qt::black, 1, Qt::DashLine)},
                    LineCase{"wide", QPen(Qt::black, 3, Qt::SolidLine, Qt::FlatCap)},
                    LineCase{"seeThrough", QPen(QColor(0, 0, 0, 100), 1)},
                    LineCase{"clipped", QPen(Qt::black, 1), QImage::Format_RGB32, true}),
    [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

}  // namespace
