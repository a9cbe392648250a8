/*
 * The press backs up the hovered platform and puts X2, Y2 at the pointer, moves keep them there,
 * and the release restores the flip state and pushes a change record. State is 1 while waiting, 2
 * during the drag and 0 when inactive. Deactivating mid-drag writes the backup back, with no
 * record.
 */
#include "editor/tools/TPlatformMoveBRTool.h"

#include <utility>

TPlatformMoveBRTool::TPlatformMoveBRTool(TModalQuestions& questions) : TMapTool(questions) {}

void TPlatformMoveBRTool::Activate(TVTObj& document) {
    TMapTool::Activate(document);
    Caption = QStringLiteral("Move Platform bottom right corner");
    State = 1;
}

bool TPlatformMoveBRTool::MouseDown() {
    if (State != 1 || !Document || !valid(Hover.Platform, map().Platforms.size())) return false;
    index_ = Hover.Platform;
    RPlatform& p = map().Platforms[size_t(index_)];
    backup_ = p;
    // Taken before X2 and Y2 change, as the release needs the original order.
    flippedX_ = p.X > p.X2;
    flippedY_ = p.Y > p.Y2;
    p.X2 = float(X);
    p.Y2 = float(Y);
    State = 2;
    return true;
}

bool TPlatformMoveBRTool::MouseMove(double x, double y, THoverIndices& hover) {
    TMapTool::MouseMove(x, y, hover);
    if (State != 2 || !valid(index_, map().Platforms.size())) return false;
    RPlatform& p = map().Platforms[size_t(index_)];
    p.X2 = float(x);
    p.Y2 = float(y);
    hover.Platform = index_;
    return true;
}

bool TPlatformMoveBRTool::MouseUp() {
    if (State != 2 || !valid(index_, map().Platforms.size())) return false;
    RPlatform& p = map().Platforms[size_t(index_)];
    // A corner dragged across the other one would flip the platform; swap back instead.
    if ((p.X > p.X2) != flippedX_) std::swap(p.X, p.X2);
    // An unflipped platform with Y 20 whose Y2 is dragged to 5 becomes Y 5 and Y2 20.
    if ((p.Y > p.Y2) != flippedY_) std::swap(p.Y, p.Y2);
    // Yes moves X2 or Y2, leaving the opposite corner in place.
    askZeroSize(p, true);
    Pending = TUndo::PlatformChanged(map(), index_, backup_);
    push();
    resetPending();
    State = 1;
    return true;
}

bool TPlatformMoveBRTool::Deactivate() {
    const bool dragging = State == 2;
    if (dragging && Document && valid(index_, map().Platforms.size()))
        map().Platforms[size_t(index_)] = backup_;
    State = 0;
    TMapTool::Deactivate();
    return dragging;
}
