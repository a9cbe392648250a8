#include "editor/tools/TPlatformAddTool.h"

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
    addPlatform(p);
    return true;
}

bool TPlatformAddTool::MouseMove(double x, double y, THoverIndices& hover) {
    TMapTool::MouseMove(x, y, hover);
    RPlatform* added = State == 2 ? dragAddedPlatform(x, y, hover) : nullptr;
    if (!added) return false;
    RPlatform& p = *added;
    if (p.X2 < p.X && p.X - p.X2 < MinSize) p.X2 = p.X - MinSize;
    if (p.X2 >= p.X && p.X2 - p.X < MinSize) p.X2 = p.X + MinSize;
    if (p.Y2 < p.Y && p.Y - p.Y2 < MinSize) p.Y2 = p.Y - MinSize;
    if (p.Y2 >= p.Y && p.Y2 - p.Y < MinSize) p.Y2 = p.Y + MinSize;
    return true;
}

bool TPlatformAddTool::MouseUp() {
    if (State != 2 || !finishAddedPlatform()) return false;
    State = 1;
    return true;
}

bool TPlatformAddTool::Deactivate() {
    const bool dragging = State == 2;
    if (dragging) dropAddedPlatform();
    State = 0;
    TMapTool::Deactivate();
    return dragging;
}
