/*
 * Each press appends an item at the pointer and pushes a record that undoes it by removing that
 * index. The type set by SetItemType holds for later presses.
 */
#include "editor/tools/TItemAddTool.h"

namespace {
// The names the game knows the pickups by.
QString pickupName(quint32 type) {
    // Four types have fixed names here; the rest use the TypeName text.
    switch (type) {
        case ItemAmmo:
            return QStringLiteral("pwr_ammo");
        case ItemHealth:
            return QStringLiteral("pwr_health");
        case ItemArmour:
            return QStringLiteral("pwr_armour");
        case ItemJetpack:
            return QStringLiteral("pwr_jetpack");
        default:
            return TVTMap::TypeName(type);
    }
}
}  // namespace

TItemAddTool::TItemAddTool(TModalQuestions& questions) : TMapTool(questions) {
    Caption = QStringLiteral("Add Item");
}

// Leaves Caption alone, so the chosen type still shows after a reactivation.
void TItemAddTool::Activate(TVTObj& document) {
    TMapTool::Activate(document);
    State = 1;
}

void TItemAddTool::SetItemType(quint32 type) {
    type_ = type;
    Caption = QStringLiteral("Add Item ") + TVTMap::TypeName(type);
}

bool TItemAddTool::MouseDown() {
    if (!Document) return false;
    RItem item;
    item.Type = type_;
    item.X = float(X);
    item.Y = float(Y);
    item.Name = pickupName(type_);
    item.SpriteIndex = 0;
    map().Items.push_back(item);
    Pending.ItemOp = TUndo::RemoveItem;
    // The new item is last: with three items its index is 2.
    Pending.ItemIndex = qint32(map().Items.size() - 1);
    push();
    return true;
}
