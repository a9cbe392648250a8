#pragma once

#include <cstdint>
#include <functional>

class WaveDecoder;

// The sound output: 22,050 frames a second, 2 channels of signed 16-bit samples, interleaved.
// Once open, the device calls the mix callback from its own thread whenever it needs frames.
class AudioDevice {
public:
    static constexpr int kSampleRate = 22050;
    static constexpr int kChannels = 2;
    // Fills out with frames x 2 samples.
    using MixCallback = std::function<void(std::int16_t* out, int frames)>;

    virtual ~AudioDevice() = default;
    // Starts the output; false when there is none. The callback may run before this returns.
    virtual bool open(MixCallback mix) = 0;
    // Stops the output; once it returns the callback is not running and is never called again.
    virtual void close() = 0;
    // What turns WAV files the game's own reader does not take into the output's format; null
    // when the output has nothing for them (those sounds then do not load, with a log line).
    virtual const WaveDecoder* waveDecoder() const { return nullptr; }
};
