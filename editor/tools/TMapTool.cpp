/*
 * Gives the tools their shared state: Activate binds the document, and each move stores the
 * pointer and hover indices that the next press or release reads.
 */
#include "editor/tools/TMapTool.h"

void TMapTool::Activate(TVTObj& document) {
    Document = &document;
    // Document must be set first, because the empty record is made for its map.
    resetPending();
}

bool TMapTool::Deactivate() {
    Document = nullptr;
    return false;
}

bool TMapTool::MouseMove(double x, double y, THoverIndices& hover) {
    X = x;
    Y = y;
    Hover = hover;
    // Keeps the address of the caller's object, which must outlive its use here.
    Window = &hover;
    return false;
}

void TMapTool::resetPending() {
    TMapUndo::InitRecord(Pending, Document ? Document->Map.get() : nullptr);
    Hover = THoverIndices();
}

void TMapTool::askZeroSize(RPlatform& p, bool growFromLeft) {
    using A = TModalQuestions::TAnswer;
    const QString warning = QStringLiteral("Warning");
    if (p.X2 - p.X == 0 &&
        questions_.Ask(QStringLiteral("The width of the platform = 0. do you wish to expand it?"), warning,
                       false) == A::Yes) {
        // A platform from 40 to 40 becomes 40 to 41, or 39 to 40 when growFromLeft is false.
        if (growFromLeft)
            p.X2 = p.X + 1;
        else
            p.X = p.X2 - 1;
    }
    if (p.Y2 - p.Y == 0 &&
        questions_.Ask(QStringLiteral("The height of the platform = 0. do you wish to expand it?"), warning,
                       false) == A::Yes) {
        if (growFromLeft)
            p.Y2 = p.Y + 1;
        else
            p.Y = p.Y2 - 1;
    }
}
