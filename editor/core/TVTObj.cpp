#include "editor/core/TVTObj.h"

#include <QPainter>
#include <QVector>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "editor/core/StraightLines.h"
#include "editor/core/TgaUnit.h"

namespace {

// Jetpacks are pickups like the others: the game shows them, so the view draws them and the
// item tools reach them.
bool isPickupOrWeapon(quint32 type) {
    return type <= ItemJetpack;
}
bool isForeground(quint32 type) {
    return type == ItemForeground;
}
bool isBackground(quint32 type) {
    return type == ItemBackground;
}

// Pixels are kept within a range Qt's integer geometry can hold, so a record millions of units
// away (or not a number at all, from a damaged file) is drawn off the view instead of
// overflowing.
int toPixel(double v) {
    constexpr double Limit = 1 << 24;
    if (!(v > -Limit)) return -int(Limit);
    if (!(v < Limit)) return int(Limit);
    // Halves away from zero, as lround does, without its call: below 2^24 the part after the
    // point is exact.
    const double a = std::fabs(v);
    int n = int(a);
    if (a - double(n) >= 0.5) ++n;
    return v < 0 ? -n : n;
}

}  // namespace

TVTObj::TVTObj()
    : Grid(std::make_unique<TGrid>()),
      Map(std::make_unique<TVTMap>()),
      Sprites(std::make_unique<TSpriteList>()),
      SoldierImage(std::make_unique<QImage>()),
      Undo(std::make_unique<TMapUndo>()) {}

TVTObj::~TVTObj() {
    Grid.reset();
    Map.reset();
    Sprites.reset();
    Undo.reset();
    SoldierImage.reset();
}

const TTga* TVTObj::ItemPicture(const RItem& item) const {
    const TTga& unknown = Sprites->FixedImages[TSpriteList::UnknownItem];
    const auto sprite = [&](qint32 index) -> const TTga* {
        if (index < 0 || size_t(index) >= Sprites->Sprites.size()) return &unknown;
        const TTga& image = Sprites->Sprites[size_t(index)].Image;
        return image.Display.isNull() ? &unknown : &image;
    };
    switch (item.Type) {
        case ItemAmmo:
        case ItemHealth:
        case ItemArmour:
        case ItemJetpack: {
            const TTga& fixed = Sprites->FixedImages[item.Type];
            return fixed.Display.isNull() ? &unknown : &fixed;
        }
        case ItemWeapon:
        case ItemForeground:
        case ItemBackground:
            return sprite(item.SpriteIndex);
        default:
            return nullptr;
    }
}

QSize TVTObj::ItemPictureSize(const RItem& item) const {
    const TTga* picture = ItemPicture(item);
    return picture ? picture->Display.size() : QSize();
}

QRectF TVTObj::itemRect(const RItem& item) const {
    const QSize size = ItemPictureSize(item);
    const double w = 0.4 * size.width(), h = 0.4 * size.height();
    return QRectF(QPointF(item.X - w, item.Y - h), QPointF(item.X + w, item.Y + h));
}

// The screen rectangle of a map rectangle, corners in the order given (not normalised).
QRect TVTObj::screenRect(double x1, double y1, double x2, double y2) const {
    const QPointF a = Grid->ToScreen({x1, y1});
    const QPointF b = Grid->ToScreen({x2, y2});
    return QRect(QPoint(toPixel(a.x()), toPixel(a.y())), QPoint(toPixel(b.x()), toPixel(b.y())));
}

const QImage& TVTObj::drawable(const TTga& image) {
    const qint64 key = image.Display.cacheKey();
    auto it = pictureCache_.find(key);
    if (it == pictureCache_.end()) it = pictureCache_.emplace(key, image.Picture()).first;
    return it->second;
}

// Outlines follow the drawing surface's old rule: a rectangle from (l, t) to (r, b) covers the
// pixels l to r - 1 and t to b - 1.
static void drawBox(QPainter& painter, int l, int t, int r, int b) {
    if (r < l) std::swap(l, r);
    if (b < t) std::swap(t, b);
    if (r - l < 1 || b - t < 1) return;
    painter.drawRect(QRect(l, t, r - l - 1, b - t - 1));
}

