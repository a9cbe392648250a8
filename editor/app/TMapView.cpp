/*
 * Paints an image that outside code draws on, and forwards input to callbacks, any of which may be
 * left unset.
 */
#include "editor/app/TMapView.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

TMapView::TMapView(QWidget* parent) : QWidget(parent), Bitmap(1, 1, QImage::Format_RGB32) {
    // Without tracking, moves would arrive only while a button is held.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::CrossCursor);
    setMinimumSize(64, 64);
    // Qt then skips clearing the background, as the bitmap covers the whole control.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TMapView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, Bitmap);
}

void TMapView::mouseMoveEvent(QMouseEvent* event) {
    if (OnMouseMove) OnMouseMove(event);
}

void TMapView::mousePressEvent(QMouseEvent* event) {
    if (OnMouseDown) OnMouseDown(event);
}

void TMapView::mouseReleaseEvent(QMouseEvent* event) {
    if (OnMouseUp) OnMouseUp(event);
}

void TMapView::wheelEvent(QWheelEvent* event) {
    if (OnWheel) OnWheel(event);
    event->accept();
}

void TMapView::contextMenuEvent(QContextMenuEvent* event) {
    if (OnContextMenu) OnContextMenu(event->globalPos());
}

void TMapView::resizeEvent(QResizeEvent*) {
    // The new image starts out white and the old drawing is gone, so OnResize must come after it
    // to draw at the new size.
    if (Bitmap.size() != size() && width() > 0 && height() > 0) {
        Bitmap = QImage(size(), QImage::Format_RGB32);
        Bitmap.fill(Qt::white);
    }
    if (OnResize) OnResize();
}
