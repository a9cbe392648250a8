/*
 * Declares a tool that does its whole job in one press.
 */
#pragma once

#include "editor/tools/TMapTool.h"

// Removes the spawn point pressed.
class TSpawnpointDeleteTool final : public TMapTool {
public:
    explicit TSpawnpointDeleteTool(TModalQuestions& questions);
    void Activate(TVTObj& document) override;
    bool MouseDown() override;
};
