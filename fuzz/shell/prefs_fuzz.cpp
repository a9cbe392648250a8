// Reads arbitrary bytes as the preferences file and writes the record back.
#include <cstdlib>
#include <cstring>

#include "fuzz/platform_io/FuzzInputFile.h"
#include "game/shell/Preferences.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInputFile input(data, size);
    Preferences prefs;
    if (!prefs.read(input.path())) return 0;
    // The name always ends inside its field.
    if (prefs.name().size() >= Preferences::kNameSize) std::abort();
    prefs.write(input.path());
    return 0;
}
