// The generated sounds measured as the game reads them: no sound reaches full scale, looped
// sounds join end to start without a step, effects start and end in silence, and every weapon
// has a fire sound of its own with copies enough for two soldiers firing at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/platform/Log.h"
#include "game/platform/MemoryAudioDevice.h"
#include "game/platform/SoundSystem.h"
#include "game/platform/WaveFile.h"
#include "game/weapons/WeaponTable.h"
#include "tests/content/GameNames.h"
#include "tests/support/TestPaths.h"

namespace {

std::string dataDir() {
    return std::string(std::getenv("VT_RUN_DIR")) + "/Data";
}

// The samples of a 16-bit mono file.
std::vector<int> samples(const std::string& name) {
    WaveFile wave;
    std::vector<int> out;
    if (!wave.open(dataDir() + "/Sound/" + name)) return out;
    EXPECT_EQ(wave.format().bitsPerSample, 16) << name;
    EXPECT_EQ(wave.format().channels, 1) << name;
    for (std::size_t i = 0; i + 1 < wave.dataSize(); i += 2) {
        std::int16_t v;
        std::memcpy(&v, wave.data() + i, 2);
        out.push_back(v);
    }
    return out;
}

// The table's lines: file name and copies.
std::map<std::string, int> soundTable() {
    std::map<std::string, int> table;
    std::string text = readFile(dataDir() + "/VTsnd.stb");
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        std::string line = text.substr(start, end - start);
        if (line.empty() || line[0] == ';') continue;
        table[line.substr(0, line.find(' '))] = std::atoi(line.substr(line.find(' ') + 1).c_str());
    }
    return table;
}

bool looped(const std::string& name) {
    return std::any_of(kLoopedSounds.begin(), kLoopedSounds.end(), [&](const char* n) { return name == n; });
}

TEST(SoundLevels, NoSoundClipsAndEachLoopJoinsItsEndToItsStart) {
    auto table = soundTable();
    ASSERT_GE(table.size(), kGameSounds.size());
    for (const auto& [name, copies] : table) {
        std::vector<int> s = samples(name);
        ASSERT_GT(s.size(), 100u) << name;
        int peak = 0;
        std::vector<int> steps;
        for (std::size_t i = 0; i < s.size(); ++i) {
            peak = std::max(peak, std::abs(s[i]));
            if (i > 0) steps.push_back(std::abs(s[i] - s[i - 1]));
        }
        // Below full scale by at least 0.4 dB, and loud enough to hear.
        EXPECT_LT(peak, 31500) << name;
        EXPECT_GT(peak, 8000) << name;
        if (looped(name)) {
            // The step from the last sample to the first is one the sound itself takes all the
            // time: no larger than 99 of every 100 of its own steps.
            std::sort(steps.begin(), steps.end());
            EXPECT_LE(std::abs(s.back() - s.front()), steps[steps.size() * 99 / 100]) << name;
        } else {
            // Effects start and end in silence, so they never click on or off.
            EXPECT_LT(std::abs(s.front()), 300) << name;
            EXPECT_LT(std::abs(s.back()), 300) << name;
        }
    }
}

TEST(SoundLevels, EveryWeaponFiresItsOwnSoundWithCopiesForTwoShooters) {
    MemoryLog log;
    WeaponTable weapons;
    ASSERT_TRUE(weapons.load(dataDir() + "/VTwep.wtb", log));
    auto table = soundTable();
    std::set<std::string> fireSounds;
    for (const WeaponDef& def : weapons.defs()) {
        if (!def.has("FireSound")) continue;
        const std::string sound = def.value("FireSound");
        EXPECT_TRUE(fireSounds.insert(sound).second) << def.sectionName() << " shares " << sound;
        ASSERT_TRUE(table.count(sound)) << sound;
        // The beams fire without a rate of fire: their sound loops or repeats while they are
        // held, a copy for each of two shooters.
        if (!def.has("ROF")) {
            EXPECT_GE(table[sound], 2) << def.sectionName();
            continue;
        }
        const double seconds = double(samples(sound).size()) / 22050.0;
        const double secondsBetweenShots = std::atof(def.value("ROF").c_str()) / 80.0;
        EXPECT_GE(table[sound] * secondsBetweenShots, 2 * seconds)
            << def.sectionName() << ": " << table[sound] << " copies of " << seconds << " s";
        // The fire sounds are none of the sounds the game plays for other things.
        for (const char* other : kGameSounds) EXPECT_NE(sound, other) << def.sectionName();
    }
    EXPECT_GE(fireSounds.size(), 5u);
}

}  // namespace