void TVTObj::DrawItemPicture(QPainter& painter, int itemIndex, const TTga& image) {
    if (itemIndex < 0 || size_t(itemIndex) >= Map->Items.size()) return;
    const RItem& item = Map->Items[size_t(itemIndex)];
    const double w = 0.4 * image.Display.width(), h = 0.4 * image.Display.height();
    QRect r = screenRect(item.X - w, item.Y - h, item.X + w, item.Y + h).normalized();
    r.setRight(r.right() + 1);
    r.setBottom(r.bottom() + 1);
    if (!r.intersects(painter.viewport())) return;
    painter.drawImage(r, drawable(image));
}

void TVTObj::DrawPlatform(QPainter& painter, const RPlatform& p) {
    QRect r = screenRect(p.X, p.Y, p.X2, p.Y2).normalized();
    int l = r.left(), t = r.top(), rt = r.right(), b = r.bottom();
    rt += rt == l ? 3 : 1;
    b += b == t ? 3 : 1;
    drawBox(painter, l, t, rt, b);
    if (p.Bounce != 0) {
        const QPen pen = painter.pen();
        painter.setPen(QPen(pen.color(), 3, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(l + 1, t, rt - 2, t);
        painter.setPen(pen);
    }
}

namespace {

// Consecutive platforms drawn with one call: the painter fills every rectangle of the call
// first and outlines them after, so a run of platforms may only go on while no fill of a later
// platform lands on an outline of an earlier one of the run, which would cover it when drawn
// one by one. Outlines are noted in cells of 4 x 4 pixels (the run's number in each cell they
// touch); a fill touching a cell of the current run ends the run first.
class PlatformRuns {
public:
    PlatformRuns(QPainter& painter, int width, int height, int reach)
        : painter_(painter),
          columns_((std::max(width, 0) + kCell - 1) / kCell),
          rows_((std::max(height, 0) + kCell - 1) / kCell),
          reach_(reach),
          // Without a fill or without an outline nothing can be covered out of order.
          exclusive_(painter.brush().style() != Qt::NoBrush && painter.pen().style() != Qt::NoPen),
          cells_(exclusive_ ? std::size_t(columns_) * std::size_t(rows_) : 0, 0) {}

    // Adds the rectangle (l, t)-(r, b), whose outline covers the pixels l to r - 1 and t to
    // b - 1; one less than a pixel wide or high draws nothing.
    void add(int l, int t, int r, int b) {
        if (r < l) std::swap(l, r);
        if (b < t) std::swap(t, b);
        if (r - l < 1 || b - t < 1) return;
        if (exclusive_) {
            if (touches(l, t, r, b)) flush();
            mark(l, t, r, b);
        }
        rects_.push_back(QRect(l, t, r - l - 1, b - t - 1));
    }
    void flush() {
        if (!rects_.isEmpty()) painter_.drawRects(rects_.constData(), int(rects_.size()));
        rects_.clear();
        ++run_;
    }

private:
    static constexpr int kCell = 4;

    // The cells of the box grown by the pen's reach, held to the canvas; false when none.
    bool cellsOf(int l, int t, int r, int b, int& c0, int& r0, int& c1, int& r1) const {
        c0 = std::max(0, (l - reach_) / kCell), r0 = std::max(0, (t - reach_) / kCell);
        c1 = std::min(columns_ - 1, (r + reach_) / kCell), r1 = std::min(rows_ - 1, (b + reach_) / kCell);
        return r + reach_ >= 0 && b + reach_ >= 0 && c0 <= c1 && r0 <= r1;
    }
    bool touches(int l, int t, int r, int b) const {
        int c0, r0, c1, r1;
        if (!cellsOf(l, t, r, b, c0, r0, c1, r1)) return false;
        for (int y = r0; y <= r1; ++y)
            for (int x = c0; x <= c1; ++x)
                if (cells_[std::size_t(y) * std::size_t(columns_) + std::size_t(x)] == run_) return true;
        return false;
    }
    void mark(int l, int t, int r, int b) {
        int c0, r0, c1, r1;
        if (!cellsOf(l, t, r, b, c0, r0, c1, r1)) return;
        for (int y = r0; y <= r1; ++y)
            for (int x = c0; x <= c1; ++x)
                cells_[std::size_t(y) * std::size_t(columns_) + std::size_t(x)] = run_;
    }

    QPainter& painter_;
    int columns_, rows_, reach_;
    bool exclusive_;
    std::vector<std::uint32_t> cells_;
    std::uint32_t run_ = 1;
    QVector<QRect> rects_;
};

// The picture a painter is drawing on, when a platform's outline and fill may be written into
// its pixels directly: a 32-bit picture without transform, clipping, smoothing or opacity, an
// opaque solid pen one pixel wide (or cosmetic) and an opaque solid brush or none. Then a
// platform's pixels are its outline in the pen's colour around its fill, as the painter would
// draw them; null otherwise.
QImage* directPicture(QPainter& painter) {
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
    const QPen pen = painter.pen();
    if (pen.style() != Qt::SolidLine || pen.brush().style() != Qt::SolidPattern ||
        pen.color().alpha() != 255 || !(pen.widthF() == 0 || pen.widthF() == 1))
        return nullptr;
    const QBrush brush = painter.brush();
    if (brush.style() != Qt::NoBrush && (brush.style() != Qt::SolidPattern || brush.color().alpha() != 255 ||
                                         !brush.transform().isIdentity()))
        return nullptr;
    return image;
}

struct Pixels {
    uchar* bits;
    qsizetype bytesPerLine;
    int width, height;
    QRgb* line(int y) const { return reinterpret_cast<QRgb*>(bits + qsizetype(y) * bytesPerLine); }
};

// Writes the rectangle (l, t)-(r, b) as the painter draws it when it lies wholly on the
// picture: its outline, the pixels l to r - 1 and t to b - 1 around the edge, in the pen's
// colour, what lies inside in the brush's unless there is none. False, with nothing written,
// for a rectangle reaching past the picture's edge (the painter leaves out a corner of such an
// outline where it cuts the edges off) or one too thin to draw.
bool writeBox(const Pixels& image, int l, int t, int r, int b, QRgb pen, const QRgb* brush) {
    if (l < 0 || t < 0 || r > image.width || b > image.height || r - l < 2 || b - t < 2) return false;
    std::fill(image.line(t) + l, image.line(t) + r, pen);
    for (int y = t + 1; y < b - 1; ++y) {
        QRgb* line = image.line(y);
        line[l] = pen;
        line[r - 1] = pen;
        if (brush != nullptr) std::fill(line + l + 1, line + r - 1, *brush);
    }
    std::fill(image.line(b - 1) + l, image.line(b - 1) + r, pen);
    return true;
}

// Writes a line three pixels thick with flat ends from (x1, y) to (x2, y) as the painter
// draws it when it lies wholly on the picture: the pixels from the lesser x up to the greater
// one, the greater not included, on the rows y - 1 to y + 1. False, with nothing written, for
// one reaching past the picture's edge.
bool writeThickLine(const Pixels& image, int x1, int x2, int y, QRgb pen) {
    const int x0 = std::min(x1, x2), xEnd = std::max(x1, x2);
    if (x0 < 0 || xEnd > image.width || y < 1 || y + 1 >= image.height) return false;
    for (int row = y - 1; row <= y + 1; ++row) std::fill(image.line(row) + x0, image.line(row) + xEnd, pen);
    return true;
}

}  // namespace

void TVTObj::DrawPlatforms(QPainter& painter, const QRectF& visible) {
    painter.setPen(Map->PlatformPen);
    painter.setBrush(Map->PlatformBrush);
    // Into the picture's pixels where that draws what the painter would, else through the
    // painter in runs.
    QImage* picture = directPicture(painter);
    const Pixels direct = picture != nullptr ? Pixels{picture->bits(), picture->bytesPerLine(),
                                                      picture->width(), picture->height()}
                                             : Pixels{nullptr, 0, 0, 0};
    const QRgb penRgb = Map->PlatformPen.color().rgba(), brushRgb = Map->PlatformBrush.color().rgba();
    const QRgb* brush = Map->PlatformBrush.style() == Qt::NoBrush ? nullptr : &brushRgb;
    const QRect canvas = picture != nullptr ? QRect() : painter.viewport();
    PlatformRuns runs(painter, canvas.right() + 1, canvas.bottom() + 1,
                      int(std::ceil(Map->PlatformPen.widthF())) + 1);
    // Grid->ToScreen's projection, its factors worked out once, in the same order of operations.
    const QRectF clip = Grid->ClipRect;
    const double halfW = clip.width() / 2, halfH = clip.height() / 2,
                 scale = Grid->Zoom / 100 * Grid->BaseScale;
    const double originX = clip.left() + halfW, originY = clip.top() + halfH;
    const double factorX = halfW * scale, factorY = halfH * scale;
    const double centreX = Grid->CentreX, centreY = Grid->CentreY;
    const auto& platforms = Map->Platforms;
    const auto draw = [&](const RPlatform& p) {
        // Platforms wholly outside the view (with a margin for the widened edges) are skipped.
        const double l = std::min(p.X, p.X2), r = std::max(p.X, p.X2);
        const double t = std::min(p.Y, p.Y2), b = std::max(p.Y, p.Y2);
        if (r < visible.left() - 8 || l > visible.right() + 8 || b < visible.top() - 8 ||
            t > visible.bottom() + 8)
            return;
        // As DrawPlatform draws it: the screen rectangle, normalised.
        const int x1 = toPixel(originX + factorX * (double(p.X) - centreX));
        const int y1 = toPixel(originY + factorY * (double(p.Y) - centreY));
        const int x2 = toPixel(originX + factorX * (double(p.X2) - centreX));
        const int y2 = toPixel(originY + factorY * (double(p.Y2) - centreY));
        int bl = std::min(x1, x2), bt = std::min(y1, y2), br = std::max(x1, x2), bb = std::max(y1, y2);
        br += br == bl ? 3 : 1;
        bb += bb == bt ? 3 : 1;
        if (picture != nullptr) {
            // Platforms at the picture's edges through the painter, one by one.
            if (!writeBox(direct, bl, bt, br, bb, penRgb, brush)) drawBox(painter, bl, bt, br, bb);
            if (p.Bounce != 0 && !writeThickLine(direct, bl + 1, br - 2, bt, penRgb)) {
                painter.setPen(QPen(Map->PlatformPen.color(), 3, Qt::SolidLine, Qt::FlatCap));
                painter.drawLine(bl + 1, bt, br - 2, bt);
                painter.setPen(Map->PlatformPen);
            }
            return;
        }
        // In runs that end at a bounce platform, whose top line is drawn before the next
        // platform.
        runs.add(bl, bt, br, bb);
        if (p.Bounce != 0) {
            runs.flush();
            const QPen pen = painter.pen();
            painter.setPen(QPen(pen.color(), 3, Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(bl + 1, bt, br - 2, bt);
            painter.setPen(pen);
        }
    };
    if (Map->ReverseOrder)
        for (auto it = platforms.rbegin(); it != platforms.rend(); ++it) draw(*it);
    else
        for (const RPlatform& p : platforms) draw(p);
    runs.flush();
}

void TVTObj::paintGrid(QPainter& painter) {
    const QRectF clip = Grid->ClipRect;
    const double s = Grid->Zoom / 100 * Grid->BaseScale;
    const double midX = clip.left() + clip.width() / 2, midY = clip.top() + clip.height() / 2;
    const int left = toPixel(clip.left()), right = toPixel(clip.right());
    const int top = toPixel(clip.top()), bottom = toPixel(clip.bottom());
    if (DrawGrid && Grid->StepX > 0 && Grid->StepY > 0) {
        painter.setPen(Grid->GridPen);
        for (int n = -Grid->Lines; n <= Grid->Lines; ++n) {
            const int x = toPixel(midX + clip.width() / 2 * n * s * Grid->StepX);
            if (x >= left && x <= right) DrawStraightLine(painter, x, top, x, bottom);
            const int y = toPixel(midY + clip.height() / 2 * n * s * Grid->StepY);
            if (y >= top && y <= bottom) DrawStraightLine(painter, left, y, right, y);
        }
    }
    QPen axis = Grid->AxisPen;
    axis.setStyle(DrawAxis ? Qt::SolidLine : Qt::NoPen);
    if (DrawAxis) axis.setColor(Qt::black);
    painter.setPen(axis);
    const QPointF origin = Grid->ToScreen({0, 0});
    DrawStraightLine(painter, toPixel(origin.x()), top, toPixel(origin.x()), bottom);
    DrawStraightLine(painter, left, toPixel(origin.y()), right, toPixel(origin.y()));
}

bool TVTObj::DrawMap(qint32 hoverPlatform, qint32 hoverItem, QPointF pointer, qint32 hoverBackground,
                     qint32 hoverForeground, qint32 hoverSpawnpoint) {
    if (!Canvas || Canvas->isNull()) return false;
    Grid->ClipRect = QRectF(0, 0, Canvas->width(), Canvas->height());
    QPainter painter(Canvas);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const int w = Canvas->width(), h = Canvas->height();

    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    painter.drawRect(QRect(0, 0, w - 1, h - 1));

    const auto& items = Map->Items;
    const auto drawItems = [&](bool reverse, bool (*kind)(quint32)) {
        const int n = int(items.size());
        for (int k = 0; k < n; ++k) {
            const int i = reverse ? n - 1 - k : k;
            if (!kind(items[size_t(i)].Type)) continue;
            if (const TTga* picture = ItemPicture(items[size_t(i)])) DrawItemPicture(painter, i, *picture);
        }
    };

    for (const TDynamicRenderArray::TEntry& entry : RenderOrder.Entries) {
        if (!entry.Visible) continue;
        switch (entry.Layer) {
            case TDynamicRenderArray::Grid:
                paintGrid(painter);
                break;
            case TDynamicRenderArray::Background:
                drawItems(entry.Reverse, isBackground);
                break;
            case TDynamicRenderArray::Foreground:
                drawItems(entry.Reverse, isForeground);
                break;
            case TDynamicRenderArray::Items:
                drawItems(entry.Reverse, isPickupOrWeapon);
                break;
            case TDynamicRenderArray::Platforms: {
                Map->ReverseOrder = entry.Reverse;
                const QPointF a = Grid->ToMap({0, 0}, false), b = Grid->ToMap(QPointF(w, h), false);
                DrawPlatforms(painter, QRectF(a, b).normalized());
                break;
            }
            case TDynamicRenderArray::Spawnpoints:
                painter.setBrush(Qt::NoBrush);
                for (const RSpawnpoint& s : Map->Spawnpoints) {
                    const QColor colour = s.Type == SpawnRed    ? QColor(Qt::red)
                                          : s.Type == SpawnBlue ? QColor(Qt::blue)
                                                                : QColor(Qt::black);
                    painter.setPen(QPen(colour, 1));
                    const QRect r = screenRect(s.X - 4, s.Y - 4, s.X + 4, s.Y + 4);
                    painter.drawEllipse(QRect(r.left(), r.top(), r.width() - 1, r.height() - 1));
                }
                break;
        }
    }

    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0, 0x80, 0), 1));
    {
        const QRect r = screenRect(Map->Left, Map->Top, Map->Right, Map->Bottom);
        drawBox(painter, r.left(), r.top(), r.right() + 1 + 2, r.bottom() + 1 + 2);
    }

    if (hoverPlatform >= 0 && size_t(hoverPlatform) < Map->Platforms.size()) {
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::red);
        DrawPlatform(painter, Map->Platforms[size_t(hoverPlatform)]);
        painter.setBrush(Qt::NoBrush);
    }
    painter.setPen(QPen(Qt::red, 1));
    for (qint32 index : {hoverItem, hoverForeground, hoverBackground}) {
        if (index < 0 || size_t(index) >= items.size()) continue;
        const RItem& item = items[size_t(index)];
        if (!ItemPicture(item)) continue;
        const QRectF m = itemRect(item);
        const QRect r = screenRect(m.left(), m.top(), m.right(), m.bottom());
        drawBox(painter, r.left(), r.top(), r.right() + 2, r.bottom() + 2);
    }
    if (hoverSpawnpoint >= 0 && size_t(hoverSpawnpoint) < Map->Spawnpoints.size()) {
        const RSpawnpoint& s = Map->Spawnpoints[size_t(hoverSpawnpoint)];
        const QRect r = screenRect(s.X - 4, s.Y - 4, s.X + 4, s.Y + 4);
        drawBox(painter, r.left() - 2, r.top() - 2, r.right() + 1 + 2, r.bottom() + 1 + 2);
    }

    const QPointF p = Grid->ToScreen(pointer);
    if (CrossHair) {
        painter.setPen(QPen(Qt::blue, 1));
        DrawStraightLine(painter, toPixel(p.x()), 0, toPixel(p.x()), h);
        DrawStraightLine(painter, 0, toPixel(p.y()), w, toPixel(p.y()));
    }
    if (ShowSoldier && SoldierImage && !SoldierImage->isNull()) {
        const double sw = 0.48 * SoldierImage->width(), sh = 0.48 * SoldierImage->height();
        const QRect r = screenRect(pointer.x() - sw, pointer.y() - sh, pointer.x() + sw, pointer.y() + sh);
        QImage picture = SoldierImage->convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < picture.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
            for (int x = 0; x < picture.width(); ++x)
                if ((line[x] & 0xFFFFFF) == 0xFF00FF) line[x] = 0;
        }
        painter.drawImage(r.normalized(), picture);
    }
    painter.end();

    const int cx = w / 2, cy = h / 2;
    for (const QPoint d : {QPoint(0, 0), QPoint(-1, -1), QPoint(1, -1), QPoint(-1, 1), QPoint(1, 1)})
        if (Canvas->rect().contains(cx + d.x(), cy + d.y()))
            Canvas->setPixel(cx + d.x(), cy + d.y(), qRgb(255, 0, 0));
    return true;
}

