#pragma once

#include "editor/tools/TMapTool.h"

// Adds a copy of the platform a release is over, mirrored about x = 0.
class TPlatformMirrorTool final : public TMapTool {
public:
    explicit TPlatformMirrorTool(TModalQuestions& questions);
    void Activate(TVTObj& document) override;
    bool MouseUp() override;
};
