/*
 * Removes the platform last hovered and pushes a record holding its index and old value.
 */
#include "editor/tools/TPlatformDeleteTool.h"

TPlatformDeleteTool::TPlatformDeleteTool(TModalQuestions& questions) : TMapTool(questions) {}

void TPlatformDeleteTool::Activate(TVTObj& document) {
    TMapTool::Activate(document);
    Caption = QStringLiteral("Delete Platform");
    State = 1;
}

bool TPlatformDeleteTool::MouseDown() {
    const qint32 index = Hover.Platform;
    if (!Document || !valid(index, map().Platforms.size())) return false;
    // A copy, not a reference, because the erase moves later platforms into this slot.
    const RPlatform removed = map().Platforms[size_t(index)];
    map().Platforms.erase(map().Platforms.begin() + index);
    Pending = TUndo::PlatformDeleted(map(), index, removed);
    push();
    resetPending();
    return true;
}
