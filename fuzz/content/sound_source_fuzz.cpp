// Reads arbitrary bytes as one line of the readable sound list and makes the sound. A sound or
// note, and a chime's ring after its last stroke, are cut to a few milliseconds before it is
// made: the reader's limits are checked on the lengths as written, and synthesis runs the same
// code for every length, so short sounds keep the target at thousands of inputs a second.
#include <algorithm>

#include "content/sound/SoundSource.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string line(reinterpret_cast<const char*>(data), size);
    SoundSpec spec;
    std::string error;
    if (readSoundLine(line, spec, error)) {
        spec.seconds = std::min(spec.seconds, 0.004);
        spec.ringSeconds = std::min(spec.ringSeconds, 0.004);
        std::mt19937 noise(1);
        synthesise(spec, noise);
    }
    return 0;
}
