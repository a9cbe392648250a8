// Reads arbitrary bytes as an input script and plays it out.
#include <cstdlib>

#include "fuzz/platform_io/FuzzInputFile.h"
#include "game/platform/ScriptKeyboard.h"

// Loads the input through a file path, then steps the script frame by frame, reading state before
// events and checking each scan code.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInputFile input(data, size);
    ScriptKeyboard script;
    if (!script.load(input.path())) return 0;
    if (script.eventCount() > ScriptKeyboard::kMaxEvents) std::abort();
    KeyboardSource::State state{};
    std::vector<KeyEvent> events;
    // The cap ends the run after 64 frames even if the script is still unfinished.
    for (int frame = 0; frame < 64 && !script.finished(); ++frame) {
        script.readState(state);
        // Emptied so that events of an earlier frame cannot linger into this frame's check.
        events.clear();
        script.readEvents(events);
        for (const KeyEvent& e : events)
            if (e.scanCode < 0 || e.scanCode > 255) std::abort();
    }
    return 0;
}
