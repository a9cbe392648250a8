#pragma once

#include "editor/tools/TMapTool.h"

// Moves a platform in two steps: a release selects it, the next press and drag places it.
class TPlatformMoveTool final : public TMapTool {
public:
    explicit TPlatformMoveTool(TModalQuestions& questions);
    void Activate(TVTObj& document) override;
    bool Deactivate() override;
    bool MouseMove(double x, double y, THoverIndices& hover) override;
    bool MouseUp() override;
    bool MouseDown() override;

private:
    void follow();
    RPlatform backup_;
    qint32 index_ = -1;
};
