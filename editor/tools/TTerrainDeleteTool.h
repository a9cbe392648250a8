#pragma once

#include "editor/tools/TMapTool.h"

// Removes the foreground or background terrain picture pressed.
class TTerrainDeleteTool final : public TMapTool {
public:
    explicit TTerrainDeleteTool(TModalQuestions& questions);
    void Activate(TVTObj& document) override;
    bool MouseDown() override;
    void SetForeground(bool foreground);

private:
    bool foreground_ = true;
};
