#pragma once

#include "editor/tools/TMapTool.h"

// Drags out the map boundary from the press point.
class TBoundarySizeTool final : public TMapTool {
public:
    explicit TBoundarySizeTool(TModalQuestions& questions);
    void Activate(TVTObj& document) override;
    bool Deactivate() override;
    bool MouseMove(double x, double y, THoverIndices& hover) override;
    bool MouseUp() override;
    bool MouseDown() override;

private:
    double left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;  // the boundary before the press
};
