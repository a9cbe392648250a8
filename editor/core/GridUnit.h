#pragma once

#include <QPen>
#include <QPointF>
#include <QRectF>

// The view's projection between map units and pixels, and its snapping grid.
class TGrid final {
public:
    double Zoom = 100;  // percent
    // Grid spacing in map units; 0 or less switches the grid and snapping off on that axis.
    double StepX = 8, StepY = 8;
    double CentreX = 0, CentreY = 0;  // the map point in the middle of the view
    qint32 Lines = 100;               // grid lines drawn on each side of the centre
    double BaseScale = 0.0025;
    QPen AxisPen;
    QPen GridPen;
    // The view's clip rectangle in pixels, set by the view before it projects.
    QRectF ClipRect;

    // The range a step or a line count read from a file is brought into, so the grid never
    // has lines too dense or too many to draw and snapping never divides by almost nothing.
    static constexpr double MinStep = 0.01;
    static constexpr double MaxStep = 1e6;
    static constexpr qint32 MaxLines = 1000;
    // The zoom range, in percent, that zooming in and out keeps to; at 0 no map point would
    // have a place on the view.
    static constexpr double MinZoom = 0.0001;
    static constexpr double MaxZoom = 100000;

    TGrid();

    // A step made sane, keeping what it means: its size brought into MinStep..MaxStep with its
    // sign kept, so a step below 0 still switches its axis off; 0 and NaN give 0 (off).
    static double SaneStep(double step);
    // A line count brought into 0..MaxLines.
    static qint32 SaneLines(qint32 lines);
    // A zoom brought into MinZoom..MaxZoom; NaN gives 100.
    static double SaneZoom(double zoom);

    // Zoom, steps, lines, scale and centre back to their start values.
    void Reset();
    // Map units to view pixels.
    QPointF ToScreen(QPointF point) const;
    // View pixels to map units, on the grid when snap is set.
    QPointF ToMap(QPointF pixel, bool snap) const;
    // The nearest grid point to a map point (per axis, where that axis has a step).
    QPointF SnapPoint(QPointF point) const;

    // The map units the view spans across (and down) at the current zoom.
    double Span() const { return 2 / scale(); }
    // Sets the zoom (made sane) so that the map point under a view pixel stays under it, as near
    // as a centre a whole number of grid steps from the old one allows: on an axis with a step
    // the point moves by at most half a step, and the grid lines and snapped points stay where
    // they were (they are counted from the centre). On an axis without a step it stays exactly.
    void ZoomAt(QPointF pixel, double zoom);
    // Centres the view on a map rectangle (left, top, right, bottom, in either order) and takes
    // the largest zoom of the doubling series through 100 at which all of it is on the view,
    // a few pixels inside its edges. The centre is put on a whole number of grid steps from the
    // origin, so the snapping grid of a map drawn from the start stays where it was. False,
    // changing nothing, for a rectangle that is not finite.
    bool ShowBounds(double left, double top, double right, double bottom);

private:
    double scale() const { return Zoom / 100 * BaseScale; }
};
