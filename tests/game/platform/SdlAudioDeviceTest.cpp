/*
 * Plays a constant tone through a SoundSystem on an SdlAudioDevice, then counts the samples at the
 * tone's level in the raw file SDL wrote. The driver variables must be set before the device is
 * created, because SDL reads them when it opens the output. The file is read back once the sound
 * system and its device are gone.
 */
#include "game/platform/sdl/SdlAudioDevice.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "game/platform/Log.h"
#include "game/platform/SoundSystem.h"
#include "tests/game/platform/WaveBuilder.h"
#include "tests/support/TestPaths.h"

namespace {

// SDL's disk driver writes the mixed output to a file, so no sound card is needed.
TEST(SdlAudioDeviceTest, APlayedSoundReachesTheOutput) {
    TempDir dir;
    const std::string output = dir.file("output.raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    WaveBuilder wave;
    wave.data = WaveBuilder::samples16(std::vector<int>(22050, 12000));
    ASSERT_TRUE(writeFile(dir.file("tone.wav"), wave.bytes()));

    MemoryLog log;
    {
        SoundSystem sound(log, std::make_unique<SdlAudioDevice>());
        ASSERT_TRUE(sound.isDeviceOpen());
        const int id = sound.loadSound(dir.file("tone.wav"), 1);
        ASSERT_TRUE(sound.isLoaded(id));
        sound.play(id, false);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    const std::string raw = readFile(output);
    ASSERT_GE(raw.size(), 4u);
    int loud = 0;
    for (std::size_t i = 0; i + 1 < raw.size(); i += 2) {
        // Low byte first: 12000 is E0 2E, so 224 | 46 << 8 gives 12000. The unsigned cast keeps a
        // byte above 127 from sign-extending over the high one.
        const auto s = std::int16_t(std::uint8_t(raw[i]) | std::uint8_t(raw[i + 1]) << 8);
        if (s == 12000) ++loud;
    }
    EXPECT_GT(loud, 1000);
}

}  // namespace
