#include "editor/tools/TItemDeleteTool.h"

TItemDeleteTool::TItemDeleteTool(TModalQuestions& questions) : TMapTool(questions) {}

void TItemDeleteTool::Activate(TVTObj& document) {
    TMapTool::Activate(document);
    Caption = QStringLiteral("Delete Item");
    State = 1;
}

bool TItemDeleteTool::MouseDown() {
    return deleteItem(Hover.Item);
}
