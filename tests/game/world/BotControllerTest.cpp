// The bot controller, each rule on a small map made for it. The controller's operations are
// called directly on a bot placed by the test, so every case sees exactly one decision.
#include <gtest/gtest.h>

#include <cmath>

#include "game/weapons/Grenade.h"
#include "tests/game/weapons/CombatMatch.h"
#include "tests/game/world/HeadlessMatch.h"

namespace {

// The floor P runs from x 100 to 300 with its top at y 100; a bot standing on it has its
// centre at y 88.
constexpr float kStandY = 88;

GameMap mapWith(std::vector<Platform> others) {
    GameMap map;
    map.addPlatform(100, 100, 300, 120);
    for (const Platform& p : others) map.addPlatform(p.left, p.top, p.right, p.bottom);
    map.spawnPoints().push_back({200, 80, kSpawnAnyTeam});
    map.recomputeBounds();
    return map;
}

HeadlessMatch::Setup botSetup(int players = 2, int gameType = kFreeForAll, int camp = 0) {
    HeadlessMatch::Setup setup;
    setup.players = players;
    setup.gameType = gameType;
    setup.botsThink = true;
    setup.weaponTable = kCombatTable;
    setup.botFile = "bot\n{\nname=Tester\nacc=5\ncamp=" + std::to_string(camp) + "\n}\n";
    return setup;
}

class BotStage {
public:
    explicit BotStage(const GameMap& map, HeadlessMatch::Setup setup = botSetup()) : match(map, setup) {
        match.spawnAll();
        // Everybody else stands far off and cannot be hurt, so only the rule under test acts.
        for (int i = 0; i < world().soldierCount(); ++i) {
            Soldier& s = match.soldier(i);
            s.godMode = true;
            if (i != 1) put(s, 5000 + 100 * float(i), kStandY, nullptr);
        }
    }
    GameWorld& world() { return match.world(); }
    Soldier& bot() { return match.soldier(1); }
    const Platform& floor() { return world().map().platforms()[0]; }
    const Platform& platform(int i) { return world().map().platforms()[std::size_t(i)]; }
    // Stands a soldier still at a point, off any timers that would make it jump by itself.
    void put(Soldier& s, float x, float y, const Platform* on) {
        s.alive = true;
        s.x = x;
        s.y = y;
        s.vx = s.vy = 0;
        s.standingOn = on;
        s.crouched = false;
        s.jetFuel = 0;
        s.wallTouched = false;
        s.hitThisFrame = false;
        s.setMove(kMoveNone);
        s.controller.jumpTimer = 1e9f;
        s.controller.jetTimer = 0;
    }
    void arm(Soldier& s, std::initializer_list<const char*> sections) {
        s.weapons.clear();
        for (const char* section : sections) s.weapons.push_back(world().createWeapon(section));
        s.currentWeapon = 0;
    }
    int grenades() {
        int n = 0;
        for (const auto& o : world().worldObjects()) n += dynamic_cast<Grenade*>(o.get()) != nullptr;
        return n;
    }
    HeadlessMatch match;
};

enum class Outcome { Jump, WalkOff, Turn };

struct EdgeCase {
    const char* name;
    bool leftEdge;
    std::vector<Platform> others;
    Outcome expected;
};

std::ostream& operator<<(std::ostream& out, const EdgeCase& c) {
    return out << c.name;
}

class BotEdge : public ::testing::TestWithParam<EdgeCase> {};

// Walking left a bot considers jumping up to platforms at most 100 higher whose right end lies
// less than 200 beyond the edge, and dropping onto lower ones that reach under the edge; walking
// right it considers only lower platforms. With no fuel it jumps rather than jets.
TEST_P(BotEdge, DecidesFromWhereTheOtherPlatformsLie) {
    const EdgeCase& c = GetParam();
    BotStage stage(mapWith(c.others));
    Soldier& bot = stage.bot();
    stage.put(bot, c.leftEdge ? 99 : 301, kStandY, &stage.floor());
    bot.setMove(c.leftEdge ? kMoveLeft : kMoveRight);
    bot.jumpFlag = true;
    stage.bot().controller.navigate(bot, stage.world());
    Outcome got = bot.moveDirection != (c.leftEdge ? kMoveLeft : kMoveRight) ? Outcome::Turn
                  : bot.vy < 0                                               ? Outcome::Jump
                                                                             : Outcome::WalkOff;
    EXPECT_EQ(int(got), int(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Edges, BotEdge,
    ::testing::Values(EdgeCase{"left_up_90_within_reach", true, {{-20, 10, 60, 20}}, Outcome::Jump},
                      EdgeCase{"left_same_height_100_away", true, {{-50, 100, 0, 120}}, Outcome::Jump},
                      EdgeCase{"left_up_110_too_high", true, {{-20, -10, 60, 0}}, Outcome::Turn},
                      EdgeCase{"left_gap_of_210", true, {{-200, 50, -110, 60}}, Outcome::Turn},
                      EdgeCase{"left_lower_under_the_edge", true, {{0, 200, 150, 220}}, Outcome::WalkOff},
                      EdgeCase{"left_lower_beside_the_edge", true, {{-100, 200, 50, 220}}, Outcome::Turn},
                      EdgeCase{"left_nothing", true, {}, Outcome::Turn},
                      EdgeCase{"right_higher_close_by", false, {{350, 50, 450, 60}}, Outcome::Turn},
                      EdgeCase{"right_same_height_close_by", false, {{350, 100, 450, 120}}, Outcome::Turn},
                      EdgeCase{"right_lower_under_the_edge", false, {{250, 200, 400, 220}}, Outcome::WalkOff},
                      EdgeCase{"right_lower_150_beyond", false, {{450, 200, 600, 220}}, Outcome::Jump},
                      EdgeCase{"right_lower_250_beyond", false, {{550, 200, 700, 220}}, Outcome::Turn},
                      EdgeCase{"right_nothing", false, {}, Outcome::Turn}),
    [](const ::testing::TestParamInfo<EdgeCase>& info) { return std::string(info.param.name); });

// A wall rising more than 70 above the bot's centre always turns it; a lower one turns it or
// makes it jump, about half and half.
TEST(BotWall, AHighWallAlwaysTurnsALowOneTurnsOrIsJumped) {
    BotStage stage(mapWith({{150, 0, 160, 100}, {250, 60, 260, 100}}));
    Soldier& bot = stage.bot();
    int turns = 0, jumps = 0;
    for (int i = 0; i < 200; ++i) {
        bool high = i % 2 == 0;
        stage.put(bot, 200, kStandY, &stage.floor());
        bot.setMove(high ? kMoveLeft : kMoveRight);
        bot.wallTouched = true;
        bot.wallPlatform = &stage.platform(high ? 1 : 2);
        bot.controller.navigate(bot, stage.world());
        bool turned = bot.moveDirection == (high ? kMoveRight : kMoveLeft);
        if (high) {
            EXPECT_TRUE(turned) << i;
            EXPECT_EQ(bot.vy, 0) << i;
        } else {
            turns += turned;
            jumps += bot.vy < 0;
        }
    }
    EXPECT_GT(turns, 30);
    EXPECT_GT(jumps, 30);
}

TEST(BotJumpTimer, AHitWhileMovingJumpsAtOnceAndRestartsTheTimer) {
    BotStage stage(mapWith({}));
    Soldier& bot = stage.bot();
    for (bool moving : {true, false}) {
        stage.put(bot, 200, kStandY, &stage.floor());
        bot.setMove(moving ? kMoveLeft : kMoveNone);
        bot.controller.jumpTimer = 1000;
        bot.hitThisFrame = true;
        bot.controller.navigate(bot, stage.world());
        EXPECT_FALSE(bot.hitThisFrame);
        if (moving) {
            EXPECT_LT(bot.vy, 0);
            EXPECT_GE(bot.controller.jumpTimer, 300);
            EXPECT_LE(bot.controller.jumpTimer, 1500);
            EXPECT_NE(bot.controller.jumpTimer, 999);
        } else {
            EXPECT_EQ(bot.vy, 0) << "a still bot that is hit does not jump";
            EXPECT_EQ(bot.controller.jumpTimer, 999);
        }
    }
}

// Enemies closer than 15 are neither acquired nor kept.
TEST(BotTarget, AnEnemyCloserThanFifteenIsNeitherAcquiredNorKept) {
    BotStage stage(mapWith({}));
    Soldier& bot = stage.bot();
    Soldier& human = stage.match.soldier(0);
    for (float gap : {10.0f, 40.0f}) {
        stage.put(bot, 200, kStandY, &stage.floor());
        stage.put(human, 200 + gap, kStandY, &stage.floor());
        bot.controller.target = -1;
        bot.controller.findTarget(bot, stage.world());
        EXPECT_EQ(bot.controller.target, gap < 15 ? -1 : 0) << gap;
    }
    // Held at 40, then the enemy comes within 15: the fifth frame's check drops it.
    human.x = 210;
    for (int frame = 0; frame < 5; ++frame) {
        ASSERT_EQ(bot.controller.target, 0) << frame;
        stage.put(bot, 200, kStandY, &stage.floor());
        bot.controller.think(bot, stage.world());
    }
    EXPECT_EQ(bot.controller.target, -1);
}

// The scan looks at two enemies a frame and never at a team mate.
TEST(BotTarget, TheScanTakesTwoEnemiesAFrameAndSkipsTeamMates) {
    BotStage stage(mapWith({}), botSetup(6, kTeamGame));
    Soldier& bot = stage.bot();  // red, with 3 and 5; 0, 2 and 4 are blue
    stage.put(bot, 200, kStandY, &stage.floor());
    for (int i : {3, 5}) stage.put(stage.match.soldier(i), 180 + float(i), kStandY, &stage.floor());
    stage.put(stage.match.soldier(0), 280, kStandY, &stage.floor());
    stage.put(stage.match.soldier(2), 260, kStandY, &stage.floor());
    stage.put(stage.match.soldier(4), 150, kStandY, &stage.floor());
    bot.controller.target = -1;
    bot.controller.findTarget(bot, stage.world());
    EXPECT_EQ(bot.controller.target, -1) << "two enemies seen, one left to look at";
    EXPECT_EQ(bot.controller.scanCursor, 4);
    bot.controller.findTarget(bot, stage.world());
    EXPECT_EQ(bot.controller.target, 4) << "the nearest enemy, not the nearer team mates";
    EXPECT_EQ(bot.controller.scanCursor, 0);
}

struct TeamCase {
    int gameType;
    bool camps;
    bool lobs;
};

class BotTeamRules : public ::testing::TestWithParam<TeamCase> {};

// In a team game bots never camp at decision time and never fire the grenade launcher.
TEST_P(BotTeamRules, CampingAtDecisionsAndGrenadesAreForFreeForAllOnly) {
    BotStage stage(mapWith({}), botSetup(4, GetParam().gameType, 100));
    Soldier& bot = stage.bot();
    stage.put(bot, 200, kStandY, &stage.floor());
    bot.setMove(kMoveLeft);
    bot.controller.camping = 0;
    bot.controller.decisionElapsed = 1000;
    bot.controller.decisionInterval = 10;
    stage.arm(bot, {"M4"});
    bot.controller.think(bot, stage.world());
    EXPECT_EQ(bot.controller.camping, int(GetParam().camps));

    stage.arm(bot, {"GL"});
    bot.controller.target = -1;
    for (int frame = 0; frame < 40; ++frame) {
        stage.put(bot, 200, kStandY, &stage.floor());
        bot.controller.decisionElapsed = 0;
        bot.controller.target = -1;
        bot.controller.scanCursor = 0;
        bot.controller.think(bot, stage.world());
        stage.match.frame();
    }
    EXPECT_EQ(stage.grenades() > 0, GetParam().lobs);
}

INSTANTIATE_TEST_SUITE_P(Types, BotTeamRules,
                         ::testing::Values(TeamCase{kFreeForAll, true, true},
                                           TeamCase{kTeamGame, false, false}));

TEST(BotWeapons, ThePlatinumIsLeftForAnyOtherWeaponAndKeptWhenAlone) {
    BotStage stage(mapWith({}));
    Soldier& bot = stage.bot();
    stage.put(bot, 200, kStandY, &stage.floor());
    stage.arm(bot, {"Platinum", "M4"});
    bot.controller.think(bot, stage.world());
    EXPECT_EQ(bot.currentWeaponPtr()->kind(), WeaponKind::kM4);
    stage.arm(bot, {"Platinum"});
    bot.controller.think(bot, stage.world());
    EXPECT_EQ(bot.currentWeaponPtr()->kind(), WeaponKind::kPlatinum);
}

// Only the Platinum: an aimed target draws a shot in about one frame of ten.
TEST(BotWeapons, WithOnlyThePlatinumAnAimedTargetIsShotOneFrameInTen) {
    BotStage stage(mapWith({}));
    Soldier& bot = stage.bot();
    Soldier& human = stage.match.soldier(0);
    stage.arm(bot, {"Platinum"});
    int shots = 0;
    for (int frame = 0; frame < 1000; ++frame) {
        stage.put(bot, 150, kStandY, &stage.floor());
        stage.put(human, 250, kStandY, &stage.floor());
        bot.facing = kMoveRight;
        bot.aimAngle = 0;
        bot.controller.target = 0;
        bot.controller.recheckCount = 5;
        Weapon& pistol = *bot.currentWeaponPtr();
        pistol.ammo = 8;
        pistol.sinceShot = 1e6f;
        bot.controller.think(bot, stage.world());
        shots += pistol.ammo < 8;
    }
    EXPECT_GT(shots, 60);
    EXPECT_LT(shots, 170);
}

// Straight above the bot the wanted angle is near 90; the aim stops at 60 and the bot holds
// fire unless its accuracy covers the 30 degrees left.
TEST(BotAim, AimingStraightUpHoldsAtSixtyAndFiresOnlyWithinAccuracy) {
    BotStage stage(mapWith({}));
    Soldier& bot = stage.bot();
    Soldier& human = stage.match.soldier(0);
    stage.put(bot, 200, kStandY, &stage.floor());
    stage.put(human, 200.5f, kStandY - 100, nullptr);
    bot.facing = kMoveRight;
    bot.aimAngle = 0;
    bool onTarget = true;
    for (int i = 0; i < 100; ++i) onTarget = bot.controller.aimAt(bot, human, 5, 1);
    EXPECT_FLOAT_EQ(bot.aimAngle, 60);
    EXPECT_FALSE(onTarget);
    EXPECT_TRUE(bot.controller.aimAt(bot, human, 30, 1));
}

TEST(BotAim, TheScopedRifleAimsAtTheNeckWhileTheTargetHasItsHead) {
    BotStage stage(mapWith({}));
    Soldier& bot = stage.bot();
    Soldier& human = stage.match.soldier(0);
    stage.arm(bot, {"SR"});
    for (bool head : {true, false}) {
        stage.put(bot, 100, kStandY, &stage.floor());
        stage.put(human, 200, kStandY, &stage.floor());
        human.hasHead = head;
        human.lowerPose.point[0] = {200, kStandY - 50};
        bot.facing = kMoveRight;
        bot.aimAngle = 10;
        for (int i = 0; i < 100; ++i) bot.controller.aimAt(bot, human, 1, 1);
        EXPECT_NEAR(bot.aimAngle, head ? std::atan(0.5f) * 57.295776f : 0, 1e-3) << head;
    }
}

TEST(BotCamp, NoCampBesideAStillSoldierAndACampStopsTheBot) {
    BotStage stage(mapWith({}));
    Soldier& bot = stage.bot();
    Soldier& human = stage.match.soldier(0);
    for (float gap : {50.0f, 90.0f}) {
        stage.put(bot, 150, kStandY, &stage.floor());
        stage.put(human, 150 + gap, kStandY, &stage.floor());
        bot.setMove(kMoveRight);
        bot.controller.camping = 0;
        bot.controller.jetTimer = 50;
        bot.controller.camp(bot, stage.world(), true, 500);
        bool camped = gap > 75;
        EXPECT_EQ(bot.controller.camping, int(camped)) << gap;
        EXPECT_EQ(bot.moveDirection == kMoveNone, camped) << gap;
        EXPECT_EQ(bot.crouched, camped) << gap;
        if (camped) {
            EXPECT_EQ(bot.controller.jetTimer, 0);
            EXPECT_GE(bot.controller.decisionInterval, 100);
            EXPECT_LE(bot.controller.decisionInterval, 500);
        }
    }
}

}  // namespace
