// The bot controller, each rule on a small map made for it. The controller's operations are
// called directly on a bot placed by the test, so every case sees exactly one decision.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "game/weapons/C4Charge.h"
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

// One frame of a bot's thinking in a small situation: the bot stands on the floor at x 200
// facing and (unless still) moving right, with the weapons named; the enemy (the human) stands
// at (200 + dx, 88 + dy) and is the bot's target unless it is left dead. No decision falls due
// and no timer makes the bot jump, so only the rule under test decides.
struct Situation {
    const char* name;
    // Platforms beside the floor.
    std::vector<Platform> others;
    std::vector<const char*> weapons;
    float dx, dy;
    bool moving;
    // Anything more the situation needs, before the frame.
    std::function<void(BotStage&)> prepare;
    // The decision the bot must have taken.
    std::function<void(BotStage&)> expect;
};

std::ostream& operator<<(std::ostream& out, const Situation& s) {
    return out << s.name;
}

class BotDecision : public ::testing::TestWithParam<Situation> {};

TEST_P(BotDecision, TakesTheRulesDecision) {
    const Situation& k = GetParam();
    BotStage stage(mapWith(k.others), botSetup(2, kFreeForAll, 100));
    Soldier& bot = stage.bot();
    Soldier& enemy = stage.match.soldier(0);
    stage.put(bot, 200, kStandY, &stage.floor());
    stage.put(enemy, 200 + k.dx, kStandY + k.dy, nullptr);
    bot.facing = kMoveRight;
    bot.setMove(k.moving ? kMoveRight : kMoveNone);
    bot.aimAngle = 0;
    bot.weapons.clear();
    for (const char* section : k.weapons) bot.weapons.push_back(stage.world().createWeapon(section));
    bot.currentWeapon = 0;
    for (auto& weapon : bot.weapons) weapon->sinceShot = 1e6f;
    BotController& mind = bot.controller;
    mind.camping = 0;
    mind.decisionElapsed = 0;
    mind.decisionInterval = 1e9f;
    mind.target = 0;
    mind.recheckCount = 5;
    if (k.prepare) k.prepare(stage);
    mind.think(bot, stage.world());
    k.expect(stage);
}

Soldier& botOf(BotStage& s) {
    return s.bot();
}

int kindHeld(BotStage& s) {
    return s.bot().currentWeaponPtr()->kind();
}

// Leaves the bot without a target and without anybody to find.
void alone(BotStage& s) {
    s.match.soldier(0).alive = false;
    s.bot().controller.target = -1;
}

// A charge of the bot's lying dx to its right, placed before the frame.
void chargeAt(BotStage& s, float dx) {
    s.world().addWorldObject(std::make_unique<C4Charge>(1, Vec2{200 + dx, kStandY}, Vec2{}), 0);
}

// The charge placed before the frame: the first in the object list (one the bot throws
// comes after it).
const C4Charge* placedCharge(BotStage& s) {
    for (const auto& object : s.world().worldObjects())
        if (const auto* charge = dynamic_cast<const C4Charge*>(object.get())) return charge;
    return nullptr;
}

