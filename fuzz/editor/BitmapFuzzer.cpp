#include <cstddef>
#include <cstdint>

#include "editor/core/TgaUnit.h"

// Reads the bytes as a Windows bitmap into the layers and display only.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    TTga tga;
    if (tga.LoadBitmapData(bytes) &&
        (tga.Colour.size() != tga.Display.size() || tga.Alpha.size() != tga.Display.size()))
        __builtin_trap();
    TTga shown;
    shown.DisplayOnly = true;
    shown.LoadBitmapData(bytes);
    return 0;
}
