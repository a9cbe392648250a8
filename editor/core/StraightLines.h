#pragma once

#include <QPainter>

// A line across or down the view, drawn as the painter draws it with its current pen. When the
// painter draws onto a 32-bit picture without transform, clipping, smoothing or opacity, with
// an opaque solid pen one pixel wide (or cosmetic) ending flat or square, the line's pixels are
// written straight into the picture: from the lesser end up to the greater, the greater included
// unless the pen ends flat, held to the picture. Any other line or painter draws through the
// painter.
void DrawStraightLine(QPainter& painter, int x1, int y1, int x2, int y2);
