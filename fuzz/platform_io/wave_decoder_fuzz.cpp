// Reads arbitrary bytes as a WAV file in the formats the output's decoder takes, as a sound of
// the table would be: through the game's reader first, then SDL's decoder.
#include <cstdlib>

#include "game/platform/AudioDevice.h"
#include "game/platform/WaveFile.h"
#include "game/platform/sdl/SdlWaveDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    WaveFile wave;
    if (!wave.parse(data, size)) return 0;
    (void)wave.formatName();
    const SdlWaveDecoder decoder;
    std::vector<std::int16_t> stereo;
    std::string error;
    // A short limit keeps each run quick; longer sounds must be refused, not made.
    constexpr std::int64_t kMaxFrames = 22050 * 4;
    if (!decoder.decode(data, size, AudioDevice::kSampleRate, kMaxFrames, stereo, error)) {
        if (error.empty() || !stereo.empty()) std::abort();
        return 0;
    }
    if (stereo.size() % 2 != 0 || std::int64_t(stereo.size() / 2) > kMaxFrames + 64) std::abort();
    return 0;
}
