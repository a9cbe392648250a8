/*
 * Deletes the spawn point that the hover index names and pushes an undo step for it; a press over
 * none changes nothing.
 */
#include "editor/tools/TSpawnpointDeleteTool.h"

TSpawnpointDeleteTool::TSpawnpointDeleteTool(TModalQuestions& questions) : TMapTool(questions) {}

void TSpawnpointDeleteTool::Activate(TVTObj& document) {
    TMapTool::Activate(document);
    Caption = QStringLiteral("Delete Spawnpoint");
    State = 1;
}

bool TSpawnpointDeleteTool::MouseDown() {
    const qint32 index = Hover.Spawnpoint;
    if (!Document || !valid(index, map().Spawnpoints.size())) return false;
    // Copied before the erase, since the undo step takes the removed point along with its old
    // index.
    const RSpawnpoint removed = map().Spawnpoints[size_t(index)];
    map().Spawnpoints.erase(map().Spawnpoints.begin() + index);
    Pending = TUndo::SpawnpointDeleted(map(), index, removed);
    push();
    resetPending();
    return true;
}
