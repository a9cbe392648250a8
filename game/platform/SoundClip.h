#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/platform/Random.h"
#include "game/platform/SoundPlacement.h"

class WaveDecoder;

// A sound in the output's format with a fixed number of copies (voices) that can sound at once.
// Not locked: the sound system guards every clip with its own mutex.
class SoundClip final {
public:
    // A table asking for more copies gets this many.
    static constexpr int kMaxCopies = 64;

    // Interleaved 16-bit stereo at the output's rate; copies is kept between 1 and kMaxCopies.
    SoundClip(std::vector<std::int16_t> samples, int copies);
    // Reads a WAV file and converts it to the output's format: 8- and 16-bit PCM of one or two
    // channels itself, every other format through the decoder when there is one. Null when that
    // fails, and error, when given, says why, naming the file's format where it has one.
    static std::unique_ptr<SoundClip> load(const std::string& path, int copies,
                                           const WaveDecoder* decoder = nullptr,
                                           std::string* error = nullptr);

    // Starts the first idle copy from the beginning, at the placement's level in each ear;
    // when all are sounding, restarts one chosen with the given generator.
    void play(bool loop, SharedRandom& random, SoundPlacement placement = {});
    // Stops every copy and rewinds it.
    void stop();
    // Adds frames x 2 samples of every sounding copy to out and moves the copies on.
    void mixInto(std::int32_t* out, int frames);

    int copies() const { return int(voices_.size()); }
    int frames() const { return int(samples_.size() / 2); }
    int playingCount() const;
    bool isCopyPlaying(int copy) const { return voices_.at(std::size_t(copy)).playing; }
    // The next frame a copy plays.
    int copyPosition(int copy) const { return voices_.at(std::size_t(copy)).position; }

    // A placement's level as the mixer applies it: a share of 256, so full level is exact.
    static int levelOf(float gain);

private:
    struct Voice {
        bool playing = false;
        bool loop = false;
        int position = 0;
        int left = 256;  // level in each ear, of 256
        int right = 256;
    };

    std::vector<std::int16_t> samples_;
    std::vector<Voice> voices_;
};
