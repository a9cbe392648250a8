/*
 * Plays sound only when asked: open stores the mix callback, and each pull runs it on the caller's
 * thread.
 */
#include "game/platform/MemoryAudioDevice.h"

bool MemoryAudioDevice::open(MixCallback mix) {
    if (!opens_) return false;
    mix_ = std::move(mix);
    return true;
}

std::vector<std::int16_t> MemoryAudioDevice::pull(int frames) {
    if (!mix_ || frames <= 0) return {};
    std::vector<std::int16_t> out(std::size_t(frames) * kChannels);
    mix_(out.data(), frames);
    return out;
}
