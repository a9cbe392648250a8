/*
 * Plays matches through HeadlessMatch, which advances the game one frame at a time and records
 * what is drawn. The tests set up a map, spawn the soldiers, then act through key presses,
 * commands or direct calls on the world, and read back soldiers, timers, drawn calls or the match
 * report. They cover spawning, the end of a match, firing, traces and repeatability. Many expected
 * numbers are frame counts and hold because a frame lasts one tick here, so tick 300 is frame 300.
 */
#include <gtest/gtest.h>

#include <limits>

#include <cstdio>
#include <set>

#include "game/anim/PoseTransform.h"
#include "game/platform/InputSystem.h"
#include "game/shell/Console.h"
#include "game/world/Collision.h"
#include "tests/game/world/HeadlessMatch.h"

namespace {

constexpr int kKeyN = letterKey('N');
constexpr int kKeyY = letterKey('Y');

// A floor with spawn points of the given kinds spread along it.
GameMap spawnMap(std::initializer_list<int> kinds) {
    // The points lie at x 50, 150, 250 and so on, all at y 80, so a soldier's x after a respawn
    // tells which point was used. The floor is 800 wide and has room for eight of them.
    GameMap map;
    map.addPlatform(0, 100, 800, 120);
    float x = 50;
    for (int kind : kinds) {
        map.spawnPoints().push_back({x, 80, kind});
        x += 100;
    }
    // Adding a platform empties the platform index; this fills it again and sets the bounds.
    map.recomputeBounds();
    return map;
}

TEST(GameWorld, TeamsAlternateBlueAndRedFromTheHuman) {
    // Teams follow the soldier's index: even ones are blue, odd ones red. Without the team game
    // type no soldier gets a team.
    HeadlessMatch match(floorMap(), {.players = 4, .gameType = kTeamGame});
    const int expected[] = {kTeamBlue, kTeamRed, kTeamBlue, kTeamRed};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(match.soldier(i).team, expected[i]) << i;
    HeadlessMatch ffa(floorMap(), {.players = 2});
    EXPECT_EQ(ffa.soldier(1).team, kTeamNone);
}

TEST(GameWorld, NobodySpawnsBefore300TicksAndAMapWithoutSpawnPointsNeverSpawns) {
    HeadlessMatch match(floorMap(), {.players = 3});
    match.frame();
    EXPECT_FALSE(match.recorder().callsOf(RecordingRenderer::Op::Line).empty()) << "the map is drawn";
    // With the frame above this makes 299 frames, the last moment at which everybody still waits.
    // The next one is number 300 and spawns all three together.
    match.frames(298);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(match.soldier(i).alive);
    match.frame();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(match.soldier(i).alive);

    GameMap bare;
    bare.addPlatform(0, 100, 400, 120);
    bare.recomputeBounds();
    HeadlessMatch empty(bare, {.players = 1});
    empty.frames(400);
    EXPECT_FALSE(empty.soldier(0).alive);
    // The waiting time keeps counting while no spawn point exists, so it has reached at least 400
    // after 400 frames.
    EXPECT_GE(empty.soldier(0).deathTime, 400);
}

TEST(GameWorld, TeamSoldiersUseTheirOwnSpawnPointsOrAnyWhenTheirTeamHasNone) {
    struct Case {
        std::initializer_list<int> kinds;
        std::set<float> blueSpots;  // x of the spawn points soldier 0 (blue) may use
    };
    // A point's position in the list gives its x: in the second case the blue points are entries 1
    // and 3, hence 150 and 350, and the neutral point at 250 stays unused. In the third case blue
    // has no point of its own and may then take even the red one at 50.
    const Case cases[] = {
        {{kSpawnAnyTeam, kSpawnAnyTeam, kSpawnAnyTeam}, {50, 150, 250}},
        {{kSpawnRedTeam, kSpawnBlueTeam, kSpawnAnyTeam, kSpawnBlueTeam}, {150, 350}},
        {{kSpawnRedTeam, kSpawnAnyTeam}, {50, 150}},
    };
    for (const Case& c : cases) {
        HeadlessMatch match(spawnMap(c.kinds), {.players = 2, .gameType = kTeamGame});
        match.spawnAll();
        std::set<float> used;
        // The sets must be equal, so the 60 respawns have to hit each permitted point at least
        // once and no other. Fewer rounds would raise the chance of missing one.
        for (int i = 0; i < 60; ++i) {
            match.world().respawn(match.soldier(0));
            used.insert(match.soldier(0).x);
        }
        EXPECT_EQ(used, c.blueSpots);
    }
}

TEST(GameWorld, NonFiniteSpawnPointsStayInTheMapButAreNeverUsed) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    GameMap map = spawnMap({});
    // One bad coordinate is enough to rule a point out: the third entry has a finite x but an
    // infinite y.
    map.spawnPoints() = {{nan, 80, kSpawnBlueTeam},
                         {150, 80, kSpawnAnyTeam},
                         {250, inf, kSpawnBlueTeam},
                         {-inf, 80, kSpawnAnyTeam}};
    HeadlessMatch match(map, {.players = 2, .gameType = kTeamGame});
    match.spawnAll();
    ASSERT_TRUE(match.soldier(0).alive);
    // Blue's own points are not usable, so the blue soldier takes the one usable neutral point.
    for (int i = 0; i < 40; ++i) {
        match.world().respawn(match.soldier(0));
        EXPECT_EQ(match.soldier(0).x, 150);
        EXPECT_EQ(match.soldier(0).y, 80);
    }
    EXPECT_EQ(match.world().map().spawnPointCount(), 4) << "kept, so a save writes them back";

