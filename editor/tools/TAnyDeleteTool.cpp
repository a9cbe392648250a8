/*
 * Takes out up to one platform, one item and one spawn point per press, using the hover indices of
 * the last mouse move. Each removal fills its own part of Pending with the insert operation, index
 * and old value. One push then covers them all.
 */
#include "editor/tools/TAnyDeleteTool.h"

TAnyDeleteTool::TAnyDeleteTool(TModalQuestions& questions) : TMapTool(questions) {}

void TAnyDeleteTool::Activate(TVTObj& document) {
    TMapTool::Activate(document);
    Caption = QStringLiteral("Delete Platform, Item and Spawnpoints");
    State = 1;
}

bool TAnyDeleteTool::MouseDown() {
    if (!Document) return false;
    TVTMap& m = map();
    TMapUndo::InitRecord(Pending, &m);
    bool any = false;
    if (valid(Hover.Platform, m.Platforms.size())) {
        Pending.PlatformOp = TUndo::InsertPlatform;
        Pending.PlatformIndex = Hover.Platform;
        // Copied before the erase, which destroys the element and shifts later ones down: erasing
        // index 1 of 3 turns old index 2 into 1.
        Pending.Platform = m.Platforms[size_t(Hover.Platform)];
        m.Platforms.erase(m.Platforms.begin() + Hover.Platform);
        any = true;
    }
    if (valid(Hover.Item, m.Items.size())) {
        Pending.ItemOp = TUndo::InsertItem;
        Pending.ItemIndex = Hover.Item;
        Pending.Item = m.Items[size_t(Hover.Item)];
        m.Items.erase(m.Items.begin() + Hover.Item);
        any = true;
    }
    if (valid(Hover.Spawnpoint, m.Spawnpoints.size())) {
        Pending.SpawnOp = TUndo::InsertSpawnpoint;
        Pending.SpawnIndex = Hover.Spawnpoint;
        Pending.Spawnpoint = m.Spawnpoints[size_t(Hover.Spawnpoint)];
        m.Spawnpoints.erase(m.Spawnpoints.begin() + Hover.Spawnpoint);
        any = true;
    }
    if (!any) return false;
    push();
    resetPending();
    return true;
}
