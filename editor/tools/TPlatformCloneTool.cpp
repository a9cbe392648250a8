/*
 * The first release over a platform stores it in copy_; after that each press appends a copy,
 * moves carry it and the release pushes its record. State then returns to Pasting, so one source
 * serves many pastes. Activate goes back to Copying.
 */
#include "editor/tools/TPlatformCloneTool.h"

namespace {
// State 1 copying, 3 pasting, 4 dragging a pasted copy.
constexpr qint32 Copying = 1, Pasting = 3, Dragging = 4;
}  // namespace

TPlatformCloneTool::TPlatformCloneTool(TModalQuestions& questions) : TMapTool(questions) {}

void TPlatformCloneTool::Activate(TVTObj& document) {
    TMapTool::Activate(document);
    Caption = QStringLiteral("Clone Platform - Copy");
    State = Copying;
}

// Puts the last platform's X, Y at the pointer and keeps the signed size of copy_: a source from
// 10 to 50 with the pointer at 200 gives 200 to 240.
void TPlatformCloneTool::follow() {
    RPlatform& p = map().Platforms.back();
    p.X = float(X);
    p.Y = float(Y);
    p.X2 = p.X + (copy_.X2 - copy_.X);
    p.Y2 = p.Y + (copy_.Y2 - copy_.Y);
}

bool TPlatformCloneTool::MouseDown() {
    // The press of the copying click is ignored; its release does the copying.
    if (State != Pasting) return false;
    // Appending the whole record carries over the fields that follow() does not set.
    map().Platforms.push_back(copy_);
    follow();
    Pending.PlatformOp = TUndo::RemovePlatform;
    Pending.PlatformIndex = qint32(map().Platforms.size() - 1);
    State = Dragging;
    return true;
}

bool TPlatformCloneTool::MouseMove(double x, double y, THoverIndices& hover) {
    TMapTool::MouseMove(x, y, hover);
    if (State != Dragging || map().Platforms.empty()) return false;
    follow();
    hover.Platform = qint32(map().Platforms.size() - 1);
    return true;
}

bool TPlatformCloneTool::MouseUp() {
    if (State == Copying) {
        if (!valid(Hover.Platform, map().Platforms.size())) return false;
        copy_ = map().Platforms[size_t(Hover.Platform)];
        Caption = QStringLiteral("Clone Platform - paste");
        State = Pasting;
        return true;
    }
    if (State != Dragging) return false;
    push();
    resetPending();
    State = Pasting;
    return true;
}

bool TPlatformCloneTool::Deactivate() {
    const bool dragging = State == Dragging;
    if (dragging && Document && !map().Platforms.empty()) map().Platforms.pop_back();
    State = 0;
    TMapTool::Deactivate();
    return dragging;
}
