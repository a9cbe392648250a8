#include <cstddef>
#include <cstdint>

#include "editor/core/SettingsUnit.h"
#include "editor/core/ShortcutTable.h"
#include "editor/core/VirtualKeys.h"

// Reads the bytes as the editor's data file with the full shortcut table registered, as the
// editor does at start, names every key it read, and turns the bytes, four at a time, into Qt
// keys through the key translation, naming what comes out. Every key has a name.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TSettings settings;
    for (const TShortcutDefault& d : ShortcutDefaults())
        settings.AddShortcut(QString::fromLatin1(d.Label), d.Key, nullptr);
    TGrid grid;
    settings.LoadFromData(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), grid);
    for (const TShortCut& s : settings.Shortcuts)
        if (KeyName(s.Key).isEmpty()) __builtin_trap();
    for (size_t at = 0; at + 4 <= size; at += 4) {
        int qtKey = int(uint32_t(data[at]) | uint32_t(data[at + 1]) << 8 | uint32_t(data[at + 2]) << 16 |
                        uint32_t(data[at + 3]) << 24);
        const quint16 key = VirtualKeyFromQt(qtKey, (data[at] & 1) != 0);
        if (KeyName(key).isEmpty()) __builtin_trap();
    }
    return 0;
}
