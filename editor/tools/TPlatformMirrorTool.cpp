/*
 * On release, appends a mirrored copy of the hovered platform and records the addition.
 */
#include "editor/tools/TPlatformMirrorTool.h"

TPlatformMirrorTool::TPlatformMirrorTool(TModalQuestions& questions) : TMapTool(questions) {}

void TPlatformMirrorTool::Activate(TVTObj& document) {
    TMapTool::Activate(document);
    Caption = QStringLiteral("Mirror Platform");
    State = 1;
}

bool TPlatformMirrorTool::MouseUp() {
    if (!Document || !valid(Hover.Platform, map().Platforms.size())) return false;
    RPlatform p = map().Platforms[size_t(Hover.Platform)];
    const float x = p.X;
    // The edges trade places as they are negated, so 10 to 50 becomes -50 to -10 and keeps its
    // left-right order.
    p.X = -p.X2;
    p.X2 = -x;
    map().Platforms.push_back(p);
    Pending = TUndo::PlatformAdded(map(), qint32(map().Platforms.size() - 1));
    push();
    resetPending();
    return true;
}
