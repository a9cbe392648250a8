#include "game/platform/sdl/SdlWaveDecoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "game/platform/Log.h"
#include "game/platform/MemoryAudioDevice.h"
#include "game/platform/SoundSystem.h"
#include "game/platform/WaveFile.h"
#include "tests/game/platform/WaveBuilder.h"
#include "tests/support/TestPaths.h"

namespace {

std::string repeat(const std::string& frame, int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += frame;
    return s;
}

std::string floats(float left, float right) {
    std::string s(8, '\0');
    std::memcpy(s.data(), &left, 4);
    std::memcpy(s.data() + 4, &right, 4);
    return s;
}

WaveBuilder pcm(int formatTag, int bits, int channels, std::string data) {
    WaveBuilder b;
    b.formatTag = formatTag;
    b.bits = bits;
    b.channels = channels;
    b.data = std::move(data);
    return b;
}

// One IMA ADPCM block of 256 bytes: a header holding the first sample and step index 0, then
// nibbles of 0, which leave the sample where it is: 505 frames of 10000.
WaveBuilder imaAdpcm() {
    WaveBuilder b = pcm(0x11, 4, 1, "");
    b.blockAlignField = 256;
    WaveBuilder::put16(b.formatExtra, 505);  // samples per block
    WaveBuilder::put16(b.data, 10000);
    b.data += std::string(2, '\0');
    b.data += std::string(252, '\0');
    return b;
}

// One MS ADPCM block of 256 bytes with the standard coefficients: predictor 0 (which repeats the
// last sample), both starting samples 10000, then nibbles of 0: 500 frames of 10000.
WaveBuilder msAdpcm() {
    WaveBuilder b = pcm(2, 4, 1, "");
    b.blockAlignField = 256;
    WaveBuilder::put16(b.formatExtra, 500);  // samples per block
    WaveBuilder::put16(b.formatExtra, 7);
    for (int c : {256, 0, 512, -256, 0, 0, 192, 64, 240, 0, 460, -208, 392, -232})
        WaveBuilder::put16(b.formatExtra, c);
    b.data += '\0';
    WaveBuilder::put16(b.data, 16);     // delta
    WaveBuilder::put16(b.data, 10000);  // sample 1
    WaveBuilder::put16(b.data, 10000);  // sample 2
    b.data += std::string(249, '\0');
    return b;
}

struct DecodeCase {
    const char* name;
    WaveBuilder wave;
    int left, right;  // the level of every frame
    int tolerance;
    int frames;
};

// Every format the game's own reader leaves to the output, each a steady level that must come
// out at the mixer's rate as 16-bit stereo: not silence, not noise.
TEST(SdlWaveDecoder, DecodesTheFormatsTheGameReaderLeavesToIt) {
    const DecodeCase cases[] = {
        {"24-bit PCM", pcm(1, 24, 2, repeat(std::string("\x00\x00\x40\x00\x00\xC0", 6), 1000)), 16384, -16384,
         0, 1000},
        {"32-bit PCM", pcm(1, 32, 2, repeat(std::string("\x00\x00\x00\x40\x00\x00\x00\xE0", 8), 1000)), 16384,
         -8192, 0, 1000},
        {"32-bit float", pcm(3, 32, 2, repeat(floats(0.5f, -0.25f), 1000)), 16384, -8192, 2, 1000},
        {"A-law", pcm(6, 8, 2, repeat("\xAA\x2A", 1000)), 32256, -32256, 300, 1000},
        {"mu-law", pcm(7, 8, 2, repeat(std::string("\x80\x00", 2), 1000)), 32124, -32124, 300, 1000},
        {"mono 24-bit PCM", pcm(1, 24, 1, repeat(std::string("\x00\x00\x20", 3), 1000)), 8192, 8192, 0, 1000},
        {"IMA ADPCM", imaAdpcm(), 10000, 10000, 0, 505},
        {"MS ADPCM", msAdpcm(), 10000, 10000, 0, 500},
    };
    SdlWaveDecoder decoder;
    for (const DecodeCase& c : cases) {
        const std::string bytes = c.wave.bytes();
        std::vector<std::int16_t> stereo;
        std::string error;
        ASSERT_TRUE(decoder.decode(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), 22050,
                                   WaveFile::kMaxFrames, stereo, error))
            << c.name << ": " << error;
        ASSERT_NEAR(int(stereo.size() / 2), c.frames, 2) << c.name;
        // Away from the ends, where a converter may ease in.
        for (std::size_t i = 40; i + 40 < stereo.size(); i += 2) {
            ASSERT_NEAR(stereo[i], c.left, c.tolerance) << c.name << " frame " << i / 2;
            ASSERT_NEAR(stereo[i + 1], c.right, c.tolerance) << c.name << " frame " << i / 2;
        }
    }
}