INSTANTIATE_TEST_SUITE_P(
    Rules, BotDecision,
    ::testing::Values(
        // The stop band: a target between 50 and the blast radius (150) away stops the bot.
        Situation{"stops_for_a_target_100_away",
                  {},
                  {"M4"},
                  100,
                  0,
                  true,
                  {},
                  [](BotStage& s) { EXPECT_EQ(botOf(s).moveDirection, kMoveNone); }},
        Situation{"walks_on_past_a_target_30_away",
                  {},
                  {"M4"},
                  30,
                  0,
                  true,
                  {},
                  [](BotStage& s) { EXPECT_EQ(botOf(s).moveDirection, kMoveRight); }},
        Situation{"walks_on_toward_a_target_200_away",
                  {},
                  {"M4"},
                  200,
                  0,
                  true,
                  {},
                  [](BotStage& s) { EXPECT_EQ(botOf(s).moveDirection, kMoveRight); }},
        // Turning: toward a target more than 100 away, or any target while standing still.
        Situation{"turns_to_a_target_160_behind",
                  {},
                  {"M4"},
                  -160,
                  0,
                  true,
                  {},
                  [](BotStage& s) {
                      EXPECT_EQ(botOf(s).facing, kMoveLeft);
                      EXPECT_EQ(botOf(s).moveDirection, kMoveLeft);
                  }},
        Situation{"keeps_its_back_to_a_target_30_behind_while_moving",
                  {},
                  {"M4"},
                  -30,
                  0,
                  true,
                  {},
                  [](BotStage& s) { EXPECT_EQ(botOf(s).facing, kMoveRight); }},
        Situation{"turns_standing_still_to_a_target_30_behind",
                  {},
                  {"M4"},
                  -30,
                  0,
                  false,
                  {},
                  [](BotStage& s) {
                      EXPECT_EQ(botOf(s).facing, kMoveLeft);
                      EXPECT_EQ(botOf(s).moveDirection, kMoveNone);
                  }},
        // C4 is kept for targets nearer than 500, else the next weapon is taken.
        Situation{"keeps_c4_for_a_target_300_away",
                  {},
                  {"C4", "M4"},
                  300,
                  0,
                  true,
                  {},
                  [](BotStage& s) {
                      EXPECT_EQ(kindHeld(s), WeaponKind::kC4);
                      EXPECT_EQ(botOf(s).currentWeaponPtr()->ammo, 4) << "and throws a charge";
                  }},
        Situation{"leaves_c4_for_a_target_600_away",
                  {},
                  {"C4", "M4"},
                  600,
                  0,
                  true,
                  {},
                  [](BotStage& s) { EXPECT_EQ(kindHeld(s), WeaponKind::kM4); }},
        // A charge between 150 and 250 from the bot and within 150 of the target goes off.
        Situation{"detonates_a_charge_200_away_beside_the_target",
                  {},
                  {"C4"},
                  300,
                  0,
                  true,
                  [](BotStage& s) { chargeAt(s, 200); },
                  [](BotStage& s) {
                      ASSERT_NE(placedCharge(s), nullptr);
                      EXPECT_TRUE(placedCharge(s)->dead);
                  }},
        Situation{"keeps_a_charge_120_away_inside_its_own_blast",
                  {},
                  {"C4"},
                  200,
                  0,
                  true,
                  [](BotStage& s) { chargeAt(s, 120); },
                  [](BotStage& s) {
                      ASSERT_NE(placedCharge(s), nullptr);
                      EXPECT_FALSE(placedCharge(s)->dead);
                  }},
        // The grenade launcher is dropped for a higher or a farther target while moving.
        Situation{"drops_the_launcher_for_a_higher_target",
                  {},
                  {"GL", "M4"},
                  30,
                  -60,
                  true,
                  {},
                  [](BotStage& s) { EXPECT_EQ(kindHeld(s), WeaponKind::kM4); }},
        Situation{"drops_the_launcher_for_a_target_700_away",
                  {},
                  {"GL", "M4"},
                  700,
                  0,
                  true,
                  {},
                  [](BotStage& s) { EXPECT_EQ(kindHeld(s), WeaponKind::kM4); }},
        Situation{"keeps_the_launcher_standing_still_under_a_higher_target",
                  {},
                  {"GL", "M4"},
                  30,
                  -60,
                  false,
                  {},
                  [](BotStage& s) {
                      EXPECT_EQ(kindHeld(s), WeaponKind::kGrenadeLauncher);
                      EXPECT_EQ(s.grenades(), 1) << "and lobs a grenade";
                  }},
        Situation{"keeps_the_launcher_for_a_level_target_30_away",
                  {},
                  {"GL", "M4"},
                  30,
                  0,
                  true,
                  {},
                  [](BotStage& s) { EXPECT_EQ(kindHeld(s), WeaponKind::kGrenadeLauncher); }},
        // The flame thrower fires at aimed targets nearer than 200 only.
        Situation{"burns_a_target_150_away",
                  {},
                  {"Flamer"},
                  150,
                  0,
                  true,
                  {},
                  [](BotStage& s) { EXPECT_LT(botOf(s).currentWeaponPtr()->ammo, 300); }},
        Situation{"holds_the_flame_for_a_target_250_away",
                  {},
                  {"Flamer"},
                  250,
                  0,
                  true,
                  {},
                  [](BotStage& s) { EXPECT_EQ(botOf(s).currentWeaponPtr()->ammo, 300); }},
        // The scoped rifle camps (chance 100 here) within 10 of the edge it faces, for a
        // target farther than 400.
        Situation{"camps_with_the_scope_at_the_edge_for_a_target_450_away",
                  {},
                  {"SR"},
                  545,
                  0,
                  true,
                  [](BotStage& s) { botOf(s).x = 295; },
                  [](BotStage& s) {
                      EXPECT_EQ(botOf(s).controller.camping, 1);
                      EXPECT_EQ(botOf(s).moveDirection, kMoveNone);
                      EXPECT_GE(botOf(s).controller.decisionInterval, 100);
                      EXPECT_LE(botOf(s).controller.decisionInterval, 1200);
                  }},
        Situation{"no_scope_camp_for_a_target_300_away",
                  {},
                  {"SR"},
                  395,
                  0,
                  true,
                  [](BotStage& s) { botOf(s).x = 295; },
                  [](BotStage& s) { EXPECT_EQ(botOf(s).controller.camping, 0); }},
        Situation{"no_scope_camp_away_from_the_edge",
                  {},
                  {"SR"},
                  600,
                  0,
                  true,
                  {},
                  [](BotStage& s) { EXPECT_EQ(botOf(s).controller.camping, 0); }},
        // Empty weapons: the Platinum reloads, the M4 and the flame thrower are left, others kept.
        Situation{"reloads_an_empty_platinum",
                  {},
                  {"Platinum"},
                  0,
                  0,
                  true,
                  [](BotStage& s) {
                      alone(s);
                      botOf(s).currentWeaponPtr()->ammo = 0;
                      botOf(s).currentWeaponPtr()->sinceShot = 0;
                  },
                  [](BotStage& s) { EXPECT_EQ(botOf(s).currentWeaponPtr()->ammo, 8); }},
        Situation{"leaves_an_empty_m4",
                  {},
                  {"M4", "SR"},
                  0,
                  0,
                  true,
                  [](BotStage& s) {
                      alone(s);
                      botOf(s).currentWeaponPtr()->ammo = 0;
                  },
                  [](BotStage& s) { EXPECT_EQ(kindHeld(s), WeaponKind::kScopedRifle); }},
        Situation{"leaves_an_empty_flame_thrower",
                  {},
                  {"Flamer", "SR"},
                  0,
                  0,
                  true,
                  [](BotStage& s) {
                      alone(s);
                      botOf(s).currentWeaponPtr()->ammo = 0;
                  },
                  [](BotStage& s) { EXPECT_EQ(kindHeld(s), WeaponKind::kScopedRifle); }},
        Situation{"keeps_an_empty_scoped_rifle",
                  {},
                  {"SR", "M4"},
                  0,
                  0,
                  true,
                  [](BotStage& s) {
                      alone(s);
                      botOf(s).currentWeaponPtr()->ammo = 0;
                  },
                  [](BotStage& s) { EXPECT_EQ(kindHeld(s), WeaponKind::kScopedRifle); }},
        // Jetting: the timer runs down while the input is held; no fuel or a place above the
        // map's top ends it.
        Situation{"jets_on_while_the_timer_runs",
                  {},
                  {"M4"},
                  0,
                  0,
                  true,
                  [](BotStage& s) {
                      alone(s);
                      botOf(s).jetFuel = 10;
                      botOf(s).controller.jetTimer = 50;
                  },
                  [](BotStage& s) {
                      EXPECT_FLOAT_EQ(botOf(s).controller.jetTimer, 49);
                      EXPECT_TRUE(botOf(s).jetInput);
                  }},
        Situation{"stops_jetting_without_fuel",
                  {},
                  {"M4"},
                  0,
                  0,
                  true,
                  [](BotStage& s) {
                      alone(s);
                      botOf(s).controller.jetTimer = 50;
                  },
                  [](BotStage& s) { EXPECT_EQ(botOf(s).controller.jetTimer, 0); }},
        Situation{"stops_jetting_above_the_map",
                  {},
                  {"M4"},
                  0,
                  0,
                  true,
                  [](BotStage& s) {
                      alone(s);
                      botOf(s).jetFuel = 10;
                      botOf(s).controller.jetTimer = 50;
                      botOf(s).y = s.world().bounds().top - 1;
                      botOf(s).standingOn = nullptr;
                  },
                  [](BotStage& s) { EXPECT_EQ(botOf(s).controller.jetTimer, 0); }},
        // At an edge with a platform to jump to and one to drop to, a cleared jump flag walks
        // the bot off.
        Situation{"walks_off_an_edge_to_jump_or_drop_with_the_flag_clear",
                  {{250, 200, 400, 220}, {450, 200, 600, 220}},
                  {"M4"},
                  0,
                  0,
                  true,
                  [](BotStage& s) {
                      alone(s);
                      botOf(s).x = 301;
                      botOf(s).jumpFlag = false;
                      botOf(s).jetFuel = 10;
                  },
                  [](BotStage& s) {
                      EXPECT_EQ(botOf(s).moveDirection, kMoveRight);
                      EXPECT_EQ(botOf(s).vy, 0);
                      EXPECT_EQ(botOf(s).controller.jetTimer, 0);
                  }}),
    [](const ::testing::TestParamInfo<Situation>& info) { return std::string(info.param.name); });

