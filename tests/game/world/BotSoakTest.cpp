// Whole matches of bots on a shipped map with the shipped weapons and bot files: nothing may
// crash, every soldier stays at finite coordinates, kills happen and the object list stays
// bounded. VT_BOT_SOAK_FRAMES sets a longer run by hand.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "content/maps/MapSource.h"
#include "tests/game/world/HeadlessMatch.h"

namespace {

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

GameMap shippedMap(const char* path) {
    GameMap map;
    std::ifstream source(path);
    std::string error;
    EXPECT_TRUE(readMapSource(source, map, error)) << error;
    return map;
}

// The sanitized build runs every check on every access, about ten times slower: it soaks a
// fifth as long so the suite stays a matter of seconds there too.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kDefaultFrames = 20000;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr int kDefaultFrames = 20000;
#else
constexpr int kDefaultFrames = 100000;
#endif
#else
constexpr int kDefaultFrames = 100000;
#endif

int soakFrames() {
    const char* frames = std::getenv("VT_BOT_SOAK_FRAMES");
    return frames != nullptr ? std::max(1, std::atoi(frames)) : kDefaultFrames;
}

class BotSoak : public ::testing::TestWithParam<int> {};

TEST_P(BotSoak, SixteenBotsFightALongMatchWithoutFault) {
    HeadlessMatch::Setup setup;
    setup.players = 17;  // the human stands idle beside sixteen bots
    setup.gameType = GetParam();
    setup.seed = 11;
    setup.botsThink = true;
    setup.weaponTable = readText(VT_SOURCE_DIR "/content/weapons/weapons.txt");
    setup.chatFile = readText(VT_SOURCE_DIR "/content/bots/Chat.cfg");
    setup.responseFile = readText(VT_SOURCE_DIR "/content/bots/Response.cfg");
    setup.botFile = readText(VT_SOURCE_DIR "/content/bots/Bots.cfg");
    setup.botChat = true;
    HeadlessMatch match(shippedMap(VT_SOURCE_DIR "/content/maps/arena.txt"), setup);
    GameWorld& world = match.world();
    world.setFragLimit(INT_MAX);
    const int frames = soakFrames();
    for (int frame = 0; frame < frames; ++frame) {
        match.frame();
        for (int i = 0; i < world.soldierCount(); ++i) {
            const Soldier& s = world.soldier(i);
            ASSERT_TRUE(std::isfinite(s.x) && std::isfinite(s.y)) << "soldier " << i << " frame " << frame;
        }
    }
    MatchReport report = world.report();
    int kills = 0;
    for (const SoldierReport& s : report.soldiers) {
        kills += s.kills;
        if (s.playerIndex > 0) {
            EXPECT_FALSE(s.definition.empty()) << s.name;
            EXPECT_GT(s.distance, 1000) << s.name << " roams";
        }
    }
    EXPECT_GT(kills, frames / 2000);
    EXPECT_LT(report.maxWorldObjects, 4000);
    EXPECT_FALSE(world.gameOver());
}

INSTANTIATE_TEST_SUITE_P(Types, BotSoak, ::testing::Values(kFreeForAll, kTeamGame),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == kFreeForAll ? "FreeForAll" : "Team");
                         });

}  // namespace