    map = spawnMap({});
    map.spawnPoints() = {{nan, 80, kSpawnAnyTeam}, {0, -inf, kSpawnAnyTeam}};
    HeadlessMatch none(map, {.players = 1});
    none.frames(400);
    EXPECT_FALSE(none.soldier(0).alive) << "waits as on a map without spawn points";
    EXPECT_GE(none.soldier(0).deathTime, 400);
}

TEST(GameWorld, FragLimitOneFadesFor260TicksThenShowsTheEndScreenUntilEscape) {
    HeadlessMatch match(floorMap(), {.players = 2});
    GameWorld& world = match.world();
    world.setFragLimit(1);
    match.spawnAll();
    // The limit is 1, so this single kill decides the match. The end itself is set up by the next
    // frame, which leaves a gap in which more kills can be credited.
    match.soldier(0).creditKill(world, match.soldier(1));
    // A second kill before the end setup still counts, but cannot start a second end.
    match.soldier(1).creditKill(world, match.soldier(0));
    EXPECT_EQ(match.soldier(1).score, 1);
    match.frame();
    EXPECT_EQ(world.endTimer(), 260);
    EXPECT_FALSE(world.gameOverRequested());
    // The black fade quad is drawn only once it shows: from the sixth fade frame (alpha 1) on.
    auto fadeAlpha = [&]() -> int {
        // Looks for a fill covering the whole 800 x 600 screen and returns its alpha, or -1 when
        // this frame drew none.
        for (const auto& c : match.recorder().calls)
            if (c.op == RecordingRenderer::Op::Fill && c.v[0] == 0 && c.v[1] == 0 && c.v[2] == 800 &&
                c.v[3] == 600)
                return colourAlpha(c.colour);
        return -1;
    };
    EXPECT_EQ(fadeAlpha(), -1) << "no quad while the match runs";
    std::vector<int> alphas;
    int fadeFrames = 0;
    // The cap of 1000 keeps a match that never ends from hanging the test.
    while (!world.gameOver() && fadeFrames < 1000) {
        match.frame();
        alphas.push_back(fadeAlpha());
        ++fadeFrames;
    }
    EXPECT_EQ(fadeFrames, 261) << "the timer runs from 260 to below 0 at speed 1";
    // Entry i is taken after i + 1 fade frames, when the timer stands at 260 - (i + 1). Entry 4
    // therefore belongs to timer 255, and entry 5 to timer 254 with alpha 255 - 254 = 1.
    EXPECT_EQ(alphas[4], -1) << "timer 255, alpha 0";
    EXPECT_EQ(alphas[5], 1);
    EXPECT_EQ(alphas.back(), 255);
    // From here on the frames go to the end screen, which stays up by itself until a key closes
    // it.
    match.frames(5);
    EXPECT_TRUE(world.report().endScreenReached);
    EXPECT_FALSE(world.finished());
    match.keys().press(KeyCode::Escape);
    match.frame();
    EXPECT_TRUE(world.finished());
}

