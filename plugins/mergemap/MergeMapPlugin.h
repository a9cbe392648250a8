#pragma once

#include <QStringList>

#include "editor/core/VTMapUnit.h"
#include "editor/core/VTSpriteUnit.h"
#include "plugins/mergemap/MergeMapUi.h"

// What the merge-map plug-in does when the editor calls it: asks for a second map, appends
// its platforms, items and spawn points to the editor's map, describes the merged map into the
// log and matches its items against the editor's sprite list (the report goes to the sprite
// list's own log). True when merged or when the dialog was cancelled; false, with nothing
// changed, when the chosen map does not read.
bool RunMergeMap(TVTMap& map, TSpriteList& sprites, QStringList& log, TMergeMapUi& ui);

constexpr const char* MergeMapTitle = "VTMapEditor Merge Map plugin - please find map";
constexpr const char* MergeMapSuffix = "vtm";
constexpr const char* MergeMapFilter = "VT2 Map (*.vtm)";
