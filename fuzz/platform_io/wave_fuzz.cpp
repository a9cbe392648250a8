// Reads arbitrary bytes as a WAV file, converts it and plays it through a clip.
#include <cstdlib>

#include "game/platform/AudioDevice.h"
#include "game/platform/SoundClip.h"
#include "game/platform/WaveFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    WaveFile wave;
    if (!wave.parse(data, size)) return 0;
    if (wave.dataSize() > size) std::abort();
    std::vector<std::int16_t> samples;
    if (!wave.convert(AudioDevice::kSampleRate, samples)) return 0;
    SoundClip clip(std::move(samples), 2);
    SharedRandom random;
    clip.play(true, random);
    clip.play(false, random);
    std::vector<std::int32_t> out(2 * 300);
    clip.mixInto(out.data(), 300);
    return 0;
}
