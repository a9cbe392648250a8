/*
 * Deletes the hovered terrain picture of the chosen layer and pushes an undo step. SetForeground
 * picks which hover index a press reads and sets the caption to match.
 */
#include "editor/tools/TTerrainDeleteTool.h"

TTerrainDeleteTool::TTerrainDeleteTool(TModalQuestions& questions) : TMapTool(questions) {
    SetForeground(true);
}

void TTerrainDeleteTool::Activate(TVTObj& document) {
    TMapTool::Activate(document);
    State = 1;
}

void TTerrainDeleteTool::SetForeground(bool foreground) {
    foreground_ = foreground;
    Caption = foreground ? QStringLiteral("Delete Foreground") : QStringLiteral("Delete Background");
}

bool TTerrainDeleteTool::MouseDown() {
    // Both hover indices point into the same Items list, so one erase serves either layer.
    const qint32 index = foreground_ ? Hover.Foreground : Hover.Background;
    if (!Document || !valid(index, map().Items.size())) return false;
    const RItem removed = map().Items[size_t(index)];
    map().Items.erase(map().Items.begin() + index);
    Pending = TUndo::ItemDeleted(map(), index, removed);
    push();
    resetPending();
    return true;
}
