#include "editor/core/GridUnit.h"

#include <algorithm>
#include <cmath>

TGrid::TGrid() : AxisPen(Qt::black, 1, Qt::SolidLine), GridPen(QColor(0xDD, 0xDD, 0xDD), 1, Qt::SolidLine) {}

double TGrid::SaneStep(double step) {
    if (step == 0 || std::isnan(step)) return 0;
    return std::copysign(std::clamp(std::abs(step), MinStep, MaxStep), step);
}

qint32 TGrid::SaneLines(qint32 lines) {
    return std::clamp(lines, 0, MaxLines);
}

double TGrid::SaneZoom(double zoom) {
    if (std::isnan(zoom)) return 100;
    return std::clamp(zoom, MinZoom, MaxZoom);
}

void TGrid::Reset() {
    StepX = StepY = 8;
    Lines = 100;
    BaseScale = 0.0025;
    Zoom = 100;
    CentreX = CentreY = 0;
}

// The view spans 2 / scale map units in each direction whatever its pixel size, so a zoom of
// 100 always shows 800 units across and 800 down.
QPointF TGrid::ToScreen(QPointF point) const {
    const double halfW = ClipRect.width() / 2;
    const double halfH = ClipRect.height() / 2;
    return {ClipRect.left() + halfW + halfW * scale() * (point.x() - CentreX),
            ClipRect.top() + halfH + halfH * scale() * (point.y() - CentreY)};
}

QPointF TGrid::ToMap(QPointF pixel, bool snap) const {
    const double halfW = ClipRect.width() / 2;
    const double halfH = ClipRect.height() / 2;
    const double dx = pixel.x() - (ClipRect.left() + halfW);
    const double dy = pixel.y() - (ClipRect.top() + halfH);
    // Rounding is half to even, the default rounding mode.
    const double x = snap && StepX > 0 ? CentreX + StepX * std::nearbyint(dx / (halfW * scale() * StepX))
                                       : dx / (halfW * scale()) + CentreX;
    const double y = snap && StepY > 0 ? CentreY + StepY * std::nearbyint(dy / (halfH * scale() * StepY))
                                       : dy / (halfH * scale()) + CentreY;
    return {x, y};
}

QPointF TGrid::SnapPoint(QPointF point) const {
    double x = point.x();
    double y = point.y();
    if (StepX != 0) x = CentreX + StepX * std::nearbyint((x - CentreX) / StepX);
    if (StepY != 0) y = CentreY + StepY * std::nearbyint((y - CentreY) / StepY);
    return {x, y};
}
