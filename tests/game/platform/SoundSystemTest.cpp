/*
 * Runs sounds through a SoundSystem whose output is a MemoryAudioDevice, so a test pulls the mixed
 * frames itself and can compare exact values without waiting on a clock. WAV files of constant
 * level make the sums easy to work out, as the first frame after play() already carries the level.
 * Two parts are also tested on their own: placeSound, which turns a map point into a gain for each
 * ear, and SoundClip, which holds the playing copies of one sound.
 */
#include "game/platform/SoundSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/platform/Log.h"
#include "game/platform/MemoryAudioDevice.h"
#include "game/platform/Random.h"
#include "game/platform/SoundPlacement.h"
#include "tests/game/platform/WaveBuilder.h"
#include "tests/support/TestPaths.h"

namespace {

// A constant tone of the given level, frames long, as a 16-bit mono WAV file.
std::string tone(int level, int frames) {
    WaveBuilder b;
    b.data = WaveBuilder::samples16(std::vector<int>(std::size_t(frames), level));
    return b.bytes();
}

// True for an empty vector too.
bool silent(const std::vector<std::int16_t>& samples) {
    return std::all_of(samples.begin(), samples.end(), [](std::int16_t s) { return s == 0; });
}

class SoundSystemTest : public ::testing::Test {
protected:
    SoundSystemTest() {
        writeFile(dir.file("Data/Sound/shot.wav"), tone(1000, 100));
        writeFile(dir.file("Data/Sound/Music.wav"), tone(20000, 300));
        // The two names differ in case alone, so the file system must tell them apart, and so must
        // findSound.
        writeFile(dir.file("Data/Sound/music.wav"), tone(30000, 10));
        auto owned = std::make_unique<MemoryAudioDevice>();
        // The sound system takes ownership below, so this plain pointer is valid as long as sound
        // is.
        device = owned.get();
        sound = std::make_unique<SoundSystem>(log, std::move(owned));
    }
    void table(const std::string& text) {
        writeFile(dir.file("Data/VTsnd.stb"), text);
        sound->loadSoundTable("Data/VTsnd.stb");
    }

    TempDir dir;
    ScopedCurrentDir inDir{dir.path()};
    MemoryLog log;
    MemoryAudioDevice* device = nullptr;
    // Declared last and so destroyed first, while the log it writes to at shutdown and the
    // directory it works in still exist.
    std::unique_ptr<SoundSystem> sound;
};

TEST_F(SoundSystemTest, TableGivesIdsInOrderSkippingCommentsAndEmptyLines) {
    // Comments and blank lines take no id, but a file that fails to load keeps its own:
    // missing.wav is 2 and music.wav still gets 3.
    table(
        "; effects\n"
        "shot.wav 3\n"
        "\n"
        "Music.wav\r\n"
        "missing.wav 2\n"
        "   \n"
        "music.wav   x\n");
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "Initializing DirectSound...", "Loading \"Data/Sound/shot.wav\" to ID 0...",
                             "Loading \"Data/Sound/Music.wav\" to ID 1...",
                             "Loading \"Data/Sound/missing.wav\" to ID 2...",
                             "Unable to load \"Data/Sound/missing.wav\": No such file or directory",
                             "Loading \"Data/Sound/music.wav\" to ID 3..."}));
    EXPECT_EQ(sound->soundCount(), 4);
    EXPECT_EQ(sound->findSound("Data/Sound/Music.wav"), 1);
    EXPECT_EQ(sound->findSound("Data/Sound/music.wav"), 3);
    EXPECT_EQ(sound->findSound("Music.wav"), -1);
    EXPECT_TRUE(sound->isLoaded(1));
    EXPECT_FALSE(sound->isLoaded(2));

    // Copies come from the count, 1 when it is missing or not a number.
    for (int i = 0; i < 4; ++i) sound->play(0, false);
    // The fourth play does not add a copy, since shot.wav has three.
    EXPECT_EQ(sound->playingCount(0), 3);
    for (int i = 0; i < 2; ++i) sound->play(3, false);
    EXPECT_EQ(sound->playingCount(3), 1);
    sound->play(2, false);  // no clip: nothing happens
    sound->play(-1, false);
    sound->play(99, false);
}

