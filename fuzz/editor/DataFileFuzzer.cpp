#include <cstddef>
#include <cstdint>

#include "editor/core/SettingsUnit.h"

// Reads the bytes as the editor's data file with three registered shortcuts; what reads
// writes back to bytes that read again to the same bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TSettings settings;
    for (quint16 key : {83, 187, 189}) settings.AddShortcut(QStringLiteral("Command "), key, nullptr);
    TGrid grid;
    if (!settings.LoadFromData(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), grid))
        return 0;
    const QByteArray saved = settings.SaveToData(grid);
    TSettings again = settings;
    TGrid grid2;
    if (!again.LoadFromData(saved, grid2) || again.SaveToData(grid2) != saved) __builtin_trap();
    return 0;
}
