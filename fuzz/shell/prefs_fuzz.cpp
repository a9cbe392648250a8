// Reads arbitrary bytes as the preferences record (Preferences::read passes the file's bytes to
// readBytes; its file handling has its own tests).
#include <cstdlib>
#include <cstring>

#include "game/shell/Preferences.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Preferences prefs;
    prefs.readBytes(data, size);
    // The name is printable, fits the menu and ends inside its field; the quality is a level.
    const std::string name = prefs.name();
    if (name.size() > Preferences::kMaxNameLength) std::abort();
    for (char c : name)
        if (c < 0x20 || c > 0x7e) std::abort();
    if (prefs.graphicsQuality < 0 || prefs.graphicsQuality > 2) std::abort();
    if (std::memchr(prefs.playerName, '\0', Preferences::kNameSize) == nullptr) std::abort();
    // A whole record read again over what it gave gives the same record (a shorter one
    // changes only the bytes it holds, so it may shift what the name keeps).
    if (size >= Preferences::kFileSize) {
        Preferences again = prefs;
        again.readBytes(data, size);
        if (again.name() != name || again.graphicsQuality != prefs.graphicsQuality) std::abort();
    }
    // A name set from what was read reads back unchanged.
    Preferences named;
    named.setName(name);
    if (named.name() != name) std::abort();
    return 0;
}
