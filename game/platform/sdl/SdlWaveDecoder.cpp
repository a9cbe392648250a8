#include "game/platform/sdl/SdlWaveDecoder.h"

#include <SDL.h>

#include <climits>
#include <memory>

namespace {

struct FreeWav {
    void operator()(Uint8* buffer) const { SDL_FreeWAV(buffer); }
};
struct FreeStream {
    void operator()(SDL_AudioStream* stream) const { SDL_FreeAudioStream(stream); }
};

bool fail(std::string& error, const char* what) {
    error = std::string(what) + ": " + SDL_GetError();
    return false;
}

}  // namespace

bool SdlWaveDecoder::decode(const std::uint8_t* bytes, std::size_t size, int rate, std::int64_t maxFrames,
                            std::vector<std::int16_t>& stereo, std::string& error) const {
    stereo.clear();
    if (size > std::size_t(INT_MAX)) {
        error = "the file is too large";
        return false;
    }
    SDL_ClearError();
    SDL_RWops* in = SDL_RWFromConstMem(bytes, int(size));
    if (in == nullptr) return fail(error, "cannot read the file");
    SDL_AudioSpec spec{};
    Uint8* raw = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV_RW(in, 1, &spec, &raw, &length) == nullptr) return fail(error, "cannot decode it");
    const std::unique_ptr<Uint8, FreeWav> samples(raw);
    const std::int64_t frameBytes = std::int64_t(SDL_AUDIO_BITSIZE(spec.format) / 8) * spec.channels;
    if (frameBytes <= 0 || spec.freq <= 0) {
        error = "it has no samples";
        return false;
    }
    // The length after conversion is known before converting: a sound past the limit is
    // refused without making it.
    const std::int64_t frames = std::int64_t(length) / frameBytes * rate / spec.freq + 1;
    if (frames > maxFrames) {
        error = "it is longer than " + std::to_string(maxFrames / rate) + " seconds";
        return false;
    }
    const std::unique_ptr<SDL_AudioStream, FreeStream> stream(
        SDL_NewAudioStream(spec.format, spec.channels, spec.freq, AUDIO_S16SYS, 2, rate));
    if (!stream) return fail(error, "cannot convert it");
    if (SDL_AudioStreamPut(stream.get(), samples.get(), int(length)) != 0 ||
        SDL_AudioStreamFlush(stream.get()) != 0)
        return fail(error, "cannot convert it");
    const int available = SDL_AudioStreamAvailable(stream.get());
    stereo.resize(std::size_t(available) / sizeof(std::int16_t));
    const int got = SDL_AudioStreamGet(stream.get(), stereo.data(), available);
    if (got < 0) {
        stereo.clear();
        return fail(error, "cannot convert it");
    }
    stereo.resize(std::size_t(got) / sizeof(std::int16_t) / 2 * 2);
    return true;
}
