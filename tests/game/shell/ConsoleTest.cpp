/*
 * Drives a Console by key codes and printed lines, then reads its state or the calls it made on a
 * recording renderer. A submitted line leaves the console through the onCommand callback, which
 * the fixture collects in a vector. The remaining tests take the steps that follow on their own:
 * splitWords cuts a line into words, and ConsoleCommandTable runs the command named by the first
 * word.
 */
#include "game/shell/Console.h"
#include "game/shell/ConsoleCommandTable.h"

#include <gtest/gtest.h>

#include "game/platform/Log.h"
#include "tests/support/RecordingRenderer.h"

namespace {

struct ConsoleFixture : testing::Test {
    // Declaration order matters: members are built from top to bottom, the renderer takes the log
    // and the console takes the renderer.
    MemoryLog log;
    RecordingRenderer renderer{log};
    Console console{renderer};
    std::vector<std::string> commands;

    void SetUp() override {
        console.onCommand = [this](const std::string& line) { commands.push_back(line); };
    }
    void type(const std::vector<int>& keys, bool shift = false) {
        for (int k : keys) console.typeKey(k, shift);
    }
};

TEST_F(ConsoleFixture, TypesAndSubmitsALine) {
    console.toggle();
    type({47, 36});         // "la"
    type({55}, true);       // "T"
    type({5, 27, 63, 26});  // " 1.0"
    type({76});             // backspace
    // The backspace took only the 0 of " 1.0", so the point stays.
    EXPECT_EQ(console.inputLine, "laT 1.");
    type({7});
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0], "laT 1.");
    // The submitted line is echoed with the prompt in front, while the callback gets it without.
    EXPECT_EQ(console.lines.back(), ">laT 1.");
    EXPECT_TRUE(console.inputLine.empty());
}

TEST_F(ConsoleFixture, ToggleEmptiesTheInputLine) {
    console.toggle();
    type({36, 37});
    console.toggle();
    EXPECT_FALSE(console.isOpen());
    EXPECT_TRUE(console.inputLine.empty());
}

TEST_F(ConsoleFixture, SixteenthLineScrollsPastTheBanner) {
    for (int i = 1; i < 15; ++i) console.print("line %d", i);
    EXPECT_EQ(console.firstVisible, 0);
    console.print("line %d", 15);
    EXPECT_EQ(console.firstVisible, 1);
    console.print("");  // an empty format prints nothing
    EXPECT_EQ(console.lines.size(), 16u);
}

TEST_F(ConsoleFixture, DrawsPanelLinesAsPlainTextAndThePrompt) {
    console.printText("100% %s %n");  // text from a player is never a format
    console.draw(renderer);
    EXPECT_TRUE(renderer.calls.empty());  // closed: nothing
    console.toggle();
    console.draw(renderer);
    auto fills = renderer.callsOf(RecordingRenderer::Op::Fill);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].v[3], 300.0f);
    EXPECT_EQ(fills[0].colour, makeColour(0, 0, 0, 200));
    auto texts = renderer.callsOf(RecordingRenderer::Op::Text);
    // Three texts: the banner, the printed line and the prompt, in drawing order.
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, " *** Vantors II Console System *** ");
    EXPECT_EQ(texts[1].text, "100% %s %n");
    EXPECT_EQ(texts[1].v[1], 23.0f);
    EXPECT_EQ(texts[2].text, ">");
    EXPECT_EQ(texts[2].v[1], 280.0f);
    EXPECT_EQ(texts[2].colour, makeColour(255, 0, 0, 255));
}

TEST(SplitWords, RunsOfBlanksSeparate) {
    EXPECT_EQ(splitWords("  map  arena 200   team "),
              (std::vector<std::string>{"map", "arena", "200", "team"}));
    EXPECT_TRUE(splitWords("   ").empty());
}

}  // namespace

namespace {

TEST(ConsoleCommandTable, RunsByExactNameAndKeepsMatchCommandsForAMatch) {
    ConsoleCommandTable table;
    std::vector<std::string> ran;
    table.add("map", "map NAME", false,
              [&](const std::vector<std::string>& w) { ran.push_back(joinWords(w, 0)); });
    table.add("god", "god", true, [&](const std::vector<std::string>& w) { ran.push_back(w[0]); });
    // A name already in the table keeps its first entry: this add changes nothing, so the count
    // below stays at 2 and the help is still "map NAME".
    table.add("map", "second", false, [&](const std::vector<std::string>&) { ran.push_back("second"); });
    // The second argument tells whether a match is running. An empty word list is simply not
    // executed, so a blank line does no harm.
    EXPECT_FALSE(table.execute({}, true));
    EXPECT_FALSE(table.execute({"Map"}, true));   // case matters
    EXPECT_FALSE(table.execute({"god"}, false));  // no match: ignored
    EXPECT_TRUE(table.execute({"map", "arena", "4"}, false));
    EXPECT_TRUE(table.execute({"god"}, true));
    EXPECT_EQ(ran, (std::vector<std::string>{"map arena 4", "god"}));
    ASSERT_EQ(table.commands().size(), 2u);
    EXPECT_EQ(table.find("map")->help, "map NAME");
}

TEST(ConsoleCommandTable, ReadsNumbersAsTheConsoleDoes) {
    // Reading stops at the first character that is not a digit, and no digits give 0. Too large a
    // number is held at the largest 32-bit int, 2147483647.
    EXPECT_EQ(consoleDecimal("12abc"), 12);
    EXPECT_EQ(consoleDecimal("abc"), 0);
    EXPECT_EQ(consoleDecimal("-7"), -7);
    EXPECT_EQ(consoleDecimal("99999999999"), 2147483647);
}

}  // namespace
