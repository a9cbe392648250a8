/*
 * The press appends a zero-size platform to the map, moves edit it in place through
 * Pending.PlatformIndex, and the release orders its edges and pushes the record. State is 1 while
 * waiting, 2 during the drag and 0 when inactive. Deactivating mid-drag takes the platform out
 * again.
 */
#include "editor/tools/TPlatformAddCustomTool.h"

#include <utility>

TPlatformAddCustomTool::TPlatformAddCustomTool(TModalQuestions& questions) : TMapTool(questions) {}

void TPlatformAddCustomTool::Activate(TVTObj& document) {
    TMapTool::Activate(document);
    Caption = QStringLiteral("Add Platform Custom");
    State = 1;
    // Activation clears the bounce, so SetBounce has to be called after it.
    bounce_ = 0;
}

bool TPlatformAddCustomTool::MouseDown() {
    if (State != 1) return false;
    State = 2;
    RPlatform p;
    p.X = p.X2 = float(X);
    p.Y = p.Y2 = float(Y);
    p.Bounce = bounce_;
    map().Platforms.push_back(p);
    Pending.PlatformOp = TUndo::RemovePlatform;
    Pending.PlatformIndex = qint32(map().Platforms.size() - 1);
    return true;
}

bool TPlatformAddCustomTool::MouseMove(double x, double y, THoverIndices& hover) {
    TMapTool::MouseMove(x, y, hover);
    if (State != 2 || !valid(Pending.PlatformIndex, map().Platforms.size())) return false;
    RPlatform& p = map().Platforms[size_t(Pending.PlatformIndex)];
    p.X2 = float(x);
    p.Y2 = float(y);
    hover.Platform = Pending.PlatformIndex;
    return true;
}

bool TPlatformAddCustomTool::MouseUp() {
    if (State != 2 || !valid(Pending.PlatformIndex, map().Platforms.size())) return false;
    RPlatform& p = map().Platforms[size_t(Pending.PlatformIndex)];
    if (p.X2 < p.X) std::swap(p.X, p.X2);
    if (p.Y2 < p.Y) std::swap(p.Y, p.Y2);
    // With the edges ordered, Yes moves the right or bottom edge out by 1.
    askZeroSize(p, true);
    push();
    resetPending();
    State = 1;
    return true;
}

bool TPlatformAddCustomTool::Deactivate() {
    const bool dragging = State == 2;
    // The dragged platform was appended last, so dropping the last element undoes the press.
    if (dragging && Document && !map().Platforms.empty()) map().Platforms.pop_back();
    State = 0;
    bounce_ = 0;
    TMapTool::Deactivate();
    return dragging;
}
