/*
 * Runs matches without a window and checks what the heads-up display keeps and draws: message
 * lines, the centre message, the score table, the status panel and the end screen. Apart from the
 * first test, which works on a bare Hud, a test changes the state of a match, runs a frame and
 * then reads the recorder. That order matters, because the recorder shows the last frame drawn and
 * a change reaches it only with the next one. Timed checks count frames, one frame being one tick.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/game/world/HeadlessMatch.h"

namespace {

using Op = RecordingRenderer::Op;

// The recorded text calls whose text is exactly `text`.
std::vector<RecordingRenderer::Call> textCalls(const RecordingRenderer& r, const std::string& text) {
    // Keeps the order of the draw calls, so the first entry is the first match drawn. An empty
    // result means that the text was not drawn in that frame.
    std::vector<RecordingRenderer::Call> out;
    for (const auto& c : r.calls)
        if ((c.op == Op::Text || c.op == Op::TextInRect) && c.text == text) out.push_back(c);
    return out;
}

TEST(Hud, SixMessagesKeepTheLastFiveInOrder) {
    Hud hud;
    for (int i = 1; i <= 6; ++i) hud.addMessage("m" + std::to_string(i));
    EXPECT_EQ(hud.lines, (std::array<std::string, 5>{"m2", "m3", "m4", "m5", "m6"}));
    // Six adds in a row leave the time at 200, so a message sets the countdown and does not
    // lengthen it.
    EXPECT_EQ(hud.messageTime, 200);
}

TEST(Hud, TheTopLineGoesEvery200TicksAndBoldLinesLoseTheirMark) {
    HeadlessMatch match(floorMap(), {.players = 1});
    match.frame();  // the first frame scrolls the empty lines
    match.world().addMessage("# [ first ]");
    match.world().addMessage("plain");
    match.frame();
    // The leading mark is missing from the drawn text but stays in the stored line, which is why
    // lines[0] below still begins with it.
    auto bold = textCalls(match.recorder(), " [ first ]");
    ASSERT_EQ(bold.size(), 1u);
    EXPECT_EQ(bold[0].font, match.world().smallBoldFont());
    EXPECT_EQ(bold[0].v[0], 160);
    EXPECT_EQ(bold[0].v[1], 40);
    ASSERT_EQ(textCalls(match.recorder(), "plain").size(), 1u);
    EXPECT_EQ(textCalls(match.recorder(), "plain")[0].v[1], 54);
    // One frame has already run since the messages set the time to 200. After 199 more it is at 0,
    // which does not scroll yet; the next frame takes it to -1 and moves the lines up.
    match.frames(199);
    EXPECT_EQ(match.world().hud().lines[0], "# [ first ]");
    match.frame();
    EXPECT_EQ(match.world().hud().lines[0], "plain");
    // The time must fall below 0, so each further scroll takes 201 frames of one tick.
    match.frames(200);
    EXPECT_EQ(match.world().hud().lines[0], "plain");
    match.frame();
    EXPECT_EQ(match.world().hud().lines[0], "");
}

TEST(Hud, ACentreMessageOf300StaysOpaqueFor22AndAHalfTicksThenFades) {
    HeadlessMatch match(floorMap(), {.players = 1});
    match.world().setCentreMessage("Hello", 300);
    std::vector<int> alphas;
    for (int i = 0; i < 100; ++i) {
        match.frame();
        auto calls = textCalls(match.recorder(), "Hello");
        // -1 marks a message that was not drawn, to tell it from one drawn with alpha 0. Entry i
        // is taken after i + 1 ticks: alphas[21] is 300 - 44 = 256, held at 255, and alphas[22] is
        // 300 - 46 = 254.
        alphas.push_back(calls.empty() ? -1 : colourAlpha(calls[0].colour));
    }
    // 300 - 2t: 255 while t <= 22.5, then falling 2 per tick, gone at t = 150.
    EXPECT_EQ(alphas[21], 255);
    EXPECT_EQ(alphas[22], 254);
    EXPECT_EQ(alphas[23], 252);
    EXPECT_EQ(alphas[99], 100);
    // At t = 150 the text is still drawn, with alpha 0; the frame after it drops the message.
    match.frames(50);
    ASSERT_EQ(textCalls(match.recorder(), "Hello").size(), 1u);
    EXPECT_EQ(colourAlpha(textCalls(match.recorder(), "Hello")[0].colour), 0);
    match.frame();
    EXPECT_TRUE(textCalls(match.recorder(), "Hello").empty());
}

TEST(Hud, EqualScoresRankTheLowerIndexBelowAndArcadeHidesTheTable) {
    HeadlessMatch match(floorMap(), {.players = 3});
    match.soldier(2).score = 5;
    match.frame();
    EXPECT_EQ(match.soldier(2).rank, 1);
    EXPECT_EQ(match.soldier(1).rank, 2);
    EXPECT_EQ(match.soldier(0).rank, 3) << "the first among equals takes the lower place";
    auto player = textCalls(match.recorder(), "Player: 0");
    auto bot = textCalls(match.recorder(), "Bot: 5");
    ASSERT_EQ(player.size(), 1u);
    ASSERT_EQ(bot.size(), 1u);
    // Rank 3 stands on the lowest line, and rank 1 two lines of 14 above it, at 556.
    EXPECT_EQ(player[0].v[1], 584);
    EXPECT_EQ(bot[0].v[1], 584 - 28);
    EXPECT_EQ(colourAlpha(player[0].colour), 100) << "the dead are drawn faint";

    match.world().addMessage("chat");
    match.world().keyDown(KeyCode::Tab);
    match.soldier(0).score = 9;
    match.frame();
    EXPECT_EQ(match.soldier(0).rank, 1) << "ranks are still assigned";
    EXPECT_TRUE(textCalls(match.recorder(), "Player: 9").empty());
    EXPECT_TRUE(textCalls(match.recorder(), "chat").empty());
}

TEST(Hud, ABigTableRanksEverySoldierButDrawsOnlyTheLinesOnScreen) {
    HeadlessMatch match(floorMap(), {.players = 128});
    for (int i = 0; i < 128; ++i) match.soldier(i).score = i % 3;
    match.frame();
    std::vector<float> ys;
    // The x of 8 picks the table's lines out of the other texts.
    for (const auto& c : match.recorder().calls)
        if (c.op == Op::Text && c.v[0] == 8) ys.push_back(c.v[1]);
    // Lines from 584 upward every 14 units, the last one reaching into the screen at -4.
    ASSERT_EQ(ys.size(), 43u);
    // 42 steps of 14 lead from 584 to -4, which makes 43 lines.
    EXPECT_EQ(ys.front(), 584);
    EXPECT_EQ(ys.back(), -4);
    std::vector<int> ranks;
    for (int i = 0; i < 128; ++i) ranks.push_back(match.soldier(i).rank);
    // Sorted, the ranks must run from 1 to 128 without a gap or a repeat, so soldiers whose line
    // is not drawn are ranked too.
    std::sort(ranks.begin(), ranks.end());
    for (int i = 0; i < 128; ++i) EXPECT_EQ(ranks[std::size_t(i)], i + 1);
    // Among equal scores the higher index ranks higher: 125 is the last of the top score.
    EXPECT_EQ(match.soldier(125).rank, 1);
    EXPECT_EQ(match.soldier(0).rank, 128);
}

TEST(Hud, TeamScoresPutTheStrictLeaderOnTop) {
    HeadlessMatch match(floorMap(), {.players = 2, .gameType = kTeamGame});
    // The first pass adds nothing and leaves a tie at 0; the second puts blue ahead by 1.
    for (int blue : {0, 1}) {
        match.world().addTeamScore(kTeamBlue, blue);
        match.frame();
        auto top = textCalls(match.recorder(), blue ? "Score: 1/30" : "Score: 0/30");
        ASSERT_FALSE(top.empty());
        // Tied: red on top; blue ahead: blue on top, in bold.
        EXPECT_EQ(top[0].v[1], 566);
        EXPECT_EQ(top[0].colour, blue ? makeColour(0, 0, 200, 200) : makeColour(200, 0, 0, 200));
        EXPECT_EQ(top[0].font, match.world().smallBoldFont());
    }
}

TEST(Hud, ThePanelShowsHealthAndPutsFuelInTheArmourPlaceWithoutArmour) {
    HeadlessMatch match(floorMap(), {.players = 1});
    match.spawnAll();
    Soldier& s = match.soldier(0);
    s.health = 42;
    s.jetFuel = 30;
    match.frame();
    EXPECT_EQ(textCalls(match.recorder(), "Health: 42%").size(), 1u);
    EXPECT_EQ(textCalls(match.recorder(), "Ammo: 0").size(), 1u) << "no weapon, empty bar";
    auto fuel = textCalls(match.recorder(), "Jet Fuel: 30%");
    ASSERT_EQ(fuel.size(), 1u);
    EXPECT_EQ(fuel[0].v[1], 44);
    s.armour = 50;
    // Set again so that whatever the last frame did to the fuel cannot change the expected text.
    s.jetFuel = 30;
    match.frame();
    EXPECT_EQ(textCalls(match.recorder(), "Armor: 50%").size(), 1u);
    ASSERT_EQ(textCalls(match.recorder(), "Jet Fuel: 30%").size(), 1u);
    EXPECT_EQ(textCalls(match.recorder(), "Jet Fuel: 30%")[0].v[1], 59);
}

// With fewer than three soldiers the lower podium places stay empty.
TEST(Hud, TheEndScreenStandsOnlyTheRanksThatExist) {
    HeadlessMatch match(floorMap(), {.players = 2});
    match.world().setFragLimit(1);
    match.spawnAll();
    // One kill reaches the limit of 1, so the bot, soldier 1, wins.
    match.soldier(1).creditKill(match.world(), match.soldier(0));
    while (!match.world().gameOver()) match.frame();
    match.frame();
    const EndScreen& end = match.world().endScreen();
    // The entries are soldier indices from first place down, with -1 for an empty place.
    EXPECT_EQ(end.podiumRanks, (std::array<int, 3>{1, 0, -1}));
    EXPECT_TRUE(end.crowd.empty());
    EXPECT_EQ(textCalls(match.recorder(), "Bot").size(), 1u);
    EXPECT_EQ(textCalls(match.recorder(), "Player").size(), 1u);
    EXPECT_EQ(textCalls(match.recorder(), "Press Escape to return to the main menu.").size(), 1u);
    for (float h : end.skyline) {
        EXPECT_GE(h, 20);
        EXPECT_LE(h, 265);
    }
}

}  // namespace
