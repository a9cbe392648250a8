#pragma once

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <memory>
#include <unordered_map>

#include "editor/core/GridUnit.h"
#include "editor/core/TDynamicRenderArray.h"
#include "editor/core/THoverIndices.h"
#include "editor/core/VTMapUndoUnit.h"
#include "editor/core/VTMapUnit.h"
#include "editor/core/VTSpriteUnit.h"

class QPainter;
class TTga;

// The open document: the map with the game installation's pictures, the undo history, the
// view's grid and render order, and the drawing of the map onto the view's bitmap.
class TVTObj final {
public:
    std::unique_ptr<TGrid> Grid;
    std::unique_ptr<TVTMap> Map;
    std::unique_ptr<TSpriteList> Sprites;
    std::unique_ptr<QImage> SoldierImage;
    std::unique_ptr<TMapUndo> Undo;
    QImage* Canvas = nullptr;  // the view's bitmap, not owned

    // View switches, set by the window before each drawing.
    bool CrossHair = false;
    bool ShowSoldier = false;
    bool DrawGrid = true;
    bool DrawAxis = true;
    // The reverse flag of the layer the last hit test looked at.
    bool LastReverse = false;

    TDynamicRenderArray RenderOrder;

    // The parts are made grid, map, sprite list, soldier bitmap, undo stack and freed grid,
    // map, sprite list, undo stack, soldier bitmap.
    TVTObj();
    ~TVTObj();
    TVTObj(const TVTObj&) = delete;
    TVTObj& operator=(const TVTObj&) = delete;

    // Draws the whole view onto Canvas; false when there is no canvas. pointer is where the
    // cross-hair and the soldier outline go, in map units.
    bool DrawMap(qint32 hoverPlatform, qint32 hoverItem, QPointF pointer, qint32 hoverBackground,
                 qint32 hoverForeground, qint32 hoverSpawnpoint);
    bool DrawMap(const THoverIndices& hover, QPointF pointer) {
        return DrawMap(hover.Platform, hover.Item, pointer, hover.Background, hover.Foreground,
                       hover.Spawnpoint);
    }

    // The five hit tests at a map point: -1 when the layer is hidden, the array's length when
    // nothing is hit, else the record on top (the first one when the layer is reversed).
    qint32 PlatformUnder(double x, double y);
    qint32 ItemUnder(double x, double y);
    qint32 SpawnpointUnder(double x, double y);
    qint32 ForegroundUnder(double x, double y);
    qint32 BackgroundUnder(double x, double y);
    THoverIndices HitTest(double x, double y);

    // The picture an item is drawn and hit with: the fixed image of a pickup (jetpacks
    // included), the sprite of a weapon or terrain item, or the unknown-item picture. Null for
    // unknown types, which are neither drawn nor hit.
    const TTga* ItemPicture(const RItem& item) const;
    // The picture's size in its own pixels; one pixel is 0.8 map units.
    QSize ItemPictureSize(const RItem& item) const;

    // Draws one item's picture centred on the item, stretched to its map rectangle.
    void DrawItemPicture(QPainter& painter, int itemIndex, const TTga& image);
    // Draws every platform of the map inside the visible map rectangle.
    void DrawPlatforms(QPainter& painter, const QRectF& visible);
    // One platform with the painter's pen and brush, thin ones widened to stay visible.
    void DrawPlatform(QPainter& painter, const RPlatform& platform);

    // Pictures converted for drawing are kept until the sprite list changes.
    void ForgetPictures() { pictureCache_.clear(); }

    // The soldier outline shown at the pointer: a line figure, magenta where transparent.
    static QImage SoldierPicture();

private:
    const QImage& drawable(const TTga& image);
    QRect screenRect(double x1, double y1, double x2, double y2) const;
    QRectF itemRect(const RItem& item) const;
    qint32 itemHit(double x, double y, qint32 layer, bool (*kind)(quint32));
    void paintGrid(QPainter& painter);

    std::unordered_map<qint64, QImage> pictureCache_;
};
