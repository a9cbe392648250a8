// Reads arbitrary bytes as a sound table, then plays and mixes every sound it named.
#include <cstdlib>

#include "fuzz/platform_io/FuzzInputFile.h"
#include "game/platform/Log.h"
#include "game/platform/MemoryAudioDevice.h"
#include "game/platform/SoundSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInputFile input(data, size);
    MemoryLog log;
    auto owned = std::make_unique<MemoryAudioDevice>();
    MemoryAudioDevice& device = *owned;
    SoundSystem sound(log, std::move(owned));
    sound.loadSoundTable(input.path());
    for (int id = -1; id <= sound.soundCount(); ++id) {
        sound.play(id, id % 2 == 0);
        if (id >= 0 && id < sound.soundCount() && sound.findSound(sound.soundPath(id)) > id) std::abort();
    }
    device.pull(64);
    return 0;
}
