/*
 * Holds one sound as 16-bit stereo samples and mixes its sounding copies into a 32-bit sum. load
 * gets the samples from the WAV reader or, failing that, from the decoder; play starts a voice,
 * and mixInto moves the playing voices through the one shared sample buffer. The sum is added to,
 * not cleared or clipped, so the caller must zero it first and bring it back to 16 bits
 * afterwards. Voices are used without a lock here, so calls from different threads must be kept
 * apart by the caller.
 */
#include "game/platform/SoundClip.h"

#include <algorithm>
#include <cmath>

#include "game/platform/AudioDevice.h"
#include "game/platform/Random.h"
#include "game/platform/WaveDecoder.h"
#include "game/platform/WaveFile.h"

// There is at least one voice whatever number is asked for, which play relies on when it has to
// pick one.
SoundClip::SoundClip(std::vector<std::int16_t> samples, int copies)
    : samples_(std::move(samples)), voices_(std::size_t(std::clamp(copies, 1, kMaxCopies))) {
    // Samples come in left and right pairs, so an odd last one is dropped to leave whole frames.
    if (samples_.size() % 2 != 0) samples_.pop_back();
}

std::unique_ptr<SoundClip> SoundClip::load(const std::string& path, int copies, const WaveDecoder* decoder,
                                           std::string* error) {
    WaveFile wave;
    std::string why;
    std::vector<std::int16_t> samples;
    if (!wave.open(path, &why)) {
        if (error) *error = why;
        return nullptr;
    }
    if (wave.convert(AudioDevice::kSampleRate, samples))
        return std::make_unique<SoundClip>(std::move(samples), copies);
    // Anything else is the decoder's, or refused with its format named: never a silent clip.
    if (decoder == nullptr) {
        why = "this sound output cannot decode it";
    } else if (decoder->decode(wave.fileBytes().data(), wave.fileBytes().size(), AudioDevice::kSampleRate,
                               WaveFile::kMaxFrames, samples, why)) {
        return std::make_unique<SoundClip>(std::move(samples), copies);
    }
    if (error) *error = wave.formatName() + ": " + why;
    return nullptr;
}

int SoundClip::levelOf(float gain) {
    if (!(gain > 0)) return 0;  // NaN too
    // Levels are in 256ths: a gain of 0.5 gives 128, and gains above 1 stay at 256, so a copy is
    // never amplified.
    return gain >= 1 ? 256 : int(std::lround(gain * 256));
}

void SoundClip::play(bool loop, SharedRandom& random, SoundPlacement placement) {
    auto idle = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.playing; });
    // With no idle voice, a randomly chosen one is cut off and restarted. A number is drawn only
    // then, so the count of busy voices affects the later sequence of a shared generator.
    Voice& voice = idle != voices_.end() ? *idle : voices_[std::size_t(random.choice(copies()))];
    voice.playing = true;
    voice.loop = loop;
    voice.position = 0;
    voice.left = levelOf(placement.left);
    voice.right = levelOf(placement.right);
}

void SoundClip::stop() {
    for (Voice& voice : voices_) voice = Voice();
}

int SoundClip::playingCount() const {
    return int(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.playing; }));
}

void SoundClip::mixInto(std::int32_t* out, int frames) {
    const int total = this->frames();
    for (Voice& voice : voices_) {
        int done = 0;
        while (voice.playing && done < frames) {
            // With no frames to mix, done would never grow and a looping voice would keep this
            // loop running forever.
            if (total == 0) {
                voice = Voice();
                break;
            }
            // A run ends with the output or the clip, whichever is first: with 100 frames,
            // position 90 and 64 wanted, a looping voice mixes 10, wraps, then mixes 54.
            const int n = std::min(frames - done, total - voice.position);
            const std::int16_t* in = samples_.data() + std::size_t(voice.position) * 2;
            std::int32_t* to = out + std::size_t(done) * 2;
            if (voice.left == 256 && voice.right == 256) {
                for (int i = 0; i < n * 2; ++i) to[i] += in[i];
            } else {
                for (int i = 0; i < n * 2; i += 2) {
                    // The division rounds toward zero, so both signs fade alike: at level 128, 3
                    // becomes 1 and -3 becomes -1.
                    to[i] += in[i] * voice.left / 256;
                    to[i + 1] += in[i + 1] * voice.right / 256;
                }
            }
            voice.position += n;
            done += n;
            if (voice.position >= total) {
                voice.position = 0;
                if (!voice.loop) voice.playing = false;
            }
        }
    }
}
