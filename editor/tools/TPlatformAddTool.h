#pragma once

#include "editor/tools/TMapTool.h"

// Drags out a new platform from the press point, at least 24 units in each direction.
class TPlatformAddTool final : public TMapTool {
public:
    explicit TPlatformAddTool(TModalQuestions& questions);
    void Activate(TVTObj& document) override;
    bool Deactivate() override;
    bool MouseMove(double x, double y, THoverIndices& hover) override;
    bool MouseUp() override;
    bool MouseDown() override;
};
