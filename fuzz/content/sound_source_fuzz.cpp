// Reads arbitrary bytes as one line of the readable sound list and makes the sound.
#include "content/sound/SoundSource.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string line(reinterpret_cast<const char*>(data), size);
    SoundSpec spec;
    std::string error;
    if (readSoundLine(line, spec, error)) {
        std::mt19937 noise(1);
        synthesise(spec, noise);
    }
    return 0;
}
