// The three bot file readers and the definition rotation.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "game/platform/Log.h"
#include "game/platform/Random.h"
#include "game/soldier/Soldier.h"
#include "game/world/bots/BotChat.h"
#include "game/world/bots/BotFiles.h"
#include "tests/support/TestPaths.h"

namespace {

// Splits text held in memory into lines and hands them to readChatSets, so a case can spell out
// its whole file without touching the disk.
std::vector<ChatSet> chatSets(const char* text) {
    return readChatSets(textLines(text));
}

TEST(BotFiles, ChatSetsTakeNameAndSectionsIgnoringIndentCommentsAndBraces) {
    std::vector<ChatSet> sets = chatSets(
        "; sets\nchat\n{\n\tname=rude\n\tkill\n\t{\n\t\t  Got you, #killed#!\n\t\t; not a line\n\n"
        "\t\tNext.\n\t}\n  misc\n  {\n  %s%n hm\n  }\n}\nstray "
        "line\nchat\n{\nname=quiet\nhello\n{\nHi\n}\n}\n");
    // The "stray line" between the two blocks belongs to no set and adds none, so two chat blocks
    // give exactly two sets.
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(sets[0].name, "rude");
    // The kill block holds four lines, but the comment and the blank one are dropped and the
    // indent is stripped, which leaves two.
    EXPECT_EQ(sets[0].lines[kChatKill], (std::vector<std::string>{"Got you, #killed#!", "Next."}));
    // Conversion marks come back character for character, because chat text is data and must not
    // pass through a format call while being read.
    EXPECT_EQ(sets[0].lines[kChatMisc], (std::vector<std::string>{"%s%n hm"}));
    EXPECT_TRUE(sets[0].lines[kChatDeath].empty());
    EXPECT_EQ(sets[1].name, "quiet");
    EXPECT_EQ(sets[1].lines[kChatHello], (std::vector<std::string>{"Hi"}));
}

TEST(BotFiles, ResponsesKeepKeywordsAsWrittenAndTakeTheBlockAsLines) {
    std::vector<Response> responses =
        readResponses(textLines("; replies\nhello,hi, hey\n{\n\tHi "
                                "#from#!\n\t#none#\n}\n\n#random#\n{\nWhat?\n}\nlast\n{\nunclosed"));
    ASSERT_EQ(responses.size(), 3u);
    // Keywords are split at commas without trimming, so " hey" keeps its leading space, while the
    // reply lines below lose their indent.
    EXPECT_EQ(responses[0].keywords, (std::vector<std::string>{"hello", "hi", " hey"}));
    EXPECT_EQ(responses[0].lines, (std::vector<std::string>{"Hi #from#!", "#none#"}));
    EXPECT_EQ(responses[1].keywords, (std::vector<std::string>{"#random#"}));
    // The end of the text closes an open block, so "last" keeps its line without a closing brace.
    EXPECT_EQ(responses[2].lines, (std::vector<std::string>{"unclosed"}));
    EXPECT_EQ(responses[0].waitTime, 0);
}

TEST(BotFiles, DefinitionsReadEveryKeyAndKeepDefaultsForMissingOnes) {
    std::vector<ChatSet> sets = chatSets("chat\n{\nname=a\n}\nchat\n{\nname=b\n}\n");
    std::vector<BotDefinition> defs = readBotDefinitions(
        textLines(
            "bot\n{\n\tname=Ace\n\tnick=Ace,The Ace,,A\n\tacc=2.5\n\tcamp=30\n\tchatty_event=40\n"
            "\tchatty_misc=5\n\tchatty_respond=70\n\tchat=b\n\tskill=9\n\tcolour=red\n\tno equals sign\n}\n"
            "bot\n{\nname=%s%n\nchat=nosuchset\n}\nbot\n{\n}\n"),
        sets);
    // Unknown keys such as skill and colour, and a line without an equals sign, are passed over
    // without ending the block. A block with no keys still counts as a definition.
    ASSERT_EQ(defs.size(), 3u);
    const BotDefinition& ace = defs[0];
    EXPECT_EQ(ace.name, "Ace");
    // The empty entry between the two commas is dropped, so four pieces give three nicknames.
    EXPECT_EQ(ace.nicknames, (std::vector<std::string>{"Ace", "The Ace", "A"}));
    EXPECT_FLOAT_EQ(ace.accuracy, 2.5f);
    EXPECT_EQ(ace.camp, 30);
    EXPECT_EQ(ace.chattyEvent, 40);
    EXPECT_EQ(ace.chattyMisc, 5);
    EXPECT_EQ(ace.chattyRespond, 70);
    // The chat name is resolved to a position in the sets passed in: "b" is the second, hence 1.
    EXPECT_EQ(ace.chatSet, 1);
    EXPECT_EQ(defs[1].name, "%s%n");
    EXPECT_EQ(defs[1].chatSet, -1) << "a set nobody has";
    const BotDefinition fallback;
    EXPECT_EQ(defs[2].name, "Bot");
    EXPECT_EQ(defs[2].camp, fallback.camp);
    EXPECT_FLOAT_EQ(defs[2].accuracy, fallback.accuracy);
    EXPECT_TRUE(defs[2].nicknames.empty());
}

TEST(BotFiles, LinesLongerThanAFileLineGoOnAsTheNextLine) {
    std::string text = "chat\n{\nmisc\n{\n" + std::string(300, 'x') + "\r\n}\n}\n";
    std::vector<ChatSet> sets = chatSets(text.c_str());
    ASSERT_EQ(sets.size(), 1u);
    ASSERT_EQ(sets[0].lines[kChatMisc].size(), 2u);
    // The 300 characters come back as 254 + 46, so none are lost, and the carriage return counts
    // in neither piece.
    EXPECT_EQ(sets[0].lines[kChatMisc][0].size(), 254u);
    EXPECT_EQ(sets[0].lines[kChatMisc][1].size(), 46u);
}

TEST(BotFiles, MissingFilesLogTheirLineAndGiveNothing) {
    MemoryLog log;
    EXPECT_TRUE(loadChatSets("no/Chat.cfg", log).empty());
    EXPECT_TRUE(loadResponses("no/Response.cfg", log).empty());
    EXPECT_TRUE(loadBotDefinitions("no/Bots.cfg", {}, log).empty());
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Unable to open chat file \"no/Chat.cfg\"",
                                                   "Unable to open response file \"no/Response.cfg\"",
                                                   "Unable to open bot file \"no/Bots.cfg\""}));
}

