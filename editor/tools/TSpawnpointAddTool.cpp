/*
 * Places a spawn point at the pointer on each press while there is a document. SetTeam chooses the
 * type that later points get and shows it in the caption.
 */
#include "editor/tools/TSpawnpointAddTool.h"

namespace {
QString teamName(qint32 team) {
    switch (team) {
        case SpawnRed:
            return QStringLiteral("Red");
        case SpawnBlue:
            return QStringLiteral("Blue");
        default:
            return QStringLiteral("Neutral");
    }
}
}  // namespace

TSpawnpointAddTool::TSpawnpointAddTool(TModalQuestions& questions) : TMapTool(questions) {
    Caption = QStringLiteral("Add spawnpoint");
}

void TSpawnpointAddTool::Activate(TVTObj& document) {
    TMapTool::Activate(document);
    State = 1;
}

void TSpawnpointAddTool::SetTeam(qint32 team) {
    // A value outside neutral to blue leaves both the team and the caption as they were.
    if (team < SpawnNeutral || team > SpawnBlue) return;
    team_ = team;
    Caption = QStringLiteral("Add Spawnpoint ") + teamName(team);
}

bool TSpawnpointAddTool::MouseDown() {
    if (!Document) return false;
    RSpawnpoint s;
    s.X = float(X);
    s.Y = float(Y);
    s.Type = team_;
    map().Spawnpoints.push_back(s);
    // The undo step names the point by its index, so the point is appended first.
    Pending = TUndo::SpawnpointAdded(map(), qint32(map().Spawnpoints.size() - 1));
    push();
    resetPending();
    return true;
}
