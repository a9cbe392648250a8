#include "editor/tools/TPlatformMoveBRTool.h"

TPlatformMoveBRTool::TPlatformMoveBRTool(TModalQuestions& questions)
    : TPlatformCornerTool(questions, TCorner::BottomRight,
                          QStringLiteral("Move Platform bottom right corner")) {}
