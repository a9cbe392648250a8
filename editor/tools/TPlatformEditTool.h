#pragma once

#include "editor/tools/TMapTool.h"

// Opens the platform edit dialog on the platform pressed.
class TPlatformEditTool final : public TMapTool {
public:
    explicit TPlatformEditTool(TModalQuestions& questions);
    void Activate(TVTObj& document) override;
    bool MouseDown() override;
};
