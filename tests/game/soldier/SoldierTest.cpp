/*
 * Checks a soldier's movement, jetpack, aim, weapons, spawning and name label by running whole
 * matches without a display. Tests press the keys bound to actions or set a soldier's fields
 * directly, advance the match by frames, and then read the soldier back. frame and frames advance
 * by ordinary ticks, while frameOfTicks makes one frame of a chosen length. Map y grows downwards,
 * so a negative vy means rising, and a soldier at rest has its y 12 above the floor's top.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "game/platform/InputSystem.h"
#include "game/shell/Console.h"
#include "tests/game/world/HeadlessMatch.h"

namespace {

// A weapon of a chosen kind, for the soldier's weapon list.
class FakeWeapon final : public Weapon {
public:
    FakeWeapon(std::string section, int kind, bool scoped = false) : kind_(kind), scoped_(scoped) {
        sectionName = std::move(section);
        // A refill brings the ammo up to this number, which is the 10 expected in the weapon test.
        capacity = 10;
    }
    int kind() const override { return kind_; }
    bool isScoped() const override { return scoped_; }

private:
    int kind_;
    bool scoped_;
};

// Two floors: an upper one from x 0 to 200 at y 100, a lower one from 0 to 600 at y 300; the
// only spawn point stands on the upper floor near its right edge.
GameMap ledgeMap() {
    GameMap map;
    map.addPlatform(0, 100, 200, 120);
    map.addPlatform(0, 300, 600, 320);
    // Only 10 units from the edge at 200, so a short run to the right leaves the floor.
    map.spawnPoints().push_back({190, 80, kSpawnAnyTeam});
    map.recomputeBounds();
    return map;
}

// A floor and a spawn point far beside it, over nothing.
GameMap voidMap() {
    GameMap map;
    map.addPlatform(0, 100, 400, 120);
    // The floor ends at x 400, so a soldier placed at 600 has nothing below it to land on.
    map.spawnPoints().push_back({600, 0, kSpawnAnyTeam});
    map.recomputeBounds();
    return map;
}

class SoldierTest : public testing::Test {
protected:
    // The key is looked up from the action's binding, so the test goes through the same input path
    // as a player. It stays down over the following frames until release.
    void hold(int action) { match.keys().press(match.app().input()->keyOfAction(action)); }
    void release(int action) { match.keys().release(match.app().input()->keyOfAction(action)); }
    Soldier& human() { return match.soldier(0); }

    HeadlessMatch match{floorMap()};
};

TEST_F(SoldierTest, SpawnsAfterExactly300TicksAndSettlesOnTheFloor) {
    // 299 frames and then one more pin the spawn to an exact tick: one too early or too late
    // fails.
    match.frames(299);
    EXPECT_FALSE(human().alive);
    match.frame();
    ASSERT_TRUE(human().alive);
    // The soldier may already have fallen a little within the spawning frame, so a larger y is
    // accepted too.
    EXPECT_TRUE(human().y == 80 || human().y > 80) << "placed at a spawn point";
    match.frames(30);
    EXPECT_FLOAT_EQ(human().y, 100 - 12);
    EXPECT_EQ(human().vy, 0);
    EXPECT_NE(human().standingOn, nullptr);
    EXPECT_EQ(human().lowerAnimation.animation, kLowerStanding);
}

TEST_F(SoldierTest, HeldJumpRelaunchesOnEveryLandingButNotWhileCrouched) {
    match.spawnAll();
    match.frames(30);
    hold(Action::Jump);
    int launches = 0;
    for (int i = 0; i < 400; ++i) {
        match.frame();
        // After the first tick the speed is -4.5 + 0.105 = -4.395, and after the second -4.29, so
        // each launch is counted once. A flight lasts about 2 * 4.5 / 0.105, or 86 ticks, which
        // leaves room for more than three in 400 frames.
        if (human().vy < -4.35f) ++launches;  // -4.5 plus one tick of gravity
    }
    EXPECT_GE(launches, 3);
    release(Action::Jump);
    // Long enough for the last jump to land, so that the crouch starts on the floor.
    match.frames(200);

    human().toggleCrouch();
    ASSERT_TRUE(human().crouched);
    EXPECT_EQ(human().lowerAnimation.animation, kLowerCrouched);
    hold(Action::Jump);
    match.frames(20);
    EXPECT_FLOAT_EQ(human().y, 88);
    EXPECT_TRUE(human().crouched);
}

TEST_F(SoldierTest, AimStopsAtSixtyAndTurnsAtHalfSpeedThroughAScope) {
    match.spawnAll();
    hold(Action::AimUp);
    match.frames(100);
    EXPECT_FLOAT_EQ(human().aimAngle, 60);
    release(Action::AimUp);

    human().weapons.push_back(std::make_unique<FakeWeapon>("SR", kWeaponScopedRifle, true));
    hold(Action::AimDown);
    // 40 frames at half a degree each bring the aim from 60 down to 40.
    match.frames(40);
    EXPECT_FLOAT_EQ(human().aimAngle, 40);
}

TEST_F(SoldierTest, JetpackClimbsNearTwoUnitsATickUntilTheFuelRunsOut) {
    match.spawnAll();
    match.frames(30);
    hold(Action::Jet);
    match.frames(20);
    EXPECT_FLOAT_EQ(human().y, 88) << "no fuel, no flight";

    // The jet key is still held from above, so the flight begins as soon as there is fuel. 100
    // ticks then burn 0.12 each and leave 88.
    human().give(match.world(), "jetpack");
    match.frames(100);
    EXPECT_LT(human().vy, -1.8f);
    EXPECT_GT(human().vy, -2.2f);
    EXPECT_NEAR(human().jetFuel, 100 - 100 * 0.12f, 0.01f);
    EXPECT_EQ(human().standingOn, nullptr);
    EXPECT_EQ(human().lowerAnimation.animation, kLowerJetting);

    // At 0.12 a tick this lasts 5 ticks of the 10, and the rest must leave the fuel at exactly 0,
    // not below it.
    human().jetFuel = 0.5f;
    match.frames(10);
    EXPECT_EQ(human().jetFuel, 0);
    float vy = human().vy;
    match.frame();
    EXPECT_GT(human().vy, vy) << "falls once the fuel is gone";
}

TEST_F(SoldierTest, MovingInTheAirTurnsWithoutTouchingTheLegs) {
    match.spawnAll();
    human().y = -50;
    // The soldier was moved by hand, so the platform it stood on is cleared as well to match. The
    // frame after it puts the legs into the airborne animation.
    human().standingOn = nullptr;
    match.frame();
    ASSERT_EQ(human().lowerAnimation.animation, kLowerJetting);
    // The turn shows at once, without a frame in between, and the legs must keep the animation
    // they had.
    human().setMove(kMoveRight);
    EXPECT_EQ(human().facing, kMoveRight);
    EXPECT_EQ(human().moveDirection, kMoveRight);
    EXPECT_EQ(human().lowerAnimation.animation, kLowerJetting);
}

TEST_F(SoldierTest, WeaponsCycleWithWrapAndAPickUpOfACarriedOneRefillsIt) {
    match.spawnAll();
    auto& weapons = human().weapons;
    weapons.push_back(std::make_unique<FakeWeapon>("Platinum", kWeaponPlatinum));
    weapons.push_back(std::make_unique<FakeWeapon>("M4", 3));
    weapons.push_back(std::make_unique<FakeWeapon>("SG", 6));
    human().currentWeapon = 2;
    // With three weapons, the one after index 2 is index 0, and the one before index 0 is index 2.
    human().nextWeapon();
    EXPECT_EQ(human().currentWeapon, 0);
    human().prevWeapon();
    EXPECT_EQ(human().currentWeapon, 2);

    // The ammo is put below the capacity of 10 and another weapon is taken in hand, so both the
    // refill and an unwanted switch would show.
    weapons[1]->ammo = 3;
    human().currentWeapon = 0;
    human().pickUpWeapon(match.world(), "M4");
    EXPECT_EQ(weapons[1]->ammo, 10);
    EXPECT_EQ(human().currentWeapon, 0) << "a refill keeps the weapon in hand";
    human().pickUpWeapon(match.world(), "Unknown");
    EXPECT_EQ(weapons.size(), 3u) << "a section the table lacks gives nothing";
}

TEST_F(SoldierTest, GiveRestoresWhatItNames) {
    match.spawnAll();
    Soldier& s = human();
    s.health = 5;
    s.hasHead = false;
    // Neither name may touch the soldier, so the health of 5 has to survive both calls.
    s.give(match.world(), "slowmo");
    s.give(match.world(), "nonsense");
    EXPECT_EQ(s.health, 5);
    s.give(match.world(), "all");
    EXPECT_EQ(s.health, s.maxHealth);
    EXPECT_EQ(s.armour, 100);
    EXPECT_TRUE(s.hasHead);
    EXPECT_EQ(s.jetFuel, 100);
    EXPECT_TRUE(s.weapons.empty()) << "no weapon table, no weapons";
}

TEST(SoldierLedge, WalkingOffALedgeFliesUntilItLandsThenRunsAgain) {
    HeadlessMatch match(ledgeMap(), {.players = 1});
    match.spawnAll();
    match.frames(30);
    Soldier& s = match.soldier(0);
    ASSERT_NE(s.standingOn, nullptr);
    match.keys().press(match.app().input()->keyOfAction(Action::MoveRight));
    bool leftLedge = false, landed = false;
    for (int i = 0; i < 400 && !landed; ++i) {
        // Comparing the platform before and after the frame finds the very frame in which the
        // soldier steps off the edge.
        const Platform* before = s.standingOn;
        match.frame();
        if (before != nullptr && s.standingOn == nullptr) {
            leftLedge = true;
            EXPECT_EQ(s.lowerAnimation.animation, kLowerJetting) << "on the first airborne frame";
        }
        if (leftLedge && s.standingOn != nullptr) landed = true;
    }
    ASSERT_TRUE(landed);
    EXPECT_FLOAT_EQ(s.y, 300 - 12);
    // The move key is still held, so the legs should be running again one frame after the landing.
    match.frame();
    EXPECT_EQ(s.lowerAnimation.animation, kLowerRunning);
}

TEST(SoldierFall, FallingOutOfTheMapIsASuicideAndTheSoldierReturnsAfter300Ticks) {
    HeadlessMatch match(voidMap(), {.players = 1});
    match.spawnAll();
    Soldier& s = match.soldier(0);
    int frames = 0;
    while (s.alive && frames < 1000) {
        match.frame();
        ++frames;
    }
    ASSERT_FALSE(s.alive);
    EXPECT_EQ(s.score, -1);
    // The soldier's own index stands as its killer, which is what makes the fall a suicide and
    // costs the point.
    EXPECT_EQ(s.killerIndex, 0);
    EXPECT_EQ(match.world().hud().lines[0], "# [ Player missed his step ]");
    EXPECT_EQ(match.app().console()->lines.back(), "# [ Player missed his step ]");
    // The wait is counted from the frame of the death: still dead after 299 more, alive on the
    // 300th.
    match.frames(299);
    EXPECT_FALSE(s.alive);
    match.frame();
    EXPECT_TRUE(s.alive);
}

// A stalled machine can hand the game a frame of many seconds. A soldier running on a long
// floor must stay on it, one jetting must keep finite numbers, and the camera must not swing
// away from its target however many such frames come in a row.
TEST(SoldierLongFrame, PositionsStayFiniteAndOnTheFloorAndTheCameraStaysNear) {
    GameMap map;
    map.addPlatform(0, 100, 4000, 120);
    map.spawnPoints().push_back({100, 80, kSpawnAnyTeam});
    map.recomputeBounds();
    HeadlessMatch match(map, {.players = 2});
    match.spawnAll();
    match.frames(30);
    Soldier& runner = match.soldier(0);
    Soldier& jetting = match.soldier(1);
    match.keys().press(match.app().input()->keyOfAction(Action::MoveRight));
    jetting.jetFuel = 100;
    for (float ticks : {400.0f, 5000.0f, 1e6f, 1e9f}) {
        // The key bindings drive soldier 0, so the second soldier's jet is switched on directly,
        // again before each long frame.
        jetting.jetInput = true;
        match.frameOfTicks(ticks);
        for (const Soldier* s : {&runner, &jetting}) {
            EXPECT_TRUE(std::isfinite(s->x) && std::isfinite(s->y)) << ticks;
            EXPECT_TRUE(std::isfinite(s->vx) && std::isfinite(s->vy)) << ticks;
        }
        // An ordinary frame follows each long one, and the runner must then be alive and at rest
        // height, short of the floor's end at 4000.
        match.frame();
        ASSERT_TRUE(runner.alive) << ticks;
        EXPECT_FLOAT_EQ(runner.y, 88) << ticks;
        EXPECT_LT(runner.x, 4000) << ticks;
    }
    for (int i = 0; i < 60; ++i) match.frameOfTicks(400);
    Vec2 camera = match.world().cameraPosition();
    ASSERT_TRUE(std::isfinite(camera.x) && std::isfinite(camera.y));
    // The camera moves before the soldiers, so it trails one long frame of running.
    EXPECT_LT(distance(camera.x, camera.y, runner.x, runner.y), 200);
}

// A map file can store a bounce near the float limit: read, it throws a soldier no harder than
// the limit, so the soldier stays at a finite height and comes down again.
TEST(SoldierBounce, ABouncePadStoredAtTheFloatLimitThrowsNoHarderThanTheLimit) {
    GameMap map;
    // The largest float, negated, since upwards is negative.
    map.addPlatform(0, 100, 400, 120).bounceY = -std::numeric_limits<float>::max();
    map.spawnPoints().push_back({100, 80, kSpawnAnyTeam});
    map.recomputeBounds();
    HeadlessMatch match(map, {.players = 1});
    match.spawnAll();
    Soldier& s = match.soldier(0);
    // The smallest y reached, which is the highest point.
    float highest = s.y;
    for (int i = 0; i < 100; ++i) {
        match.frame();
        ASSERT_TRUE(std::isfinite(s.y) && std::isfinite(s.vy)) << "frame " << i;
        highest = std::min(highest, s.y);
    }
    EXPECT_GE(s.vy, -GameMap::kBounceLimit);
    // The soldier must rise more than 50 ticks' worth of travel at the limit above its spawn at
    // 80. A limit that took the bounce away altogether would fail here.
    EXPECT_LT(highest, 80 - 50 * GameMap::kBounceLimit) << "it was thrown";
}

// Frames of 1 and of 4 ticks move a soldier exactly as one movement step of that length:
// gravity of 0.105 a tick per tick added first, then the sweep; landing on the pad (bounce
// (0, -4), top 100) throws the soldier up at 4 a tick from top - 12; dropping below the
// bounds' bottom (370) kills it on that frame.
TEST(SoldierStep, FramesOfOneAndFourTicksAreOneMovementStep) {
    struct Case {
        const char* what;
        float ticks;
        float x, y, vy;
        bool onPad;
        float expectedY, expectedVy;
        bool alive;
    };
    // Rising for 4 ticks: the speed becomes -4 + 4 * 0.105 = -3.58, and y becomes 88 - 4 * 3.58 =
    // 73.68. From rest, 4 ticks in one step fall 4 * 0.42 = 1.68, where four steps of one tick
    // would fall only 1.05. At the bottom, 368.3 + 1.68 = 369.98 stays above 370 and lives, while
    // 368.4 + 1.68 = 370.08 is past it and dies.
    const Case cases[] = {
        {"standing on the pad", 1, 100, 88, 0, true, 88, -4, true},
        {"standing on the pad", 4, 100, 88, 0, true, 88, -4, true},
        {"landing on the pad from above", 4, 100, 86, 1, false, 88, -4, true},
        {"rising off the pad", 1, 100, 88, -4, false, 84.105f, -3.895f, true},
        {"rising off the pad", 4, 100, 88, -4, false, 73.68f, -3.58f, true},
        {"falling from rest", 1, 600, 0, 0, false, 0.105f, 0.105f, true},
        {"falling from rest", 4, 600, 0, 0, false, 1.68f, 0.42f, true},
        {"just above the bottom", 1, 600, 369.8f, 0, false, 369.905f, 0.105f, true},
        {"past the bottom", 1, 600, 369.9f, 0, false, 0, 0, false},
        {"just above the bottom", 4, 600, 368.3f, 0, false, 369.98f, 0.42f, true},
        {"past the bottom", 4, 600, 368.4f, 0, false, 0, 0, false},
    };
    GameMap map;
    map.addPlatform(0, 100, 400, 120).bounceY = -4;
    map.spawnPoints().push_back({100, 80, kSpawnAnyTeam});
    map.recomputeBounds();
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.what) + ", " + std::to_string(int(k.ticks)) + " ticks");
        // Each case gets a match of its own, so a death or a bounce in one cannot carry over to
        // the next.
        HeadlessMatch match(map, {.players = 1});
        match.spawnAll();
        Soldier& s = match.soldier(0);
        ASSERT_TRUE(s.alive);
        s.x = k.x;
        s.y = k.y;
        s.vx = 0;
        s.vy = k.vy;
        // The platform is taken from the match's own world, the one the soldier moves in, and not
        // from the local map.
        s.standingOn = k.onPad ? &match.world().map().platforms()[0] : nullptr;
        s.setMove(kMoveNone);
        match.frameOfTicks(k.ticks);
        ASSERT_EQ(s.alive, k.alive);
        // The zeros expected in the rows for a death are fillers; only the death itself is
        // checked.
        if (!k.alive) continue;
        EXPECT_NEAR(s.y, k.expectedY, 1e-4);
        EXPECT_NEAR(s.vy, k.expectedVy, 1e-5);
        EXPECT_EQ(s.x, k.x);
    }
}

// The arcade display hides the name labels, except the human's own in a team game.
TEST(SoldierLabel, TheArcadeDisplayLeavesOnlyTheHumansLabelInTeamGames) {
    struct Case {
        int gameType;
        bool arcade;
        bool humanLabel;
        bool botLabel;
    };
    const Case cases[] = {
        {kFreeForAll, false, true, true},
        {kFreeForAll, true, false, false},
        {kTeamGame, false, true, true},
        {kTeamGame, true, true, false},
    };
    for (const Case& c : cases) {
        HeadlessMatch match(floorMap(), {.players = 2, .gameType = c.gameType});
        match.spawnAll();
        // Tab switches the display over, so it is pressed only when the match did not start in the
        // wanted state.
        if (match.world().arcadeDisplay() != c.arcade) match.world().keyDown(KeyCode::Tab);
        match.frame();
        const auto texts = match.textsDrawn();
        // count matches whole texts, so a longer line that merely contains the name is not taken
        // for a label.
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "Player"), c.humanLabel ? 1 : 0)
            << c.gameType << " " << c.arcade;
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "Bot"), c.botLabel ? 1 : 0)
            << c.gameType << " " << c.arcade;
    }
}

}  // namespace
