/*
 * The press backs up the hovered platform and moves its chosen corner to the pointer, moves keep
 * placing that corner, and the release restores the flip state and pushes a change record. index_
 * names the platform throughout, whatever the pointer passes over. Deactivating mid-drag writes
 * the backup back.
 */
#include "editor/tools/TPlatformCornerTool.h"

#include <utility>

TPlatformCornerTool::TPlatformCornerTool(TModalQuestions& questions, TCorner corner, QString caption)
    : TMapTool(questions), corner_(corner), caption_(std::move(caption)) {}

void TPlatformCornerTool::Activate(TVTObj& document) {
    TMapTool::Activate(document);
    Caption = caption_;
    State = 1;
}

void TPlatformCornerTool::placeCorner(RPlatform& p, double x, double y) const {
    if (corner_ == TCorner::TopLeft) {
        p.X = float(x);
        p.Y = float(y);
    } else {
        p.X2 = float(x);
        p.Y2 = float(y);
    }
}

bool TPlatformCornerTool::MouseDown() {
    if (State != 1 || !Document || !valid(Hover.Platform, map().Platforms.size())) return false;
    index_ = Hover.Platform;
    RPlatform& p = map().Platforms[size_t(index_)];
    backup_ = p;
    // Read before placeCorner overwrites an edge; the release compares against these.
    flippedX_ = p.X > p.X2;
    flippedY_ = p.Y > p.Y2;
    placeCorner(p, X, Y);
    State = 2;
    return true;
}

bool TPlatformCornerTool::MouseMove(double x, double y, THoverIndices& hover) {
    TMapTool::MouseMove(x, y, hover);
    if (State != 2 || !valid(index_, map().Platforms.size())) return false;
    placeCorner(map().Platforms[size_t(index_)], x, y);
    // Written to the caller's indices, so they keep naming the dragged platform.
    hover.Platform = index_;
    return true;
}

bool TPlatformCornerTool::MouseUp() {
    if (State != 2 || !valid(index_, map().Platforms.size())) return false;
    RPlatform& p = map().Platforms[size_t(index_)];
    // A corner dragged across the other one would flip the platform; swap back instead.
    if ((p.X > p.X2) != flippedX_) std::swap(p.X, p.X2);
    // A platform with Y 80 and Y2 20 counts as flipped; if Y is dragged to 10, the swap gives Y 20
    // and Y2 10, still flipped.
    if ((p.Y > p.Y2) != flippedY_) std::swap(p.Y, p.Y2);
    // Yes in the questions grows the platform away from the corner that stayed.
    askZeroSize(p, corner_ == TCorner::BottomRight);
    // backup_ supplies the old values, since the map already holds the new ones.
    Pending = TUndo::PlatformChanged(map(), index_, backup_);
    push();
    resetPending();
    State = 1;
    return true;
}

bool TPlatformCornerTool::Deactivate() {
    const bool dragging = State == 2;
    if (dragging && Document && valid(index_, map().Platforms.size()))
        map().Platforms[size_t(index_)] = backup_;
    State = 0;
    TMapTool::Deactivate();
    return dragging;
}
