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
    return deleteItem(foreground_ ? Hover.Foreground : Hover.Background);
}