qint32 TVTObj::PlatformUnder(double x, double y) {
    const TDynamicRenderArray::TEntry& entry = RenderOrder.Find(TDynamicRenderArray::Platforms);
    LastReverse = entry.Reverse;
    if (!entry.Visible) return -1;
    const auto& platforms = Map->Platforms;
    const int n = int(platforms.size());
    for (int k = 0; k < n; ++k) {
        const int i = entry.Reverse ? k : n - 1 - k;
        const RPlatform& p = platforms[size_t(i)];
        if (std::min(p.X, p.X2) - 1 <= x && x <= std::max(p.X, p.X2) + 1 && std::min(p.Y, p.Y2) - 1 <= y &&
            y <= std::max(p.Y, p.Y2) + 1)
            return i;
    }
    return n;
}

qint32 TVTObj::SpawnpointUnder(double x, double y) {
    const TDynamicRenderArray::TEntry& entry = RenderOrder.Find(TDynamicRenderArray::Spawnpoints);
    LastReverse = entry.Reverse;
    if (!entry.Visible) return -1;
    const auto& spawns = Map->Spawnpoints;
    const int n = int(spawns.size());
    for (int k = 0; k < n; ++k) {
        const int i = entry.Reverse ? k : n - 1 - k;
        if (std::abs(spawns[size_t(i)].X - x) <= 8 && std::abs(spawns[size_t(i)].Y - y) <= 8) return i;
    }
    return n;
}