// With jet fuel each edge choice splits about half and half between jetting for 100 to 500
// ticks and what the bot does without fuel; where it could jump or drop, a set jump flag is
// first cleared half the time, and the bot then walks off.
TEST(BotEdge, WithFuelTheChoicesSplitBetweenJettingAndTheirOtherWay) {
    struct Case {
        const char* name;
        std::vector<Platform> others;
        bool jets, jumps, walksOff;
    };
    const Case cases[] = {
        {"only_a_jump", {{450, 200, 600, 220}}, true, true, false},
        {"only_a_drop", {{250, 200, 400, 220}}, true, false, true},
        {"a_jump_and_a_drop", {{250, 200, 400, 220}, {450, 200, 600, 220}}, true, true, true},
    };
    for (const Case& k : cases) {
        BotStage stage(mapWith(k.others));
        Soldier& bot = stage.bot();
        int jets = 0, jumps = 0, walks = 0;
        for (int i = 0; i < 200; ++i) {
            stage.put(bot, 301, kStandY, &stage.floor());
            bot.setMove(kMoveRight);
            bot.jetFuel = 10;
            bot.jumpFlag = true;
            bot.controller.navigate(bot, stage.world());
            ASSERT_EQ(bot.moveDirection, kMoveRight) << k.name;
            const float jet = bot.controller.jetTimer;
            if (jet > 0) {
                ++jets;
                EXPECT_GE(jet, 100 - 1) << k.name;
                EXPECT_LE(jet, 500) << k.name;
                EXPECT_EQ(bot.vy, 0) << k.name;
            } else if (bot.vy < 0) {
                ++jumps;
            } else {
                ++walks;
                if (k.jumps) EXPECT_FALSE(bot.jumpFlag) << k.name << ": only a cleared flag walks off";
            }
        }
        EXPECT_EQ(jets > 0, k.jets) << k.name;
        EXPECT_EQ(jumps > 0, k.jumps) << k.name;
        EXPECT_EQ(walks > 0, k.walksOff) << k.name;
        const int split = k.jumps && k.walksOff ? walks : jets;
        EXPECT_GT(split, 60) << k.name;
        EXPECT_LT(split, 140) << k.name;
    }
}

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