TEST_F(SoundSystemTest, MutingStopsLoopingMusicAndUnmutingRestartsNothing) {
    table("Music.wav\nshot.wav\n");
    sound->play(0, true);
    // Looping: still sounding well after its 300 frames.
    device->pull(1000);
    EXPECT_FALSE(silent(device->pull(100)));
    EXPECT_EQ(sound->playingCount(0), 1);

    sound->setMuted(true);
    EXPECT_EQ(sound->playingCount(0), 0);
    EXPECT_TRUE(silent(device->pull(100)));
    sound->play(1, false);  // ignored while muted
    EXPECT_TRUE(silent(device->pull(100)));

    sound->setMuted(false);
    // The loop does not resume, nor does the shot asked for while muted play late.
    EXPECT_EQ(sound->playingCount(0), 0);
    EXPECT_TRUE(silent(device->pull(100)));
    sound->play(1, false);
    EXPECT_EQ(device->pull(1)[0], 1000);
    sound->stop(1);
    EXPECT_TRUE(silent(device->pull(10)));
}

// One sound plays as written; copies on top of it are summed and kept under full scale.
TEST_F(SoundSystemTest, CopiesAreSummedAndKeptUnderFullScale) {
    table("Music.wav 2\nmusic.wav\n");
    sound->play(0, false);
    EXPECT_EQ(device->pull(1), (std::vector<std::int16_t>{20000, 20000}));
    sound->play(1, false);
    // 20000 + 30000 is 50000, above the threshold, so the limiter lowers the gain at once and this
    // very frame lands on the threshold exactly.
    EXPECT_EQ(device->pull(1), (std::vector<std::int16_t>{MixLimiter::kThreshold, MixLimiter::kThreshold}));
    sound->play(0, false);  // a second copy from the start, on top of the first
    for (std::int16_t s : device->pull(20)) {
        EXPECT_LE(s, MixLimiter::kThreshold);
        // The sum is 70000 until music.wav, ten frames long, runs out, then 40000. The gain set
        // for 70000 comes back slowly, so the level dips but stays well above 10000.
        EXPECT_GT(s, 10000);
    }
    // The later copy has 280 of its 300 frames left, so this plays both to their end.
    device->pull(300);
    EXPECT_TRUE(silent(device->pull(10)));
}

TEST_F(SoundSystemTest, ASoundAtAMapPointIsPannedFromTheListenerAndOneWithoutStaysCentred) {
    table("shot.wav 4\n");
    sound->setListener({1000, 500});
    sound->play(0, false, Vec2{1200, 500});  // half way to the right edge: the left ear at half
    EXPECT_EQ(device->pull(1), (std::vector<std::int16_t>{500, 1000}));
    // shot.wav lasts 100 frames, so without the stop this copy would add to the next check.
    sound->stop(0);
    sound->play(0, false, Vec2{400, 500});  // 200 beyond the left edge: 3/4 of full, all left
    EXPECT_EQ(device->pull(1), (std::vector<std::int16_t>{750, 0}));
    sound->stop(0);
    sound->play(0, false, Vec2{1000, 1700});  // 900 below the screen's edge: not heard
    EXPECT_TRUE(silent(device->pull(1)));
    sound->stop(0);
    sound->play(0, false);  // a sound of the screen
    EXPECT_EQ(device->pull(1), (std::vector<std::int16_t>{1000, 1000}));
}

struct PlacementCase {
    const char* what;
    Vec2 at;
    float left, right;
};

class SoundPlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(SoundPlacementTest, PanAndGainFollowThePointsPlaceAroundTheScreen) {
    const PlacementCase& c = GetParam();
    // The listener at (1000, 500): the screen spans 600..1400 x 200..800.
    const SoundPlacement p = placeSound(c.at, {1000, 500});
    EXPECT_NEAR(p.left, c.left, 1e-5f) << c.what;
    EXPECT_NEAR(p.right, c.right, 1e-5f) << c.what;
}

// The gain falls in a straight line to nothing 800 from the screen's edge, and the pan follows x
// alone, reaching one side at the left or right edge. The point (1700, 1200) is 300 and 400 past
// the corner, so 500 away: 1 - 500 / 800 = 0.375, all of it in the right ear. A coordinate that is
// not a number gives silence.
INSTANTIATE_TEST_SUITE_P(
    Points, SoundPlacementTest,
    ::testing::Values(PlacementCase{"centre", {1000, 500}, 1, 1},
                      PlacementCase{"above the centre, on the top edge", {1000, 200}, 1, 1},
                      PlacementCase{"quarter right", {1100, 500}, 0.75f, 1},
                      PlacementCase{"right edge", {1400, 500}, 0, 1},
                      PlacementCase{"left edge, top corner", {600, 200}, 1, 0},
                      PlacementCase{"400 beyond the right edge", {1800, 500}, 0, 0.5f},
                      PlacementCase{"800 beyond the left edge", {-200, 500}, 0, 0},
                      PlacementCase{"far away", {1e9f, 500}, 0, 0},
                      PlacementCase{"400 below", {1000, 1200}, 0.5f, 0.5f},
                      PlacementCase{"300 and 400 past a corner", {1700, 1200}, 0, 0.375f},
                      PlacementCase{"no number", {NAN, 500}, 0, 0}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) { return "case" + std::to_string(info.index); });