qint32 TVTObj::itemHit(double x, double y, qint32 layer, bool (*kind)(quint32)) {
    const TDynamicRenderArray::TEntry& entry = RenderOrder.Find(layer);
    LastReverse = entry.Reverse;
    if (!entry.Visible) return -1;
    const auto& items = Map->Items;
    const int n = int(items.size());
    for (int k = 0; k < n; ++k) {
        const int i = entry.Reverse ? k : n - 1 - k;
        const RItem& item = items[size_t(i)];
        if (!kind(item.Type)) continue;
        const QSize size = ItemPictureSize(item);
        if (std::abs(item.X - x) < 0.4 * size.width() && std::abs(item.Y - y) < 0.4 * size.height()) return i;
    }
    return n;
}

qint32 TVTObj::ItemUnder(double x, double y) {
    return itemHit(x, y, TDynamicRenderArray::Items, isPickupOrWeapon);
}
qint32 TVTObj::ForegroundUnder(double x, double y) {
    return itemHit(x, y, TDynamicRenderArray::Foreground, isForeground);
}
qint32 TVTObj::BackgroundUnder(double x, double y) {
    return itemHit(x, y, TDynamicRenderArray::Background, isBackground);
}

THoverIndices TVTObj::HitTest(double x, double y) {
    THoverIndices h;
    h.Platform = PlatformUnder(x, y);
    h.Item = ItemUnder(x, y);
    h.Spawnpoint = SpawnpointUnder(x, y);
    h.Foreground = ForegroundUnder(x, y);
    h.Background = BackgroundUnder(x, y);
    return h;
}

QImage TVTObj::SoldierPicture() {
    // 20 by 30 pixels, about the soldier's 16 by 24 collision box at 0.96 units a pixel.
    QImage image(20, 30, QImage::Format_RGB32);
    image.fill(qRgb(255, 0, 255));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(QColor(40, 40, 40), 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRect(7, 1, 6, 6));  // head
    p.drawLine(10, 7, 10, 18);         // body
    p.drawLine(10, 10, 4, 15);         // arms
    p.drawLine(10, 10, 17, 12);
    p.drawLine(10, 18, 5, 28);  // legs
    p.drawLine(10, 18, 15, 28);
    return image;
}
