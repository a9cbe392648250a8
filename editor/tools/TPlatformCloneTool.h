#pragma once

#include "editor/tools/TMapTool.h"

// Copies the platform a release is over, then pastes a copy at every later press.
class TPlatformCloneTool final : public TMapTool {
public:
    explicit TPlatformCloneTool(TModalQuestions& questions);
    void Activate(TVTObj& document) override;
    bool Deactivate() override;
    bool MouseMove(double x, double y, THoverIndices& hover) override;
    bool MouseUp() override;
    bool MouseDown() override;

private:
    void follow();
    RPlatform copy_;
};
