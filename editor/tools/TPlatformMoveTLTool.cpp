/*
 * Supplies only the corner and caption; the base does the dragging.
 */
#include "editor/tools/TPlatformMoveTLTool.h"

TPlatformMoveTLTool::TPlatformMoveTLTool(TModalQuestions& questions)
    : TPlatformCornerTool(questions, TCorner::TopLeft, QStringLiteral("Move Platform top left corner")) {}
