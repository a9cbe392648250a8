#include "editor/tools/TPlatformAddCustomTool.h"

TPlatformAddCustomTool::TPlatformAddCustomTool(TModalQuestions& questions) : TMapTool(questions) {}

void TPlatformAddCustomTool::Activate(TVTObj& document) {
    TMapTool::Activate(document);
    Caption = QStringLiteral("Add Platform Custom");
    State = 1;
    bounce_ = 0;
}

bool TPlatformAddCustomTool::MouseDown() {
    if (State != 1) return false;
    State = 2;
    RPlatform p;
    p.X = p.X2 = float(X);
    p.Y = p.Y2 = float(Y);
    p.Bounce = bounce_;
    addPlatform(p);
    return true;
}

bool TPlatformAddCustomTool::MouseMove(double x, double y, THoverIndices& hover) {
    TMapTool::MouseMove(x, y, hover);
    return State == 2 && dragAddedPlatform(x, y, hover) != nullptr;
}

bool TPlatformAddCustomTool::MouseUp() {
    if (State != 2 || !finishAddedPlatform()) return false;
    State = 1;
    return true;
}

bool TPlatformAddCustomTool::Deactivate() {
    const bool dragging = State == 2;
    if (dragging) dropAddedPlatform();
    State = 0;
    bounce_ = 0;
    TMapTool::Deactivate();
    return dragging;
}
