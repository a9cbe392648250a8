#pragma once

#include "editor/tools/TMapTool.h"

// Adds a pickup of the set type at each press.
class TItemAddTool final : public TMapTool {
public:
    explicit TItemAddTool(TModalQuestions& questions);
    void Activate(TVTObj& document) override;
    bool MouseDown() override;
    void SetItemType(quint32 type);
    quint32 ItemType() const { return type_; }

private:
    quint32 type_ = ItemAmmo;
};
