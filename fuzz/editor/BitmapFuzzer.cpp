#include <cstddef>
#include <cstdint>

#include "editor/core/TgaUnit.h"
#include "editor/core/VTMapUnit.h"

// Reads the bytes as a Windows bitmap into the layers and display only, and imports what reads
// as a map (pictures of modest size, so each input stays quick; the platform limit of larger
// ones has its own test).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    TTga tga;
    if (tga.LoadBitmapData(bytes) &&
        (tga.Colour.size() != tga.Display.size() || tga.Alpha.size() != tga.Display.size()))
        __builtin_trap();
    TTga shown;
    shown.DisplayOnly = true;
    if (!shown.LoadBitmapData(bytes) || qint64(shown.Display.width()) * shown.Display.height() > (1 << 18))
        return 0;
    TVTMap map;
    if (map.LoadFromPicture(shown.Display, QStringLiteral("fuzz"), 0xFF00FF, 8, 8) &&
        qsizetype(map.Platforms.size()) > TVTMap::MaxImportPlatforms)
        __builtin_trap();
    return 0;
}
