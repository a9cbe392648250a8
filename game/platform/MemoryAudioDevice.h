#pragma once

#include <memory>
#include <vector>

#include "game/platform/AudioDevice.h"
#include "game/platform/WaveDecoder.h"

// An output that plays into memory: the caller pulls frames, standing in for the audio thread.
class MemoryAudioDevice final : public AudioDevice {
public:
    // opens = false makes open fail, like a machine without a sound card.
    explicit MemoryAudioDevice(bool opens = true) : opens_(opens) {}
    // An output that also decodes what the game's own WAV reader does not take.
    explicit MemoryAudioDevice(std::unique_ptr<WaveDecoder> decoder)
        : opens_(true), decoder_(std::move(decoder)) {}

    bool open(MixCallback mix) override;
    void close() override { mix_ = nullptr; }
    const WaveDecoder* waveDecoder() const override { return decoder_.get(); }
    bool isOpen() const { return mix_ != nullptr; }
    // The next frames of the output (frames x 2 samples); empty while closed.
    std::vector<std::int16_t> pull(int frames);

private:
    bool opens_;
    std::unique_ptr<WaveDecoder> decoder_;
    MixCallback mix_;
};
