/*
 * Draws horizontal and vertical lines, filling the pixels itself where that is possible and
 * leaving the rest to QPainter. DrawStraightLine first asks linePicture whether the painter's
 * state permits this; a null answer means drawLine. Otherwise it clips the line to the picture and
 * writes the pen's colour along the row or column.
 */
#include "editor/core/StraightLines.h"

#include <QImage>
#include <algorithm>

namespace {

// The picture a line may be written into directly, with the pen's colour and whether the line's
// last pixel is drawn; null otherwise.
QImage* linePicture(QPainter& painter, QRgb& colour, bool& lastPixel) {
    QPaintDevice* device = painter.device();
    if (device == nullptr || device->devType() != QInternal::Image) return nullptr;
    auto* image = static_cast<QImage*>(device);
    const QImage::Format format = image->format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
        format != QImage::Format_ARGB32_Premultiplied)
        return nullptr;
    if (image->devicePixelRatio() != 1 || !painter.deviceTransform().isIdentity() || painter.hasClipping() ||
        painter.opacity() != 1 || painter.compositionMode() != QPainter::CompositionMode_SourceOver ||
        painter.testRenderHint(QPainter::Antialiasing) || painter.viewport() != image->rect())
        return nullptr;
    const QPen& pen = painter.pen();
    if (pen.style() != Qt::SolidLine || pen.brush().style() != Qt::SolidPattern ||
        pen.color().alpha() != 255 || !(pen.widthF() == 0 || pen.widthF() == 1) ||
        (pen.capStyle() != Qt::FlatCap && pen.capStyle() != Qt::SquareCap))
        return nullptr;
    // The pen is opaque here, so the same 32 bits are right for all three formats, premultiplied
    // or not.
    colour = pen.color().rgba();
    lastPixel = pen.capStyle() != Qt::FlatCap;
    return image;
}

}  // namespace

void DrawStraightLine(QPainter& painter, int x1, int y1, int x2, int y2) {
    QRgb colour = 0;
    bool lastPixel = false;
    // Exactly one pair must be equal: a slanted line, or a single point where both are, goes to
    // the painter.
    QImage* image = (x1 == x2) != (y1 == y2) ? linePicture(painter, colour, lastPixel) : nullptr;
    if (image == nullptr) {
        painter.drawLine(x1, y1, x2, y2);
        return;
    }
    // The pixels from the lesser end up to the greater, as a half-open range.
    const auto span = [lastPixel](int from, int to, int limit, int& begin, int& end) {
        // With from 7, to 3 and limit 10 this gives 3 to 8 when the last pixel counts and 3 to 7
        // for a flat cap; a line wholly outside gives an empty range.
        begin = std::max(std::min(from, to), 0);
        end = std::min(std::max(from, to) + (lastPixel ? 1 : 0), limit);
        return begin < end;
    };
    const int width = image->width(), height = image->height();
    uchar* bits = image->bits();
    const qsizetype stride = image->bytesPerLine();
    int begin = 0, end = 0;
    if (y1 == y2) {
        if (y1 < 0 || y1 >= height || !span(x1, x2, width, begin, end)) return;
        auto* line = reinterpret_cast<QRgb*>(bits + qsizetype(y1) * stride);
        std::fill(line + begin, line + end, colour);
    } else {
        if (x1 < 0 || x1 >= width || !span(y1, y2, height, begin, end)) return;
        for (int y = begin; y < end; ++y) reinterpret_cast<QRgb*>(bits + qsizetype(y) * stride)[x1] = colour;
    }
}