TEST(GameWorld, EscapeAsksNClosesTheQuestionAndYFinishes) {
    HeadlessMatch match(floorMap(), {.players = 1});
    GameWorld& world = match.world();
    match.keys().press(KeyCode::Escape);
    match.frame();
    EXPECT_TRUE(world.endQuestionOpen());
    // While the question is open the world refuses commands, so Y and N reach its own key handler
    // even if they are bound to an action.
    EXPECT_FALSE(world.acceptsCommands());
    const auto texts = match.textsDrawn();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Are you sure you want to end this game? (Y/N)"),
              texts.end());
    match.keys().release(KeyCode::Escape);
    match.keys().press(kKeyN);
    match.frame();
    EXPECT_FALSE(world.endQuestionOpen());
    match.keys().release(kKeyN);
    match.keys().press(kKeyY);
    match.frame();
    EXPECT_FALSE(world.finished()) << "Y without the question does nothing";
    match.keys().release(kKeyY);
    match.keys().press(KeyCode::Escape);
    // Both keys go down within one frame. Escape has to arrive first, because Y is ignored until
    // the question is open.
    match.keys().press(kKeyY);
    match.frame();
    EXPECT_TRUE(world.finished());
    EXPECT_FALSE(world.gameOver()) << "straight to finished, without the end screen";
}

TEST(GameWorld, AnUnsupportedGameTypeFinishesOnItsFirstFrame) {
    HeadlessMatch match(floorMap(), {.players = 2, .gameType = kCaptureTheFlag});
    match.frame();
    EXPECT_TRUE(match.world().finished());
    EXPECT_EQ(match.app().console()->lines.back(), "Game type not supported.");
}

TEST(GameWorld, ANegativePlayerCountMakesAnEmptyMatchThatStillRuns) {
    HeadlessMatch match(floorMap(), {.players = -3});
    // 310 frames run past tick 300, so the spawning step is also taken with no soldiers at all.
    match.frames(310);
    EXPECT_EQ(match.world().soldierCount(), 0);
    // Commands are meant for the human's soldier, which does not exist here; the call must cope
    // with that.
    match.world().command(KeyCommand::Crouch);
    EXPECT_TRUE(match.world().report().soldiers.empty());
}

// Counts what the world asks of the human's weapon.
class CountingWeapon final : public Weapon {
public:
    void firePressed(Soldier&, GameWorld&) override { ++pressed; }
    void fireHeld(Soldier&, GameWorld&) override { ++held; }
    int pressed = 0;
    int held = 0;
};

TEST(GameWorld, FireReachesTheWeaponOnlyWhileTheHumanLives) {
    HeadlessMatch match(floorMap(), {.players = 1});
    match.spawnAll();
    auto owned = std::make_unique<CountingWeapon>();
    // The soldier takes over ownership below. The reference stays good because moving the pointer
    // does not move the weapon itself.
    CountingWeapon& weapon = *owned;
    match.soldier(0).weapons.push_back(std::move(owned));
    match.world().command(KeyCommand::FirePrimary);
    EXPECT_EQ(weapon.pressed, 1);
    match.keys().press(match.app().input()->keyOfAction(Action::FirePrimary));
    // The key goes down in the first of these frames and sends one press, the second in total. The
    // hold is reported in all three frames, including that first one.
    match.frames(3);
    EXPECT_EQ(weapon.held, 3);
    EXPECT_EQ(weapon.pressed, 2) << "the bound key's press is command 5";

    match.soldier(0).die(match.world(), -1, kDeathShot);
    match.world().command(KeyCommand::FirePrimary);
    // The fire key is still down, so only the soldier's death keeps both counters where they were.
    match.frames(3);
    EXPECT_EQ(weapon.pressed, 2);
    EXPECT_EQ(weapon.held, 3);
}