// With three definitions in rotation order A, B, C the names run A, B, C_1, A_1, B_1, C_2.
TEST(BotRotation, HandsOutEveryDefinitionOncePerPassAndSuffixesLaterPasses) {
    // A fixed seed before setData keeps runs repeatable. The checks read the order back instead of
    // assuming one.
    gRandom.seed(5);
    BotChat chat;
    std::vector<BotDefinition> defs(3);
    defs[0].name = "A";
    defs[1].name = "B";
    defs[2].name = "C";
    chat.setData({}, {}, defs);
    const std::vector<int>& order = chat.rotation().order();
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(std::set<int>(order.begin(), order.end()), (std::set<int>{0, 1, 2}));
    // The suffix already rises on the last hand-out of a pass: i = 2 gives C_1 and i = 5 gives
    // C_2, where A and B get theirs one step later.
    const char* suffixes[] = {"", "", "_1", "_1", "_1", "_2"};
    std::set<std::string> names;
    for (int i = 0; i < 6; ++i) {
        Soldier bot;
        bot.playerIndex = i + 1;
        chat.assignDefinition(bot);
        EXPECT_EQ(bot.botDefinitionIndex, order[std::size_t(i % 3)]);
        EXPECT_EQ(bot.name, defs[std::size_t(bot.botDefinitionIndex)].name + suffixes[i]);
        names.insert(bot.name);
    }
    EXPECT_EQ(names.size(), 6u) << "two bots of one definition are told apart";
}

TEST(BotRotation, AnEmptyRotationLeavesTheBotItsNameAndNoDefinition) {
    BotChat chat;
    chat.setData({}, {}, {});
    Soldier bot;
    bot.playerIndex = 1;
    chat.assignDefinition(bot);
    EXPECT_EQ(bot.name, "Bot");
    EXPECT_EQ(bot.botDefinitionIndex, -1);
    // An index outside the list, negative or too large, yields a default definition, so callers
    // may pass a bot's -1 straight in.
    EXPECT_EQ(chat.definition(-1).name, "Bot");
    EXPECT_EQ(chat.definition(7).chatSet, -1);
}

}  // namespace
