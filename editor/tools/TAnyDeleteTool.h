#pragma once

#include "editor/tools/TMapTool.h"

// Removes the platform, the item and the spawn point pressed, as one undo record.
class TAnyDeleteTool final : public TMapTool {
public:
    explicit TAnyDeleteTool(TModalQuestions& questions);
    void Activate(TVTObj& document) override;
    bool MouseDown() override;
};
