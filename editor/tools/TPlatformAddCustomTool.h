#pragma once

#include "editor/tools/TMapTool.h"

// Drags out a new platform of any size, with the bounce set by the "Add Bounce" command.
class TPlatformAddCustomTool final : public TMapTool {
public:
    explicit TPlatformAddCustomTool(TModalQuestions& questions);
    void Activate(TVTObj& document) override;
    bool Deactivate() override;
    bool MouseMove(double x, double y, THoverIndices& hover) override;
    bool MouseUp() override;
    bool MouseDown() override;
    void SetBounce(double value) { bounce_ = value; }
    double Bounce() const { return bounce_; }

private:
    double bounce_ = 0;
};
