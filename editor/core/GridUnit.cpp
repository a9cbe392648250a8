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

void TGrid::ZoomAt(QPointF pixel, double zoom) {
    const QPointF anchor = ToMap(pixel, false);
    Zoom = SaneZoom(zoom);
    const QPointF moved = ToMap(pixel, false);
    const auto shift = [](double by, double step) {
        return step > 0 && std::abs(by / step) < 1e15 ? step * std::nearbyint(by / step) : by;
    };
    CentreX += shift(anchor.x() - moved.x(), StepX);
    CentreY += shift(anchor.y() - moved.y(), StepY);
}

bool TGrid::ShowBounds(double left, double top, double right, double bottom) {
    for (double v : {left, top, right, bottom})
        if (!std::isfinite(v)) return false;
    const auto centre = [](double a, double b, double step) {
        const double mid = a / 2 + b / 2;
        return step > 0 && std::abs(mid / step) < 1e15 ? step * std::nearbyint(mid / step) : mid;
    };
    const double cx = centre(left, right, StepX), cy = centre(top, bottom, StepY);
    // The bounds' widest reach from the centre, as a share of the view: the green boundary is
    // drawn on its edges, so it is kept a few pixels inside the view where the view is known.
    const double reachX = 2 * std::max(std::abs(left - cx), std::abs(right - cx));
    const double reachY = 2 * std::max(std::abs(top - cy), std::abs(bottom - cy));
    constexpr double Margin = 4;
    const double roomX = ClipRect.width() > 4 * Margin ? 1 - 2 * Margin / ClipRect.width() : 1;
    const double roomY = ClipRect.height() > 4 * Margin ? 1 - 2 * Margin / ClipRect.height() : 1;
    // Zooms 100 * 2^k, from the largest within MaxZoom down to the smallest within MinZoom.
    const int most = int(std::floor(std::log2(MaxZoom / 100)));
    const int least = int(std::ceil(std::log2(MinZoom / 100)));
    int k = most;
    for (; k > least; --k) {
        const double span = 2 / (std::ldexp(1.0, k) * BaseScale);
        // A relative slack so that bounds exactly a view wide are not lost to rounding.
        const double slack = 1 + 1e-9;
        if (reachX <= span * roomX * slack && reachY <= span * roomY * slack) break;
    }
    Zoom = std::ldexp(100.0, k);
    CentreX = cx;
    CentreY = cy;
    return true;
}
