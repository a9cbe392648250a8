#include <cstddef>
#include <cstdint>

#include "editor/core/VTSpriteUnit.h"

// The input holds the weapon table, a zero byte, then the graphics table. The graphics table
// names a folder that does not exist, so images are looked up but never found. Each table is
// cut after 32 lines: every line costs a file look-up, and longer tables reach no more code.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype split = bytes.indexOf('\0');
    auto firstLines = [](QByteArray text) {
        qsizetype at = -1;
        for (int line = 0; line < 32; ++line)
            if ((at = text.indexOf('\n', at + 1)) < 0) return text;
        return text.left(at + 1);
    };
    const QByteArray weapons = firstLines(split < 0 ? bytes : bytes.left(split));
    const QByteArray graphics = firstLines(split < 0 ? QByteArray() : bytes.mid(split + 1));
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
