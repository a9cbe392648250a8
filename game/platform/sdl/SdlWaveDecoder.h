#pragma once

#include "game/platform/WaveDecoder.h"

// Decodes WAV files with SDL's WAV loader and converts them with its audio stream. Needs no
// started audio service, so it works with any output.
class SdlWaveDecoder final : public WaveDecoder {
public:
    bool decode(const std::uint8_t* bytes, std::size_t size, int rate, std::int64_t maxFrames,
                std::vector<std::int16_t>& stereo, std::string& error) const override;
};
