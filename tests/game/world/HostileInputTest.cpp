// Hostile maps and tables in a running match: each either plays with a defined fallback or is
// refused, and nothing crashes, hangs, grows without bound or leaves a soldier somewhere that
// is not a number. Frames vary in length, with rare very long ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/soldier/Soldier.h"
#include "game/world/GameWorld.h"
#include "tests/game/world/HeadlessMatch.h"

namespace {

constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Names a file or a player can hold that must reach the screen as they are.
const std::vector<std::string>& hostileNames() {
    static const std::vector<std::string> names = {"%s%n%s%n%x%p", std::string(10000, 'W'),
                                                   std::string("a\x01\x02\x1b[2J\x7f\xff\tb", 12), "", " "};
    return names;
}

struct MapCase {
    const char* what;
    GameMap map;
};

std::vector<MapCase> hostileMaps() {
    std::vector<MapCase> cases;
    auto floorWith = [](auto&& change) {
        GameMap map = floorMap();
        change(map);
        map.recomputeBounds();
        return map;
    };
    cases.push_back({"no spawn points", floorWith([](GameMap& m) { m.spawnPoints().clear(); })});
    cases.push_back({"no platforms", floorWith([](GameMap& m) { m.platforms().clear(); })});
    cases.push_back({"nothing at all", GameMap{}});
    cases.push_back({"NaN and infinite platform edges and bounces", floorWith([](GameMap& m) {
                         m.addPlatform(kNan, 0, 10, 10);
                         m.addPlatform(0, -kInf, kInf, 50);
                         m.addPlatform(50, 60, 90, 70).bounceY = kNan;
                         m.addPlatform(150, 60, 190, 70).bounceY = -kInf;
                     })});
    cases.push_back({"NaN and infinite spawn points and items", floorWith([](GameMap& m) {
                         m.spawnPoints().push_back({kNan, kInf, 0});
                         m.items().push_back({kItemHealth, kNan, 80, "None"});
                         m.items().push_back({kItemWeapon, kInf, -kInf, "Platinum"});
                     })});
    cases.push_back({"platforms of zero size", floorWith([](GameMap& m) {
                         m.platforms().clear();
                         for (float x = 0; x < 400; x += 10) m.addPlatform(x, 100, x, 100);
                         m.addPlatform(0, 100, 400, 100);
                     })});
    cases.push_back({"huge coordinates", floorWith([](GameMap& m) {
                         m.addPlatform(-3e38f, -3e38f, 3e38f, -1e38f);
                         m.spawnPoints().push_back({1e38f, -1e38f, 0});
                     })});
    cases.push_back({"100,000 identical platforms", floorWith([](GameMap& m) {
                         m.platforms().clear();
                         for (int i = 0; i < 100000; ++i) m.addPlatform(0, 100, 400, 120);
                     })});
    cases.push_back({"hostile item names", floorWith([](GameMap& m) {
                         for (const std::string& name : hostileNames())
                             for (int kind : {kItemWeapon, kItemForeground, kItemBackground, 99})
                                 m.items().push_back({kind, 200, 80, name});
                     })});
    return cases;
}

class HostileMaps : public testing::TestWithParam<int> {};

TEST_P(HostileMaps, PlayWithoutFaults) {
    const MapCase c = std::move(hostileMaps()[std::size_t(GetParam())]);
    HeadlessMatch match(c.map, {.players = 6, .gameType = GetParam() % 2 == 0 ? kFreeForAll : kTeamGame});
    GameWorld& world = match.world();
    for (int frame = 0; frame < 700; ++frame) {
        // Mostly a tick, sometimes a few, now and then a very long stall.
        const float step = frame % 97 == 0 ? 400.0f : frame % 7 == 0 ? 3.5f : 1.0f;
        match.frameOfTicks(step);
        for (int i = 0; i < world.soldierCount(); ++i) {
            const Soldier& s = world.soldier(i);
            if (s.alive) {
                ASSERT_TRUE(std::isfinite(s.x) && std::isfinite(s.y)) << c.what << " frame " << frame;
            }
        }
        ASSERT_LT(world.worldObjects().size(), 20000u) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileMaps, testing::Range(0, int(hostileMaps().size())),
                         [](const testing::TestParamInfo<int>& info) {
                             std::string name;
                             for (char ch : std::string(hostileMaps()[std::size_t(info.param)].what))
                                 if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
                             return name;
                         });

// A weapon table whose names hold format directives, 10,000 characters or control bytes, with
// one of its weapons lying on the spawn points: a soldier picks it up and the name reaches the
// screen; the one that looks like a format is shown as written.
TEST(HostileWeaponTable, NamesReachTheScreen) {
    std::string table;
    for (std::size_t n = 0; n < hostileNames().size(); ++n)
        table += "[W" + std::to_string(n) + "]\nTemplate=Platinum\nName=" + hostileNames()[n] +
                 "\nSprite=%s%n\nAmmo=8\nROF=18\nPower=20,14\nAccuracy=3\nFireSound=%n.wav\n[End]\n";
    for (std::size_t n = 0; n < hostileNames().size(); ++n) {
        GameMap map = floorMap();
        const std::vector<SpawnPoint> spawns = map.spawnPoints();
        for (const SpawnPoint& s : spawns)
            map.items().push_back({kItemWeapon, s.x, s.y, "W" + std::to_string(n)});
        HeadlessMatch match(map, {.players = 2, .weaponTable = table});
        std::string shown;
        for (int i = 0; i < 400 && shown.empty(); ++i) {
            match.frame();
            for (const std::string& text : match.textsDrawn())
                if (text.rfind("You got the ", 0) == 0) shown = text;
        }
        EXPECT_FALSE(shown.empty()) << n;
        if (n == 0) {
            EXPECT_EQ(shown, "You got the " + hostileNames()[0]);
        }
    }
}

// Player and soldier names with format directives, 10,000 characters or control bytes: the
// labels over the soldiers and the death messages show them as they stand.
TEST(HostileNames, LabelsAndDeathMessagesShowThemAsWritten) {
    HeadlessMatch match(floorMap(), {.players = 4});
    match.app().setPlayerName(hostileNames()[0]);
    match.spawnAll();
    for (int i = 1; i < 4; ++i) match.soldier(i).name = hostileNames()[std::size_t(i)];
    match.frame();
    const std::vector<std::string> labels = match.textsDrawn();
    EXPECT_NE(std::find(labels.begin(), labels.end(), hostileNames()[0]), labels.end());
    // A label over a soldier may be cut; the score table shows the whole name.
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](const std::string& l) {
        return l.size() >= 1000 && l.size() < 10000 && l.find_first_not_of('W') == std::string::npos;
    }));
    EXPECT_NE(std::find(labels.begin(), labels.end(), hostileNames()[1] + ": 0"), labels.end());
    for (int i = 1; i < 4; ++i) match.soldier(i).die(match.world(), 0, 0);
    match.soldier(0).die(match.world(), 1, 0);
    bool named = false;
    for (int i = 0; i < 50; ++i) {
        match.frame();
        for (const std::string& text : match.textsDrawn())
            named = named || (text.find(hostileNames()[0]) != std::string::npos && text != hostileNames()[0]);
    }
    EXPECT_TRUE(named) << "a death message names the player as written";
}

}  // namespace
