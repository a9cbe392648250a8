#include <cstddef>
#include <cstdint>

#include "editor/core/VTSpriteUnit.h"

// The input holds the weapon table, a zero byte, then the graphics table. The graphics table
// names a folder that does not exist, so images are looked up but never found.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype split = bytes.indexOf('\0');
    const QByteArray weapons = split < 0 ? bytes : bytes.left(split);
    const QByteArray graphics = split < 0 ? QByteArray() : bytes.mid(split + 1);
    TSpriteList list;
    QStringList log;
    list.Log = &log;
    list.LoadTableData(weapons, QStringLiteral("VTwep.wtb"), graphics,
                       QStringLiteral("/nonexistent-editor-fuzz/VTgfx.gtb"));
    TVTMap map;
    for (const RWeapon& w : list.Weapons) map.Items.push_back({ItemWeapon, 0, 0, w.Name, -1});
    for (const TSprite& s : list.Sprites) map.Items.push_back({ItemBackground, 0, 0, s.Name.toUpper(), -1});
    list.MatchMapItems(map);
    return 0;
}
