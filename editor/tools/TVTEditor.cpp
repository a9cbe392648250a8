/*
 * Builds every tool with the same TModalQuestions object and hands them out as one list.
 */
#include "editor/tools/TVTEditor.h"

TVTEditor::TVTEditor(TModalQuestions& q)
    : BoundarySize(q),
      PlatformAdd(q),
      PlatformAddCustom(q),
      PlatformEdit(q),
      PlatformMoveTL(q),
      PlatformMoveBR(q),
      PlatformMove(q),
      PlatformDelete(q),
      PlatformClone(q),
      PlatformMirror(q),
      ItemAdd(q),
      WeaponAdd(q),
      ItemDelete(q),
      SpawnpointAdd(q),
      SpawnpointDelete(q),
      AnyDelete(q),
      TerrainAdd(q),
      TerrainDelete(q) {}

// The pointers lead to members of this object, so they are valid only while it lives. Keep the
// list in step with the members when adding a tool.
std::vector<TMapTool*> TVTEditor::Tools() {
    return {&BoundarySize,   &PlatformAdd,  &PlatformAddCustom, &PlatformEdit,  &PlatformMoveTL,
            &PlatformMoveBR, &PlatformMove, &PlatformDelete,    &PlatformClone, &PlatformMirror,
            &ItemAdd,        &WeaponAdd,    &ItemDelete,        &SpawnpointAdd, &SpawnpointDelete,
            &AnyDelete,      &TerrainAdd,   &TerrainDelete};
}
