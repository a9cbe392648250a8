#pragma once

#include <vector>

#include "game/platform/AudioDevice.h"

// An output that plays into memory: the caller pulls frames, standing in for the audio thread.
class MemoryAudioDevice final : public AudioDevice {
public:
    // opens = false makes open fail, like a machine without a sound card.
    explicit MemoryAudioDevice(bool opens = true) : opens_(opens) {}

    bool open(MixCallback mix) override;
    void close() override { mix_ = nullptr; }
    bool isOpen() const { return mix_ != nullptr; }
    // The next frames of the output (frames x 2 samples); empty while closed.
    std::vector<std::int16_t> pull(int frames);

private:
    bool opens_;
    MixCallback mix_;
};
