#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Decodes WAV files in the formats the game's own reader leaves to the sound output (24- and
// 32-bit or floating-point PCM, A-law, mu-law, ADPCM, more than two channels) into the mixer's
// format. The desktop's output provides one (game/platform/sdl).
class WaveDecoder {
public:
    virtual ~WaveDecoder() = default;
    // The whole file as interleaved 16-bit stereo at rate frames a second, at most maxFrames
    // long; false with error set when the file cannot be decoded.
    virtual bool decode(const std::uint8_t* bytes, std::size_t size, int rate, std::int64_t maxFrames,
                        std::vector<std::int16_t>& stereo, std::string& error) const = 0;
};