// Headers that would make SDL's loader allocate far more than the file holds are refused
// before it sees them, or cut to what the file holds.
TEST(SdlWaveDecoder, HeadersClaimingMoreThanTheFileHoldsCostNoMore) {
    WaveBuilder claimsTooMuch = pcm(1, 24, 2, repeat(std::string("\x00\x00\x40\x00\x00\xC0", 6), 100));
    claimsTooMuch.dataSizeField = 0x7F000000;
    WaveBuilder hugeBlocks = imaAdpcm();
    hugeBlocks.blockAlignField = 8;
    hugeBlocks.formatExtra.clear();
    WaveBuilder::put16(hugeBlocks.formatExtra, 65535);
    hugeBlocks.data = std::string(64000, '\0');
    const struct {
        const char* name;
        WaveBuilder wave;
        const char* error;  // null: decodes to frames frames
        int frames;
    } cases[] = {
        {"a data chunk claiming 2 GB", claimsTooMuch, nullptr, 100},
        {"ADPCM blocks of 65535 frames in 8 bytes", hugeBlocks, "it is longer than 600 seconds", 0},
        {"a rate of 1 Hz",
         [] {
             WaveBuilder b = pcm(1, 24, 1, std::string(3000, '\x10'));
             b.rate = 1;
             return b;
         }(),
         "it needs 1 to 8 channels at 1000 to 384000 Hz", 0},
        {"16 channels", pcm(1, 24, 16, std::string(4800, '\x10')), "it needs 1 to 8 channels", 0},
    };
    SdlWaveDecoder decoder;
    for (const auto& c : cases) {
        const std::string bytes = c.wave.bytes();
        std::vector<std::int16_t> stereo;
        std::string error;
        const bool decoded = decoder.decode(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(),
                                            22050, WaveFile::kMaxFrames, stereo, error);
        if (c.error == nullptr) {
            EXPECT_TRUE(decoded) << c.name << ": " << error;
            EXPECT_EQ(int(stereo.size() / 2), c.frames) << c.name;
        } else {
            EXPECT_FALSE(decoded) << c.name;
            EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
            EXPECT_TRUE(stereo.empty()) << c.name;
        }
    }
}

// Through the sound system: an output with the decoder plays such a sound; a format nothing
// decodes, or an output without a decoder, leaves the sound unloaded with a log line that names
// the file and its format.
TEST(SdlWaveDecoder, TheSoundSystemPlaysDecodedSoundsAndNamesWhatItRefuses) {
    TempDir dir;
    const std::string deep = dir.file("deep.wav");
    const std::string mp3 = dir.file("mp3.wav");
    ASSERT_TRUE(
        writeFile(deep, pcm(1, 24, 2, repeat(std::string("\x00\x00\x40\x00\x00\xC0", 6), 2000)).bytes()));
    WaveBuilder unknown = pcm(0x55, 0, 2, std::string(400, 'x'));
    unknown.blockAlignField = 1;
    ASSERT_TRUE(writeFile(mp3, unknown.bytes()));

    MemoryLog log;
    auto owned = std::make_unique<MemoryAudioDevice>(std::make_unique<SdlWaveDecoder>());
    MemoryAudioDevice* device = owned.get();
    {
        SoundSystem sound(log, std::move(owned));
        const int id = sound.loadSound(deep, 1);
        ASSERT_TRUE(sound.isLoaded(id)) << log.lines.back();
        sound.play(id, false);
        const std::vector<std::int16_t> out = device->pull(1000);
        EXPECT_EQ(out[1000], 16384);
        EXPECT_EQ(out[1001], -16384);
        EXPECT_EQ(sound.loadSound(mp3, 1), 1);
        EXPECT_FALSE(sound.isLoaded(1));
        EXPECT_EQ(log.lines.back().rfind(
                      "Unable to load \"" + mp3 + "\": format 0x0055, 2 channels at 22050 Hz: ", 0),
                  0u)
            << log.lines.back();
    }
    {
        SoundSystem sound(log, std::make_unique<MemoryAudioDevice>());
        EXPECT_FALSE(sound.isLoaded(sound.loadSound(deep, 1)));
        EXPECT_EQ(log.lines.back(),
                  "Unable to load \"" + deep +
                      "\": 24-bit PCM, 2 channels at 22050 Hz: this sound output cannot decode it");
    }
}

}  // namespace
