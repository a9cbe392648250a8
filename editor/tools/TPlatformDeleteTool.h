/*
 * A tool without fields of its own; the whole deletion happens on the press.
 */
#pragma once

#include "editor/tools/TMapTool.h"

// Removes the platform pressed.
class TPlatformDeleteTool final : public TMapTool {
public:
    explicit TPlatformDeleteTool(TModalQuestions& questions);
    void Activate(TVTObj& document) override;
    bool MouseDown() override;
};
