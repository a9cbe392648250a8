#pragma once

#include "editor/tools/TPlatformCornerTool.h"

// Drags the top-left corner of the platform pressed; its flip state is kept.
class TPlatformMoveTLTool final : public TPlatformCornerTool {
public:
    explicit TPlatformMoveTLTool(TModalQuestions& questions);
};
