#include <cstddef>
#include <cstdint>

#include "editor/core/VTMapUnit.h"
#include "editor/core/VTSpriteUnit.h"

// Any bytes either read as a map or fail cleanly; a map that reads writes back to bytes that
// read again to the same bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TVTMap map;
    if (!map.LoadFromData(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)))) return 0;
    QStringList lines;
    map.Describe(lines);
    TSpriteList sprites;
    sprites.Log = &lines;
    sprites.MatchMapItems(map);
    const QByteArray saved = map.SaveToData();
    TVTMap again;
    if (!again.LoadFromData(saved) || again.SaveToData() != saved) __builtin_trap();
    return 0;
}
