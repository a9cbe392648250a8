/*
 * Adds a picture of the chosen sprite to the map's items on each press, as foreground or
 * background. The choice and the caption are checked against the current document's sprite list,
 * or the last one's when no document is active.
 */
#include "editor/tools/TTerrainAddTool.h"

TTerrainAddTool::TTerrainAddTool(TModalQuestions& questions) : TMapTool(questions) {
    updateCaption();
}

void TTerrainAddTool::Activate(TVTObj& document) {
    TMapTool::Activate(document);
    lastDocument_ = &document;
    State = 1;
    updateCaption();
}

void TTerrainAddTool::updateCaption() {
    QString caption = foreground_ ? QStringLiteral("Add Foreground") : QStringLiteral("Add Background");
    const TVTObj* doc = Document ? Document : lastDocument_;
    if (doc && valid(sprite_, doc->Sprites->Sprites.size()))
        caption += QStringLiteral(" (") + doc->Sprites->Sprites[size_t(sprite_)].Name + QStringLiteral(")");
    Caption = caption;
}

void TTerrainAddTool::SetSprite(qint32 index, bool foreground) {
    const TVTObj* doc = Document ? Document : lastDocument_;
    const size_t count = doc ? doc->Sprites->Sprites.size() : 0;
    // With no document the count is 0, so every index becomes 0; MouseDown checks it again before
    // use.
    sprite_ = valid(index, count) ? index : 0;
    foreground_ = foreground;
    updateCaption();
}

bool TTerrainAddTool::MouseDown() {
    if (!Document || !valid(sprite_, Document->Sprites->Sprites.size())) return false;
    RItem item;
    item.Type = foreground_ ? ItemForeground : ItemBackground;
    item.Name = Document->Sprites->Sprites[size_t(sprite_)].Name;
    item.SpriteIndex = sprite_;
    // The size is looked up from the item, so its type, name and sprite are filled in first. A
    // picture 100 wide pressed at X 50 gets X 90.
    const QSize size = Document->ItemPictureSize(item);
    item.X = float(X + 0.4 * size.width());
    item.Y = float(Y + 0.4 * size.height());
    map().Items.push_back(item);
    Pending.ItemOp = TUndo::RemoveItem;
    Pending.ItemIndex = qint32(map().Items.size() - 1);
    push();
    return true;
}
