#pragma once

#include <cstdint>

#include "game/platform/AudioDevice.h"
#include "game/platform/sdl/SdlWaveDecoder.h"

// The desktop's sound output. SDL calls the mix callback on its audio thread, the program's
// only other thread.
class SdlAudioDevice final : public AudioDevice {
public:
    SdlAudioDevice() = default;
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool open(MixCallback mix) override;
    void close() override;
    const WaveDecoder* waveDecoder() const override { return &decoder_; }

private:
    static void callback(void* self, std::uint8_t* stream, int length);

    SdlWaveDecoder decoder_;
    MixCallback mix_;
    std::uint32_t device_ = 0;
    bool startedAudio_ = false;
};
