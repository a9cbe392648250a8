/*
 * The press appends a platform of the minimum size, moves stretch it in place, and the release
 * orders its edges and pushes the removal record prepared at the press. State is 1 while waiting,
 * 2 during the drag and 0 when inactive. Until the release, the platform is in the map but not in
 * the undo list.
 */
#include "editor/tools/TPlatformAddTool.h"

#include <utility>

namespace {
constexpr float MinSize = 24;
}

TPlatformAddTool::TPlatformAddTool(TModalQuestions& questions) : TMapTool(questions) {}

void TPlatformAddTool::Activate(TVTObj& document) {
    TMapTool::Activate(document);
    Caption = QStringLiteral("Add Platform");
    State = 1;
}

bool TPlatformAddTool::MouseDown() {
    if (State != 1) return false;
    State = 2;
    RPlatform p;
    p.X = float(X);
    p.Y = float(Y);
    p.X2 = p.X + MinSize;
    p.Y2 = p.Y + MinSize;
    map().Platforms.push_back(p);
    Pending.PlatformOp = TUndo::RemovePlatform;
    Pending.PlatformIndex = qint32(map().Platforms.size() - 1);
    return true;
}

bool TPlatformAddTool::MouseMove(double x, double y, THoverIndices& hover) {
    TMapTool::MouseMove(x, y, hover);
    if (State != 2 || !valid(Pending.PlatformIndex, map().Platforms.size())) return false;
    RPlatform& p = map().Platforms[size_t(Pending.PlatformIndex)];
    p.X2 = float(x);
    p.Y2 = float(y);
    // The press point stays fixed and the far edge is held 24 away on the pointer's side: with X
    // 100, a pointer at 90 gives X2 76, and one at 100 or 110 gives 124.
    if (p.X2 < p.X && p.X - p.X2 < MinSize) p.X2 = p.X - MinSize;
    if (p.X2 >= p.X && p.X2 - p.X < MinSize) p.X2 = p.X + MinSize;
    if (p.Y2 < p.Y && p.Y - p.Y2 < MinSize) p.Y2 = p.Y - MinSize;
    if (p.Y2 >= p.Y && p.Y2 - p.Y < MinSize) p.Y2 = p.Y + MinSize;
    hover.Platform = Pending.PlatformIndex;
    return true;
}

bool TPlatformAddTool::MouseUp() {
    if (State != 2 || !valid(Pending.PlatformIndex, map().Platforms.size())) return false;
    RPlatform& p = map().Platforms[size_t(Pending.PlatformIndex)];
    // Dragging left leaves X2 below X, so 100 and 76 become 76 and 100.
    if (p.X2 < p.X) std::swap(p.X, p.X2);
    if (p.Y2 < p.Y) std::swap(p.Y, p.Y2);
    askZeroSize(p, true);
    push();
    resetPending();
    State = 1;
    return true;
}

bool TPlatformAddTool::Deactivate() {
    const bool dragging = State == 2;
    if (dragging && Document && !map().Platforms.empty()) map().Platforms.pop_back();
    State = 0;
    TMapTool::Deactivate();
    return dragging;
}
