/*
 * Runs the edit dialog for the platform last hovered and records an accepted result as one change.
 */
#include "editor/tools/TPlatformEditTool.h"

TPlatformEditTool::TPlatformEditTool(TModalQuestions& questions) : TMapTool(questions) {}

void TPlatformEditTool::Activate(TVTObj& document) {
    TMapTool::Activate(document);
    Caption = QStringLiteral("Edit Platform");
    State = 1;
}

bool TPlatformEditTool::MouseDown() {
    const qint32 index = Hover.Platform;
    if (!Document || !valid(index, map().Platforms.size())) return false;
    const RPlatform before = map().Platforms[size_t(index)];
    // The dialog works on a copy, so a refused edit leaves both map and undo list untouched.
    RPlatform edited = before;
    if (!questions_.EditPlatform(edited)) return false;
    map().Platforms[size_t(index)] = edited;
    Pending = TUndo::PlatformChanged(map(), index, before);
    push();
    resetPending();
    return true;
}
