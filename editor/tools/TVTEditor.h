#pragma once

#include <memory>
#include <vector>

#include "editor/tools/TAnyDeleteTool.h"
#include "editor/tools/TBoundarySizeTool.h"
#include "editor/tools/TItemAddTool.h"
#include "editor/tools/TItemDeleteTool.h"
#include "editor/tools/TPlatformAddCustomTool.h"
#include "editor/tools/TPlatformAddTool.h"
#include "editor/tools/TPlatformCloneTool.h"
#include "editor/tools/TPlatformDeleteTool.h"
#include "editor/tools/TPlatformEditTool.h"
#include "editor/tools/TPlatformMirrorTool.h"
#include "editor/tools/TPlatformMoveBRTool.h"
#include "editor/tools/TPlatformMoveTLTool.h"
#include "editor/tools/TPlatformMoveTool.h"
#include "editor/tools/TSpawnpointAddTool.h"
#include "editor/tools/TSpawnpointDeleteTool.h"
#include "editor/tools/TTerrainAddTool.h"
#include "editor/tools/TTerrainDeleteTool.h"
#include "editor/tools/TWeaponAddTool.h"

// Owns one instance of every tool for the whole run; choosing a tool only switches which of
// these instances is active, so a tool keeps its settings between activations.
class TVTEditor final {
public:
    explicit TVTEditor(TModalQuestions& questions);

    TBoundarySizeTool BoundarySize;
    TPlatformAddTool PlatformAdd;
    TPlatformAddCustomTool PlatformAddCustom;
    TPlatformEditTool PlatformEdit;
    TPlatformMoveTLTool PlatformMoveTL;
    TPlatformMoveBRTool PlatformMoveBR;
    TPlatformMoveTool PlatformMove;
    TPlatformDeleteTool PlatformDelete;
    TPlatformCloneTool PlatformClone;
    TPlatformMirrorTool PlatformMirror;
    TItemAddTool ItemAdd;
    TWeaponAddTool WeaponAdd;
    TItemDeleteTool ItemDelete;
    TSpawnpointAddTool SpawnpointAdd;
    TSpawnpointDeleteTool SpawnpointDelete;
    TAnyDeleteTool AnyDelete;
    TTerrainAddTool TerrainAdd;
    TTerrainDeleteTool TerrainDelete;

    // Every tool, in the order above.
    std::vector<TMapTool*> Tools();
};
