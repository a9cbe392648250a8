/*
 * Removes the item last hovered and pushes a record holding its index and old value.
 */
#include "editor/tools/TItemDeleteTool.h"

TItemDeleteTool::TItemDeleteTool(TModalQuestions& questions) : TMapTool(questions) {}

void TItemDeleteTool::Activate(TVTObj& document) {
    TMapTool::Activate(document);
    Caption = QStringLiteral("Delete Item");
    State = 1;
}

bool TItemDeleteTool::MouseDown() {
    const qint32 index = Hover.Item;
    if (!Document || !valid(index, map().Items.size())) return false;
    const RItem removed = map().Items[size_t(index)];
    map().Items.erase(map().Items.begin() + index);
    Pending = TUndo::ItemDeleted(map(), index, removed);
    push();
    // Clears the hover index too, so a second press without a move deletes nothing.
    resetPending();
    return true;
}