// Soldier 1 stands facing left at (100, 88) on the floor, whose top is at y 100 and bottom at
// 120; its near thigh runs from the hip (100, 86) to the knee (95, 93).
TEST(GameWorld, TracesMeetTheNearerOfPlatformAndSoldierAndSkipTheDead) {
    HeadlessMatch match(floorMap(), {.players = 2});
    match.spawnAll();
    match.frames(30);
    Soldier& s = match.soldier(1);
    s.x = 100;
    s.y = 88;
    // The pose holds world coordinates, so changing x and y alone would leave the legs at their
    // old place. A fresh pose is moved to the new spot, and no frame runs afterwards that could
    // animate it again.
    s.lowerPose = LowerPose{};
    translate(s.lowerPose, s.x, s.y);
    GameWorld& world = match.world();

    // Going down 60 units from y 50, the trace meets the hip at y 86 after 36 of them, before the
    // floor's top at 100.
    TraceResult down = world.traceSegment({100, 50, 100, 110}, kTracePlatforms | kTraceSoldiers);
    EXPECT_EQ(down.soldier, 1);
    EXPECT_EQ(down.platform, nullptr);
    EXPECT_FLOAT_EQ(down.endY, 86);
    EXPECT_FLOAT_EQ(down.t, 36.0f / 60);

    TraceResult platformsOnly = world.traceSegment({100, 50, 100, 110}, kTracePlatforms);
    EXPECT_EQ(platformsOnly.soldier, -1);
    EXPECT_FLOAT_EQ(platformsOnly.endY, 100);

    // Going up 80 units from y 130, the bottom face at 120 comes after 10 of them, the hip at 86
    // only after 44.
    TraceResult up = world.traceSegment({100, 130, 100, 50}, kTracePlatforms | kTraceSoldiers);
    EXPECT_EQ(up.soldier, -1) << "the floor's bottom face lies nearer";
    EXPECT_NE(up.platform, nullptr);

    s.alive = false;
    EXPECT_EQ(world.traceSegment({100, 50, 100, 110}, kTracePlatforms | kTraceSoldiers).soldier, -1);
}

// A whole match: two soldiers spawn at random between a floor and the void, so who falls and
// when depends on the seed alone.
std::string runMatch(std::uint32_t seed) {
    GameMap map = floorMap();
    // The floor ends at x 400, so a soldier spawned at 600 has nothing below and falls.
    map.spawnPoints().push_back({600, 0, kSpawnAnyTeam});
    HeadlessMatch match(map, {.players = 4, .seed = seed});
    match.world().setFragLimit(100);
    match.keys().press(match.app().input()->keyOfAction(Action::MoveRight));
    match.frames(3000);
    MatchReport r = match.world().report();
    char line[256];
    std::string text;
    // %a writes the average step in hexadecimal without rounding, so even a difference in the last
    // bit makes two reports unequal.
    std::snprintf(line, sizeof line, "%lld %a %s %d %d %d %d\n", (long long)r.frames,
                  double(r.averageFrameStep), r.map.c_str(), r.gameType, r.redScore, r.blueScore,
                  int(r.endScreenReached));
    text += line;
    for (const SoldierReport& s : r.soldiers) {
        std::snprintf(line, sizeof line, "%d %s %d %d %d %d\n", s.playerIndex, s.name.c_str(), s.team,
                      s.score, s.deaths, int(s.alive));
        text += line;
    }
    return text;
}

TEST(GameWorld, TheSameSeedAndStepGiveTheSameMatch) {
    std::string first = runMatch(7);
    EXPECT_EQ(first, runMatch(7));
    EXPECT_NE(first.find("3000 "), std::string::npos);
    // Holds only as long as seeds 7 and 8 lead to different reports.
    EXPECT_NE(first, runMatch(8)) << "the seed decides who falls";
}

}  // namespace