// Many loud sounds at once, as a large match plays them: 8 sounds of 16 copies, each copy near
// full scale on its own. Nothing reaches full scale, and the mix stays loud.
TEST(SoundSystemMixTest, ManyLoudSoundsAtOnceStayUnderFullScale) {
    TempDir dir;
    std::string table;
    for (int s = 0; s < 8; ++s) {
        std::vector<int> values(22050);
        for (std::size_t i = 0; i < values.size(); ++i)
            values[i] = int(
                std::lround(30000 * std::sin(2 * 3.14159265358979 * (110.0 + 37 * s) * double(i) / 22050)));
        WaveBuilder b;
        b.data = WaveBuilder::samples16(values);
        writeFile(dir.file("loud" + std::to_string(s) + ".wav"), b.bytes());
        table += "loud" + std::to_string(s) + ".wav 16\n";
    }
    MemoryLog log;
    auto owned = std::make_unique<MemoryAudioDevice>();
    MemoryAudioDevice* device = owned.get();
    SoundSystem sound(log, std::move(owned));
    for (int s = 0; s < 8; ++s)
        ASSERT_EQ(sound.loadSound(dir.file("loud" + std::to_string(s) + ".wav"), 16), s);
    // All 128 copies overlap: the starts take 16 * 220 = 3520 frames, well under the 22050 each
    // copy lasts. Their sum can near 128 * 30000 = 3840000, far beyond 16 bits.
    int clipped = 0, peak = 0;
    for (int copy = 0; copy < 16; ++copy) {
        for (int s = 0; s < 8; ++s) sound.play(s, false);
        // A new copy of each sound every 10 ms, as rapid fire starts them.
        for (std::int16_t v : device->pull(220)) {
            clipped += v >= 32767 || v <= -32767;
            peak = std::max(peak, std::abs(int(v)));
        }
    }
    // Long enough for the copies started last to play out.
    for (std::int16_t v : device->pull(22050)) {
        clipped += v >= 32767 || v <= -32767;
        peak = std::max(peak, std::abs(int(v)));
    }
    EXPECT_EQ(clipped, 0);
    EXPECT_GE(peak, MixLimiter::kThreshold - 1);
}

TEST(SoundClipTest, AFourthStartRestartsACopyChosenAtRandom) {
    for (std::uint32_t seed : {1u, 2u, 3u, 7u}) {
        SoundClip clip(std::vector<std::int16_t>(2000, 5), 3);
        std::vector<std::int32_t> out(200);
        SharedRandom random;
        for (int i = 0; i < 3; ++i) {
            clip.play(false, random);
            // Ten frames mixed after each start leave the copies at three different positions,
            // none of them 0, so a restarted copy can be told by its 0.
            clip.mixInto(out.data(), 10);
        }
        EXPECT_EQ(clip.playingCount(), 3);
        random.seed(seed);
        // Copying the generator after seeding lets the test make the same draw ahead of play(),
        // and so know which copy it will pick.
        SharedRandom expected = random;
        const int chosen = expected.choice(3);
        const int before[3] = {clip.copyPosition(0), clip.copyPosition(1), clip.copyPosition(2)};
        // The restart must draw from the generator passed in. If it drew from gRandom, the next
        // value of gRandom would no longer match that of this snapshot.
        const SharedRandom shared = gRandom;
        clip.play(false, random);
        EXPECT_EQ(gRandom.next(), SharedRandom(shared).next()) << "the shared generator moved";
        for (int copy = 0; copy < 3; ++copy)
            EXPECT_EQ(clip.copyPosition(copy), copy == chosen ? 0 : before[copy]) << seed << " " << copy;
        EXPECT_EQ(clip.playingCount(), 3);
    }
}

TEST(SoundSystemDeviceTest, WithoutAnOutputSoundsGetIdsButDoNotLoad) {
    TempDir dir;
    writeFile(dir.file("a.wav"), tone(1000, 10));
    MemoryLog log;
    {
        SoundSystem sound(log, std::make_unique<MemoryAudioDevice>(false));
        EXPECT_EQ(sound.loadSound(dir.file("a.wav"), 1), 0);
        EXPECT_FALSE(sound.isLoaded(0));
        sound.play(0, true);
        EXPECT_EQ(sound.playingCount(0), 0);
    }
    // This line is written as the sound system is destroyed, which is why that lives in the inner
    // block and the log outside it.
    EXPECT_EQ(log.lines.back(), "Shutting down DirectSound...");
}

}  // namespace
