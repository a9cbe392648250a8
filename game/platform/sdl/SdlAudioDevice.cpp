/*
 * Opens SDL's default output as a 16-bit stream and fills it from the mix callback, or with
 * silence when there is none.
 */
#include "game/platform/sdl/SdlAudioDevice.h"

#include <SDL.h>

#include <cstring>

SdlAudioDevice::~SdlAudioDevice() {
    close();
}

bool SdlAudioDevice::open(MixCallback mix) {
    close();
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        // Remembered so that close() gives back only a subsystem start made here, also when
        // opening the device fails below.
        startedAudio_ = true;
    }
    // Set before the device exists, since the audio thread reads mix_ without a lock; close()
    // likewise clears it only once the device is closed.
    mix_ = std::move(mix);
    SDL_AudioSpec wanted{};
    wanted.freq = kSampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = kChannels;
    wanted.samples = 512;
    wanted.callback = &SdlAudioDevice::callback;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts to whatever the hardware wants.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device_ == 0) {
        close();
        return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioDevice::close() {
    // Closing waits for a running callback to return.
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    device_ = 0;
    mix_ = nullptr;
    if (startedAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    startedAudio_ = false;
}

void SdlAudioDevice::callback(void* self, std::uint8_t* stream, int length) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    const int frames = length / int(kChannels * sizeof(std::int16_t));
    if (device->mix_)
        device->mix_(reinterpret_cast<std::int16_t*>(stream), frames);
    else
        std::memset(stream, 0, std::size_t(length));
}
