/*
 * Checks how soldiers take damage, die and score, by running a headless match and calling the
 * soldiers directly. Dying and crediting the killer are separate calls: die announces the death
 * and charges a suicide, while creditKill gives the point, writes the centre message and may
 * request the end of the match. Damage and bleeding lead to both through the game's own frames.
 * Soldier 0 appears as \"Player\" in the messages and the others as \"Bot\".
 */
#include <gtest/gtest.h>

#include "game/anim/PoseTransform.h"
#include "game/shell/Console.h"
#include "tests/game/world/HeadlessMatch.h"

namespace {

class DeathTest : public testing::Test {
protected:
    // The 30 frames after spawning let the soldiers drop to the floor before a test touches them.
    void SetUp() override {
        match.spawnAll();
        match.frames(30);
    }
    Soldier& soldier(int i) { return match.soldier(i); }
    GameWorld& world() { return match.world(); }

    HeadlessMatch match{floorMap(), {.players = 3}};
};

TEST_F(DeathTest, EveryCauseAnnouncesItsDeathOnTheConsoleAndTheMessageLines) {
    struct Case {
        int cause;
        bool suicide;
        const char* message;  // empty: no message
    };
    const Case cases[] = {
        {kDeathShot, false, "# [ Bot got fragged by Player ]"},
        {kDeathExplosion, false, "# [ Bot's innards were rearranged by Player ]"},
        {kDeathFire, false, "# [ Bot was incinerated by Player ]"},
        {kDeathFall, false, ""},
        {kDeathJetpack, false, "# [ Bot tried to catch Player's jetpack ]"},
        {kDeathBleeding, false, "# [ Bot was decapitated by Player ]"},
        {kDeathShot, true, ""},
        {kDeathExplosion, true, "# [ Bot blew himself up ]"},
        {kDeathFire, true, "# [ Bot flame-grilled his own nuts ]"},
        {kDeathFall, true, "# [ Bot missed his step ]"},
        {kDeathJetpack, true, "# [ Bot fell on his own jetpack ]"},
        {kDeathBleeding, true, ""},
    };
    for (const Case& c : cases) {
        // The lines are emptied for each case, or a case without a message would find the text of
        // the one before it in lines[0].
        world().hud().lines = {};
        Soldier& victim = soldier(1);
        // The case before left this soldier dead, so it is brought back before it can die again.
        victim.respawnReset(world());
        victim.score = 0;
        // The console keeps its lines from case to case. A silent death is therefore recognised by
        // an unchanged line count, not by an empty last line.
        std::size_t consoleLines = match.app().console()->lines.size();
        // The second argument is the killer's index. The victim is soldier 1, so passing 1 makes
        // the death a suicide.
        victim.die(world(), c.suicide ? 1 : 0, c.cause);
        EXPECT_FALSE(victim.alive);
        EXPECT_EQ(world().hud().lines[0], c.message) << c.cause << " " << c.suicide;
        const auto& lines = match.app().console()->lines;
        if (*c.message != '\0')
            EXPECT_EQ(lines.back(), c.message);
        else
            EXPECT_EQ(lines.size(), consoleLines);
        EXPECT_EQ(victim.score, c.suicide ? -1 : 0) << "only a suicide costs the victim";
    }
    // An index of -1 means no killer. The last case in the table has no message, so the HUD lines
    // are still empty here.
    soldier(2).die(world(), -1, kDeathShot);
    EXPECT_FALSE(soldier(2).alive);
    EXPECT_EQ(world().hud().lines[0], "") << "nobody's kill says nothing";
}

TEST_F(DeathTest, KillCreditTellsBothSidesAndStopsOnceTheEndHasBegun) {
    world().setFragLimit(2);
    soldier(0).creditKill(world(), soldier(1));
    EXPECT_EQ(soldier(0).score, 1);
    EXPECT_EQ(soldier(0).lastVictimIndex, 1);
    EXPECT_EQ(world().hud().centreMessage, "You fragged Bot");
    soldier(2).creditKill(world(), soldier(0));
    EXPECT_EQ(world().hud().centreMessage, "You were fragged by Bot");
    // Had this call counted, the score would reach the limit of 2 and the match would already be
    // asked to end.
    soldier(0).creditKill(world(), soldier(0));
    EXPECT_EQ(soldier(0).score, 1) << "no credit for killing oneself";
    EXPECT_FALSE(world().gameOverRequested());

    soldier(0).creditKill(world(), soldier(2));
    EXPECT_EQ(soldier(0).score, 2);
    EXPECT_TRUE(world().gameOverRequested());
    // The limit only raises a request; the end timer is looked at after a frame has run. From then
    // on creditKill must change nothing.
    match.frame();
    ASSERT_NE(world().endTimer(), GameWorld::kEndTimerIdle);
    // With the message cleared, finding it still empty afterwards shows that the late kill wrote
    // none.
    world().setCentreMessage("", 0);
    soldier(0).creditKill(world(), soldier(1));
    EXPECT_EQ(soldier(0).score, 2) << "kills after the end began do not count";
    EXPECT_EQ(world().hud().centreMessage, "");
}

// In a network match this machine may follow another soldier than 0: the kill messages and
// the health bars are that soldier's.
TEST_F(DeathTest, KillMessagesAndHealthBarsFollowTheSoldierViewedHere) {
    world().setViewedSoldier(2);
    world().setCentreMessage("", 0);
    soldier(0).creditKill(world(), soldier(1));
    EXPECT_EQ(world().hud().centreMessage, "") << "soldier 0 is somebody else's";
    soldier(2).creditKill(world(), soldier(1));
    EXPECT_EQ(world().hud().centreMessage, "You fragged Bot");
    soldier(1).creditKill(world(), soldier(2));
    EXPECT_EQ(world().hud().centreMessage, "You were fragged by Bot");

    for (int i : {0, 1}) soldier(i).healthBarTime = 0;
    // The third argument of damage is the attacker. Only a hit dealt by soldier 2, the one viewed,
    // may start a bar, whoever is hit.
    soldier(1).damage(world(), 1, 0, kDeathShot);
    EXPECT_EQ(soldier(1).healthBarTime, 0) << "hit by soldier 0, not by the soldier viewed here";
    soldier(1).damage(world(), 1, 2, kDeathShot);
    EXPECT_GT(soldier(1).healthBarTime, 0);
    soldier(0).damage(world(), 1, 1, kDeathShot);
    EXPECT_EQ(soldier(0).healthBarTime, 0);
}

TEST_F(DeathTest, DamageKillsBelowOneAndGodModeIgnoresIt) {
    Soldier& s = soldier(1);
    // A soldier dies once its health falls below 1, not at 0.
    s.health = 1.5f;
    // 1.5 - 0.5 leaves exactly 1, which is still alive; the next hit of 0.25 leaves 0.75 and
    // kills.
    s.damage(world(), 0.5f, 0, kDeathShot);
    EXPECT_TRUE(s.alive);
    EXPECT_FLOAT_EQ(s.health, 1.0f);
    EXPECT_TRUE(s.hitThisFrame);
    EXPECT_EQ(s.healthBarTime, 50) << "the human's hits show the bar";
    s.damage(world(), 0.25f, 0, kDeathShot);
    EXPECT_FALSE(s.alive);
    EXPECT_EQ(s.killerIndex, 0);

    Soldier& god = soldier(2);
    god.godMode = true;
    god.armour = 10;
    god.damage(world(), 500, 0, kDeathShot);
    god.damageArmour(world(), 15);
    EXPECT_TRUE(god.alive);
    EXPECT_EQ(god.armour, 10);
    god.knockHeadOff(0);
    // Losing the head kills an ordinary soldier in about 400 frames, so 1000 frames are well past
    // that point.
    match.frames(1000);
    EXPECT_TRUE(god.alive) << "a headless god bleeds but never dies";

    god.godMode = false;
    // 15 is more than the 10 armour left: the result stops at 0 and does not become -5.
    god.damageArmour(world(), 15);
    EXPECT_EQ(god.armour, 0);
}

TEST_F(DeathTest, AHeadlessSoldierBleedsToDeathAndCreditsItsAttacker) {
    soldier(1).knockHeadOff(0);
    int frames = 0;
    // The cap of 1000 frames ends the loop even if the soldier never dies. No creditKill is called
    // here, so the point checked below comes from the frames themselves.
    while (soldier(1).alive && frames < 1000) {
        match.frame();
        ++frames;
    }
    EXPECT_NEAR(frames, 400, 2) << "100 health at a quarter a tick";
    EXPECT_EQ(soldier(0).score, 1);
    EXPECT_EQ(soldier(1).killerIndex, 0);
    EXPECT_EQ(world().hud().lines[0], "# [ Bot was decapitated by Player ]");
}

// The soldier stands facing left at (100, 88) in its default pose: torso from (100, 74) to the
// hip at (100, 86), knees at (95, 93) and (105, 93), feet at (95, 100) and (105, 100); the head
// box runs from (96, 66) to (104, 75).
TEST_F(DeathTest, ShotsHitTheLegBonesFirstThenTheHeadBox) {
    Soldier& s = soldier(1);
    s.x = 100;
    s.y = 88;
    s.facing = kMoveLeft;
    // The default pose is relative to the soldier's position. It is assigned afresh before being
    // moved, so that an earlier offset is not added a second time.
    s.lowerPose = LowerPose{};
    translate(s.lowerPose, s.x, s.y);
    struct Case {
        Segment shot;
        bool head;
        bool hit;
        int part;
        // How far along the shot the hit lies, from 0 at its start to 1 at its end. On a miss
        // neither this nor the part is compared.
        float t;
    };
    // The level shots run from x 80 to 120, a length of 40. The head box begins at 96, giving 16 /
    // 40 = 0.4; the torso at 100 gives 0.5, and the shin at 95 gives 0.375. At y 75 the head box
    // would be met sooner, yet the torso is reported, because the bones are tested first.
    const Case cases[] = {
        {{100, 90, 100, 99}, true, false, 0, 1},                 // between the legs, below the hip
        {{80, 70, 120, 70}, true, true, kBodyPartHead, 0.4f},    // through the head box
        {{80, 70, 120, 70}, false, false, 0, 1},                 // no head to hit
        {{80, 75, 120, 75}, true, true, kBodyPartBody, 0.5f},    // torso and head box: the body wins
        {{80, 96, 120, 96}, true, true, kBodyPartBody, 0.375f},  // crosses the near shin,
    };
    for (const Case& c : cases) {
        s.hasHead = c.head;
        SoldierHit hit = s.hitTest(c.shot);
        EXPECT_EQ(hit.hit, c.hit) << c.shot.y1;
        if (!c.hit) continue;
        EXPECT_EQ(hit.bodyPart, c.part) << c.shot.y1;
        EXPECT_NEAR(hit.t, c.t, 1e-4f) << c.shot.y1;
    }
}

// Players 0 and 2 are blue, player 1 red.
TEST(TeamDeath, TeamKillsAndSuicidesCostAPointAndATeamAtTheLimitEndsTheMatch) {
    HeadlessMatch match(floorMap(), {.players = 3, .gameType = kTeamGame});
    match.spawnAll();
    GameWorld& world = match.world();
    world.setFragLimit(3);
    Soldier& human = match.soldier(0);
    // Both halves of a kill are needed: die for the victim and its message, creditKill for the
    // scores of the killer and its team.
    auto kill = [&](int killer, int victim) {
        match.soldier(victim).die(world, killer, kDeathShot);
        match.soldier(killer).creditKill(world, match.soldier(victim));
    };

    kill(0, 2);
    EXPECT_EQ(human.score, -1) << "a team kill";
    EXPECT_EQ(world.teamScore(kTeamBlue), -1);
    EXPECT_EQ(world.hud().lines[0], "# [ Bot got fragged by Player ]");

    // No creditKill follows, so die alone takes the point from the soldier and from its team.
    match.soldier(1).die(world, 1, kDeathExplosion);
    EXPECT_EQ(match.soldier(1).score, -1);
    EXPECT_EQ(world.teamScore(kTeamRed), -1) << "a suicide costs the team too";

    // Respawning keeps the scores, so blue and the human both go on from -1.
    for (int i = 0; i < 3; ++i) match.soldier(i).respawnReset(world);
    kill(0, 1);
    kill(2, 1);
    kill(2, 1);
    EXPECT_FALSE(world.gameOverRequested()) << "nobody and no team has 3 yet";
    // Blue goes from -1 through four kills to 3, while the human has -1 + 2 = 1 and soldier 2 has
    // 2. Only the team's total can have ended the match.
    kill(0, 1);
    EXPECT_EQ(human.score, 1);
    EXPECT_EQ(match.soldier(2).score, 2);
    EXPECT_EQ(world.teamScore(kTeamBlue), 3);
    EXPECT_TRUE(world.gameOverRequested());
}

}  // namespace
