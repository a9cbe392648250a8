// Reads arbitrary bytes as the preferences file and writes the record back.
#include <cstdlib>
#include <cstring>

#include "fuzz/platform_io/FuzzInputFile.h"
#include "game/shell/Preferences.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInputFile input(data, size);
    Preferences prefs;
    if (!prefs.read(input.path())) return 0;
    // The name is printable, fits the menu and ends inside its field; the quality is a level.
    const std::string name = prefs.name();
    if (name.size() > Preferences::kMaxNameLength) std::abort();
    for (char c : name)
        if (c < 0x20 || c > 0x7e) std::abort();
    if (prefs.graphicsQuality < 0 || prefs.graphicsQuality > 2) std::abort();
    Preferences again;
    again.readBytes(data, size);
    if (again.name() != name) std::abort();
    prefs.write(input.path());
    return 0;
}
