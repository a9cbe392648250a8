// Bot chat in a running match: event lines and their tokens, the queue, speaking, responses
// and their wait, and the botChat preference over all of it.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/shell/Console.h"
#include "game/world/SoldierInput.h"
#include "tests/game/weapons/CombatMatch.h"
#include "tests/game/world/HeadlessMatch.h"

namespace {

// One chat set, named talk, with a section for each event. The misc line carries printf
// directives, so it would come out changed if chat text were ever used as a format string.
const char* const kChat =
    "chat\n{\nname=talk\nkill\n{\nGot you #killed#, #killer# next\n}\ndeath\n{\nUgh #killer# and "
    "#killerweap#\n}\nsuicide\n{\noops\n}\nhello\n{\nhello all\n}\nmisc\n{\n%s%n boom\n}\n}\n";
// Each group is a comma-separated list of trigger words followed by its reply. A reply of #none#
// means that nothing is said.
const char* const kResponses = "hello,hi\n{\nhi #from#\n}\nbye\n{\n#none#\n}\n";

// The nick repeats the definition's name without any suffix, so a line that uses the nick reads
// "Other" even when the soldier is called Other_1. A chance of -1 keeps misc lines from being
// picked.
std::string bot(const char* name, int event, int respond) {
    return std::string("bot\n{\nname=") + name + "\nnick=" + name +
           "\nchat=talk\nchatty_event=" + std::to_string(event) +
           "\nchatty_misc=-1\nchatty_respond=" + std::to_string(respond) + "\n}\n";
}

// Three players make soldier 0 the human and 1 and 2 the bots, one for each definition.
HeadlessMatch::Setup chatSetup(int event, int respond, bool botChat = true) {
    HeadlessMatch::Setup setup;
    setup.players = 3;
    setup.botChat = botChat;
    setup.chatFile = kChat;
    setup.responseFile = kResponses;
    setup.botFile = bot("%s%n", event, respond) + bot("Other", event, respond);
    setup.weaponTable = kCombatTable;
    return setup;
}

// Lets tests compare chat text without depending on its letter case. The lambda takes unsigned
// char because tolower is undefined for negative char values.
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

class BotChatTest : public ::testing::Test {
protected:
    // Chances of 100 make every event line and response happen, so no fixture test depends on a
    // random roll.
    explicit BotChatTest(HeadlessMatch::Setup setup = chatSetup(100, 100)) : match(floorMap(), setup) {}
    // The rotation's order is random: the bot of the definition "%s%n" and the other one.
    Soldier& first() { return match.soldier(match.soldier(1).name.rfind("%s%n", 0) == 0 ? 1 : 2); }
    Soldier& second() { return match.soldier(first().playerIndex == 1 ? 2 : 1); }
    BotChat& chat() { return match.world().bots(); }
    // The line queued by an event, then the queue emptied again.
    std::string eventLine(Soldier& s, int section) {
        // A line still waiting would make the queue drop the new one, and the old line would be
        // returned instead.
        s.chatQueue.clear();
        chat().eventLine(match.world(), s, section);
        std::string line = s.chatQueue.empty() ? "" : s.chatQueue.front();
        s.chatQueue.clear();
        return line;
    }
    HeadlessMatch match;
};

TEST_F(BotChatTest, EveryBotGetsADefinitionAndTheHumanNone) {
    EXPECT_EQ(match.soldier(0).botDefinitionIndex, -1);
    EXPECT_EQ(match.soldier(0).name, "Bot");
    // The second of two definitions is handed out as the rotation wraps.
    std::set<std::string> names{first().name, second().name};
    // Either definition may come first in the rotation, so either bot may carry the _1 suffix.
    EXPECT_TRUE(names == (std::set<std::string>{"%s%n", "Other_1"}) ||
                names == (std::set<std::string>{"%s%n_1", "Other"}));
}

TEST_F(BotChatTest, TheFirstSpawnSaysHelloAndTheLineIsPrintedAsItStands) {
    match.spawnAll();
    match.frames(30);
    const std::vector<std::string>& console = match.app().console()->lines;
    auto said = [&](const std::string& line) {
        return std::any_of(console.begin(), console.end(),
                           [&](const std::string& l) { return lower(l) == line; });
    };
    const std::string line = lower(first().name) + ": hello all";
    EXPECT_TRUE(said(line)) << line;
    EXPECT_TRUE(said(lower(second().name) + ": hello all"));
    const auto& hud = match.world().hud().lines;
    EXPECT_TRUE(std::any_of(hud.begin(), hud.end(), [&](const std::string& l) { return lower(l) == line; }));
}

TEST_F(BotChatTest, TokensAreReplacedFromKillerAndVictimAndLeftWhenThereIsNone) {
    match.spawnAll();
    // An index of -1 means no killer, so the #killer# token stays in the text.
    first().killerIndex = -1;
    first().lastVictimIndex = second().playerIndex;
    std::string kill = lower(eventLine(first(), kChatKill));
    EXPECT_EQ(kill, "got you other, #killer# next") << "nobody has killed it yet";
    first().killerIndex = second().playerIndex;
    EXPECT_EQ(lower(eventLine(first(), kChatDeath)), "ugh other and platinum");
    EXPECT_TRUE(eventLine(match.soldier(0), kChatKill).empty()) << "the human never chats";
}

// A soldier a person across the network has taken over says no lines of its bot, answers
// nobody and is named by its name, never a nickname.
TEST_F(BotChatTest, ASoldierAPersonDrivesNeitherChatsNorAnswers) {
    struct Quiet final : SoldierInput {
        std::optional<HeldActions> heldActions() const override { return std::nullopt; }
    } person;
    match.spawnAll();
    // Registering the input is what marks the soldier as driven by a person; it counts even though
    // it reports no held actions.
    match.world().setPersonInput(first().playerIndex, &person);
    first().lastVictimIndex = second().playerIndex;
    EXPECT_TRUE(eventLine(first(), kChatKill).empty());
    first().chatQueue.clear();
    chat().respond(match.world(), first(), "hello", second());
    EXPECT_TRUE(first().chatQueue.empty());
    EXPECT_EQ(first().chatName(match.world()), first().name);

    // The input lives on this test's stack while the match outlives the test body, so it is
    // withdrawn before returning.
    match.world().setPersonInput(first().playerIndex, nullptr);
    EXPECT_FALSE(eventLine(first(), kChatKill).empty()) << "given back to its bot, it chats again";
}

TEST_F(BotChatTest, AFullQueueDropsFurtherLines) {
    chat().say(match.world(), first(), "one");
    chat().say(match.world(), first(), "two");
    ASSERT_EQ(first().chatQueue.size(), 1u);
    EXPECT_EQ(lower(first().chatQueue.front()), "one");
}

TEST_F(BotChatTest, SpeakingLetsOthersAnswerTheSpeakerByName) {
    match.spawnAll();
    first().chatQueue = {"Hi there"};
    // The spawn may have queued a hello here, and a full queue would drop the expected reply.
    second().chatQueue.clear();
    chat().speakQueued(match.world(), first());
    EXPECT_TRUE(first().chatQueue.empty());
    ASSERT_EQ(second().chatQueue.size(), 1u);
    // "Hi there" holds the trigger word hi, which selects "hi #from#". The speaker's full name is
    // expected, suffix included, unlike the nick in kill lines.
    EXPECT_EQ(lower(second().chatQueue.front()), "hi " + lower(first().name));
    EXPECT_TRUE(match.soldier(0).chatQueue.empty());
}

TEST_F(BotChatTest, ANoneReplyIsNeverSaid) {
    second().chatQueue.clear();
    // The response chance is 100 and "bye" matches, so only the #none# reply can keep the queue
    // empty.
    chat().respond(match.world(), second(), "bye", first());
    EXPECT_TRUE(second().chatQueue.empty());
}

TEST_F(BotChatTest, AResponseUsedOnceWaitsFiveHundredTicks) {
    EXPECT_EQ(chat().selectResponse("Hello, WORLD!"), "hi #from#");
    EXPECT_EQ(chat().selectResponse("hello"), "#none#");
    match.frames(499);
    // "hi" belongs to the same group as "hello", so the wait covers the whole group. It still
    // holds after 499 frames and ends with the 500th.
    EXPECT_EQ(chat().selectResponse("hi"), "#none#");
    match.frames(1);
    EXPECT_EQ(chat().selectResponse("hi"), "hi #from#");
}

TEST(BotChatWords, PunctuationGoesDashesSplitAndCaseFalls) {
    EXPECT_EQ(BotChat::normalisedWords("Hello, WORLD!"), (std::vector<std::string>{"hello", "world"}));
    // The dash makes two words, while dots and repeated spaces leave no empty ones.
    EXPECT_EQ(BotChat::normalisedWords("well-played...  gg?"),
              (std::vector<std::string>{"well", "played", "gg"}));
    EXPECT_TRUE(BotChat::normalisedWords(" ?! ").empty());
}

// Inclusive bounds on the lines said in 2000 tries. Chance 0 averages 20, so 5 to 45 leaves room
// for random spread.
struct ChanceCase {
    int chance;
    int low;
    int high;
};

class BotChatChance : public ::testing::TestWithParam<ChanceCase> {};

// A chance c happens when rand() modulo 100 <= c: 0 gives one case in a hundred, 100 all.
TEST_P(BotChatChance, EventLinesFollowTheChattyEventChance) {
    HeadlessMatch match(floorMap(), chatSetup(GetParam().chance, 0));
    Soldier& s = match.soldier(1);
    int said = 0;
    for (int i = 0; i < 2000; ++i) {
        // Without this the first line would block all later ones; emptied, the queue adds 0 or 1
        // to the count each round.
        s.chatQueue.clear();
        match.world().soldierSays(s, kChatSuicide);
        said += int(s.chatQueue.size());
    }
    EXPECT_GE(said, GetParam().low);
    EXPECT_LE(said, GetParam().high);
}

INSTANTIATE_TEST_SUITE_P(Chances, BotChatChance,
                         ::testing::Values(ChanceCase{0, 5, 45}, ChanceCase{100, 2000, 2000},
                                           ChanceCase{-1, 0, 0}));

TEST(BotChatOff, WithTheBotChatPreferenceOffNobodySpeaks) {
    // Both chances are 100, so only the preference can be what silences the bots.
    HeadlessMatch match(floorMap(), chatSetup(100, 100, false));
    match.spawnAll();
    match.frames(100);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(match.soldier(i).chatQueue.empty());
    // A direct say skips the event roll, yet the preference must stop it too.
    match.world().bots().say(match.world(), match.soldier(1), "x");
    EXPECT_TRUE(match.soldier(1).chatQueue.empty());
    for (const std::string& line : match.app().console()->lines)
        EXPECT_EQ(line.find("hello all"), std::string::npos);
}

}  // namespace
