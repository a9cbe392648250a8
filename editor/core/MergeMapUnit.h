#pragma once

#include "editor/core/VTMapUnit.h"

// Appends the source map's platforms, items and spawn points, in their order, after the
// target's own. The target keeps its name, boundary and the indices of its records; an item's
// name and sprite index are copied with it. False when there is no source. Merging a map into
// itself doubles every record.
bool MergeMaps(TVTMap& target, const TVTMap* source);
