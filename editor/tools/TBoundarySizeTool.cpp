/*
 * The press saves the four old edges and collapses the boundary to a point, moves drag its right
 * and bottom edges, and the release orders the edges and pushes the record. State is 1 while
 * waiting, 2 during the drag and 0 when inactive. Nothing reaches the undo list before the
 * release.
 */
#include "editor/tools/TBoundarySizeTool.h"

#include <utility>

TBoundarySizeTool::TBoundarySizeTool(TModalQuestions& questions) : TMapTool(questions) {}

void TBoundarySizeTool::Activate(TVTObj& document) {
    TMapTool::Activate(document);
    Caption = QStringLiteral("Boundary Size");
    State = 1;
}

bool TBoundarySizeTool::MouseDown() {
    if (State != 1) return false;
    TVTMap& m = map();
    left_ = m.Left, top_ = m.Top, right_ = m.Right, bottom_ = m.Bottom;
    m.Left = m.Right = float(X);
    m.Top = m.Bottom = float(Y);
    State = 2;
    return true;
}

bool TBoundarySizeTool::MouseMove(double x, double y, THoverIndices& hover) {
    TMapTool::MouseMove(x, y, hover);
    if (State != 2) return false;
    map().Right = float(x);
    map().Bottom = float(y);
    return true;
}

bool TBoundarySizeTool::MouseUp() {
    if (State != 2) return false;
    TVTMap& m = map();
    // A press at x 100 released at -50 leaves Left -50 and Right 100.
    if (m.Right < m.Left) std::swap(m.Left, m.Right);
    if (m.Bottom < m.Top) std::swap(m.Top, m.Bottom);
    Pending = TUndo::BoundaryChanged(m, float(left_), float(top_), float(right_), float(bottom_));
    push();
    resetPending();
    State = 1;
    return true;
}

bool TBoundarySizeTool::Deactivate() {
    const bool dragging = State == 2;
    if (dragging && Document) {
        TVTMap& m = map();
        // Needs Document, so it comes before the base call that clears it.
        m.Left = float(left_), m.Top = float(top_), m.Right = float(right_), m.Bottom = float(bottom_);
    }
    State = 0;
    TMapTool::Deactivate();
    return dragging;
}
