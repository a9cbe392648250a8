#pragma once

#include <vector>

#include "game/world/Platform.h"
#include "game/world/Rect.h"

// One node of the platform quadtree: its area, the platforms that touch it and, when it was
// split, exactly four children (top-left, top-right, bottom-left, bottom-right).
struct IndexNode {
    // Remaining subdivision depth given when the node was built; 1 when never set.
    int depth = 1;
    // Set by collectNodes, read and cleared by the debug drawing.
    mutable bool visited = false;
    std::vector<const Platform*> platforms;
    Rect rect;
    std::vector<IndexNode> children;
};
