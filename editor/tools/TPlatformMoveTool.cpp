/*
 * Moves one platform in steps kept in State: a release over a platform picks it, the next press
 * snaps it to the pointer, dragging carries it along, and the release after that pushes the undo
 * step and returns to selecting. The map is edited live during the drag, so backup_ keeps the
 * platform as it was at the press.
 */
#include "editor/tools/TPlatformMoveTool.h"

namespace {
// State 1 selecting, 3 selected and waiting for the press, 4 moving.
constexpr qint32 Selecting = 1, Selected = 3, Moving = 4;
const QString SelectCaption = QStringLiteral("Move Platform - Select");
const QString PlaceCaption = QStringLiteral("Move Platform - Place");
}  // namespace

TPlatformMoveTool::TPlatformMoveTool(TModalQuestions& questions) : TMapTool(questions) {}

void TPlatformMoveTool::Activate(TVTObj& document) {
    TMapTool::Activate(document);
    Caption = SelectCaption;
    State = Selecting;
}

// Puts the platform's X, Y at the pointer, keeping its size.
void TPlatformMoveTool::follow() {
    RPlatform& p = map().Platforms[size_t(index_)];
    // The size comes from the backup, not from the platform being moved, so rounding cannot build
    // up over a drag: with X 10 and X2 50, a pointer at 100 gives 100 and 140.
    const float w = backup_.X2 - backup_.X, h = backup_.Y2 - backup_.Y;
    p.X = float(X);
    p.Y = float(Y);
    p.X2 = p.X + w;
    p.Y2 = p.Y + h;
}

bool TPlatformMoveTool::MouseDown() {
    if (State != Selected || !valid(index_, map().Platforms.size())) return false;
    backup_ = map().Platforms[size_t(index_)];
    follow();
    State = Moving;
    return true;
}

bool TPlatformMoveTool::MouseMove(double x, double y, THoverIndices& hover) {
    TMapTool::MouseMove(x, y, hover);
    if (State != Moving || !valid(index_, map().Platforms.size())) return false;
    follow();
    hover.Platform = index_;
    return true;
}

bool TPlatformMoveTool::MouseUp() {
    if (State == Selecting) {
        if (!valid(Hover.Platform, map().Platforms.size())) return false;
        index_ = Hover.Platform;
        Caption = PlaceCaption;
        State = Selected;
        return true;
    }
    if (State != Moving || !valid(index_, map().Platforms.size())) return false;
    // The map already holds the new position, so the old platform has to come from backup_.
    Pending = TUndo::PlatformChanged(map(), index_, backup_);
    push();
    resetPending();
    Caption = SelectCaption;
    State = Selecting;
    return true;
}

// Leaving in mid-move puts the platform back, pushes no undo step and returns true.
bool TPlatformMoveTool::Deactivate() {
    const bool moving = State == Moving;
    if (moving && Document && valid(index_, map().Platforms.size()))
        map().Platforms[size_t(index_)] = backup_;
    State = 0;
    TMapTool::Deactivate();
    return moving;
}
