#pragma once

#include "editor/tools/TPlatformCornerTool.h"

// Drags the bottom-right corner of the platform pressed; its flip state is kept.
class TPlatformMoveBRTool final : public TPlatformCornerTool {
public:
    explicit TPlatformMoveBRTool(TModalQuestions& questions);
};
