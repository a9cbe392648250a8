#pragma once

#include "editor/tools/TMapTool.h"

// Removes the pickup or weapon pressed.
class TItemDeleteTool final : public TMapTool {
public:
    explicit TItemDeleteTool(TModalQuestions& questions);
    void Activate(TVTObj& document) override;
    bool MouseDown() override;
};
