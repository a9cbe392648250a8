#pragma once

#include "editor/tools/TMapTool.h"

// Drags the bottom-right corner of the platform pressed; its flip state is kept.
class TPlatformMoveBRTool final : public TMapTool {
public:
    explicit TPlatformMoveBRTool(TModalQuestions& questions);
    void Activate(TVTObj& document) override;
    bool Deactivate() override;
    bool MouseMove(double x, double y, THoverIndices& hover) override;
    bool MouseUp() override;
    bool MouseDown() override;

private:
    RPlatform backup_;
    qint32 index_ = -1;
    bool flippedX_ = false, flippedY_ = false;
};
