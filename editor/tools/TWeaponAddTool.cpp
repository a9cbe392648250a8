/*
 * Places the selected weapon at the pointer on each press. The selection is an index into the
 * document's weapon list, set directly or stepped round in a circle, and it outlasts a change of
 * document, so it is checked against the current list before each use.
 */
#include "editor/tools/TWeaponAddTool.h"

TWeaponAddTool::TWeaponAddTool(TModalQuestions& questions) : TMapTool(questions) {
    Caption = QStringLiteral("Add Weapon");
}

void TWeaponAddTool::Activate(TVTObj& document) {
    TMapTool::Activate(document);
    lastDocument_ = &document;
    State = 1;
    updateCaption();
}

// The weapon list is read from the document the tool last worked on, so the selection can be
// made before the tool is activated again.
const std::vector<RWeapon>* TWeaponAddTool::weapons() const {
    // The result is null until the tool has been activated once, and callers check for that.
    const TVTObj* doc = Document ? Document : lastDocument_;
    return doc ? &doc->Sprites->Weapons : nullptr;
}

void TWeaponAddTool::updateCaption() {
    const auto* list = weapons();
    if (list && valid(index_, list->size()))
        Caption = QStringLiteral("Add Weapon (") + (*list)[size_t(index_)].Name + QStringLiteral(")");
    else
        Caption = QStringLiteral("Add Weapon");
}

void TWeaponAddTool::SelectWeapon(qint32 index) {
    const auto* list = weapons();
    if (!list || !valid(index, list->size())) return;
    index_ = index;
    updateCaption();
}

void TWeaponAddTool::StepForward() {
    const auto* list = weapons();
    if (!list || list->empty()) return;
    // Past the end it wraps to the first: with 3 weapons, index 2 goes to 0. An index left too
    // large by a longer list also lands on 0.
    index_ = index_ + 1 >= qint32(list->size()) ? 0 : index_ + 1;
    updateCaption();
}

void TWeaponAddTool::StepBack() {
    const auto* list = weapons();
    if (!list || list->empty()) return;
    // Wraps the other way: with 3 weapons, index 0 goes to 2. The empty list was turned away
    // above, so the result is never -1.
    index_ = index_ - 1 < 0 ? qint32(list->size()) - 1 : index_ - 1;
    updateCaption();
}

bool TWeaponAddTool::MouseDown() {
    if (!Document) return false;
    const auto& list = Document->Sprites->Weapons;
    if (!valid(index_, list.size())) return false;
    const RWeapon& weapon = list[size_t(index_)];
    RItem item;
    item.Type = ItemWeapon;
    item.X = float(X);
    item.Y = float(Y);
    item.Name = weapon.Name;
    item.SpriteIndex = weapon.SpriteIndex;
    map().Items.push_back(item);
    Pending.ItemOp = TUndo::RemoveItem;
    // Taken after the append, so it is the new item's index.
    Pending.ItemIndex = qint32(map().Items.size() - 1);
    push();
    return true;
}
