#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

// The picture control of the main window: shows the bitmap the document draws the map on and
// hands its mouse, wheel and size events to the window.
class TMapView final : public QWidget {
public:
    explicit TMapView(QWidget* parent = nullptr);

    QImage Bitmap;  // the document's canvas, sized to the control

    std::function<void(QMouseEvent*)> OnMouseMove, OnMouseDown, OnMouseUp;
    std::function<void(QWheelEvent*)> OnWheel;
    std::function<void(QPoint global)> OnContextMenu;
    std::function<void()> OnResize;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};
