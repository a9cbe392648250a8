#include <cstddef>
#include <cstdint>

#include "editor/core/TgaUnit.h"

// Reads the bytes as a TGA both ways the editor does (with layers and display only); a picture
// that reads is cut, written and read back.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    TTga shown;
    shown.DisplayOnly = true;
    if (shown.LoadTgaData(bytes)) shown.Picture();

    TTga tga;
    if (!tga.LoadTgaData(bytes)) return 0;
    const int w = tga.Colour.width();
    const int h = tga.Colour.height();
    if (w > 0 && h > 0 && qint64(w) * h < 65536) tga.Crop(-1, -1, w + 1, h);
    const QByteArray saved = tga.SaveTgaData();
    TTga back;
    if (!back.LoadTgaData(saved) || back.Colour != tga.Colour || back.Alpha != tga.Alpha) __builtin_trap();
    return 0;
}
