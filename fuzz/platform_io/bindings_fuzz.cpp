// Reads arbitrary bytes as a key bindings file.
#include <cstdlib>

#include "fuzz/platform_io/FuzzInputFile.h"
#include "game/platform/InputSystem.h"
#include "game/platform/Log.h"

// Whatever the file holds, each action must come out with a key from 0 to KeyCode::Count - 1, or
// the run aborts. Binding and querying the action then runs the code that uses that key.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInputFile input(data, size);
    MemoryLog log;
    InputSystem keys(log, nullptr);
    keys.loadBindings(input.path());
    for (int action = 0; action < Action::Count; ++action) {
        const int key = keys.keyOfAction(action);
        if (key < 0 || key >= KeyCode::Count) std::abort();
        keys.bindActionPress(action, action + 1);
        keys.isActionDown(action);
    }
    return 0;
}
