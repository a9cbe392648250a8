#include "game/platform/sdl/SdlWaveDecoder.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <memory>

#include "game/platform/LittleEndian.h"
#include "game/platform/WaveFile.h"

namespace {

struct FreeWav {
    void operator()(Uint8* buffer) const { SDL_FreeWAV(buffer); }
};
struct FreeStream {
    void operator()(SDL_AudioStream* stream) const { SDL_FreeAudioStream(stream); }
};

constexpr int kMaxChannels = 8;

// The most frames the file can decode to at rate, from its header alone: SDL's loader sizes its
// buffers from the header, so a small file claiming huge ADPCM blocks or a rate of a few frames
// a second must be refused before SDL sees it. -1 when the header makes no sense.
std::int64_t decodedFramesAtMost(const WaveFile& wave, int rate) {
    const WaveFormat& f = wave.format();
    if (f.channels < 1 || f.channels > kMaxChannels) return -1;
    if (f.samplesPerSecond < WaveFile::kMinRate || f.samplesPerSecond > WaveFile::kMaxRate) return -1;
    int tag = f.formatTag;
    if (tag == WaveFormat::kExtensible && f.extra.size() >= 22) tag = loadU16(f.extra.data() + 6);
    const std::int64_t blockAlign = std::max(1, f.blockAlign);
    const std::int64_t size = std::int64_t(wave.dataSize());
    std::int64_t frames;
    if (tag == 2 || tag == 0x11) {
        // ADPCM: whole blocks of at most samplesPerBlock frames, and no block holds more than
        // two frames a byte and its header's two.
        std::int64_t perBlock = f.extra.size() >= 2 ? loadU16(f.extra.data()) : 0;
        perBlock = std::max<std::int64_t>(perBlock, blockAlign * 2 + 2);
        frames = (size + blockAlign - 1) / blockAlign * perBlock;
    } else {
        const std::int64_t frameBytes = std::max(1, f.channels * std::max(1, f.bitsPerSample / 8));
        frames = size / std::min(frameBytes, blockAlign);
    }
    return frames * rate / f.samplesPerSecond + 1;
}

void append16(std::vector<std::uint8_t>& out, int v) {
    out.push_back(std::uint8_t(v & 0xff));
    out.push_back(std::uint8_t((v >> 8) & 0xff));
}

void append32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    append16(out, int(v & 0xffff));
    append16(out, int(v >> 16));
}

// The file as SDL is given it: only the format chunk and the data the file holds, with sizes
// that match. SDL's loader allocates what a chunk's size field claims, so a small file claiming
// a huge chunk must never reach it as written.
std::vector<std::uint8_t> cleanCopy(const WaveFile& wave) {
    const WaveFormat& f = wave.format();
    std::vector<std::uint8_t> fmt;
    append16(fmt, f.formatTag);
    append16(fmt, f.channels);
    append32(fmt, std::uint32_t(f.samplesPerSecond));
    append32(fmt, std::uint32_t(f.averageBytesPerSecond));
    append16(fmt, f.blockAlign);
    append16(fmt, f.bitsPerSample);
    if (f.formatTag != WaveFormat::kPcm) {
        append16(fmt, int(f.extra.size()));
        fmt.insert(fmt.end(), f.extra.begin(), f.extra.end());
    }
    if (fmt.size() % 2 != 0) fmt.push_back(0);
    const std::size_t data = wave.dataSize();
    std::vector<std::uint8_t> out;
    out.reserve(28 + fmt.size() + data);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    append32(out, std::uint32_t(4 + 8 + fmt.size() + 8 + data));
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    append32(out, std::uint32_t(fmt.size()));
    out.insert(out.end(), fmt.begin(), fmt.end());
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    append32(out, std::uint32_t(data));
    out.insert(out.end(), wave.data(), wave.data() + data);
    return out;
}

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
    WaveFile wave;
    if (!wave.parse(bytes, size)) {
        error = "not a RIFF WAVE file with a format and a data chunk";
        return false;
    }
    const std::int64_t atMost = decodedFramesAtMost(wave, rate);
    if (atMost < 0) {
        error = "it needs 1 to " + std::to_string(kMaxChannels) + " channels at " +
                std::to_string(WaveFile::kMinRate) + " to " + std::to_string(WaveFile::kMaxRate) + " Hz";
        return false;
    }
    if (atMost > maxFrames) {
        error = "it is longer than " + std::to_string(maxFrames / rate) + " seconds";
        return false;
    }
    const std::vector<std::uint8_t> file = cleanCopy(wave);
    SDL_ClearError();
    SDL_RWops* in = SDL_RWFromConstMem(file.data(), int(file.size()));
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
