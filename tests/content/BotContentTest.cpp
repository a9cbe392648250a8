// The shipped bot files, read with the game's readers from the generated Data folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

#include "game/platform/Log.h"
#include "game/world/bots/BotChat.h"
#include "game/world/bots/BotFiles.h"

namespace {

// Loads the three bot files afresh for each test. The chat sets must be read before the bots,
// because loadBotDefinitions is given them. All three readers share one log, so a complaint from
// one of them shows up there. VT_RUN_DIR must be set, as its value goes straight into a
// std::string.
struct ShippedBots {
    MemoryLog log;
    std::vector<ChatSet> sets;
    std::vector<Response> responses;
    std::vector<BotDefinition> bots;

    ShippedBots() {
        const std::string dir = std::string(std::getenv("VT_RUN_DIR")) + "/Data/BotFiles/";
        sets = loadChatSets(dir + "Chat.cfg", log);
        responses = loadResponses(dir + "Response.cfg", log);
        bots = loadBotDefinitions(dir + "Bots.cfg", sets, log);
    }
};

TEST(BotContent, TwelveOrMoreBotsOfDistinctNamesNicknamesAndTemperaments) {
    ShippedBots files;
    // The streamed message is evaluated only when the check fails, so front() is not reached on an
    // empty log.
    EXPECT_TRUE(files.log.lines.empty()) << files.log.lines.front();
    ASSERT_GE(files.bots.size(), 12u);
    std::set<std::string> names, nicks;
    std::set<float> accuracies;
    std::set<int> camps, chattiness;
    for (const BotDefinition& bot : files.bots) {
        EXPECT_TRUE(names.insert(bot.name).second) << bot.name;
        ASSERT_FALSE(bot.nicknames.empty()) << bot.name;
        // The set spans all bots, so a nickname fails when another bot has it as well as when one
        // bot lists it twice.
        for (const std::string& nick : bot.nicknames) EXPECT_TRUE(nicks.insert(nick).second) << nick;
        EXPECT_GE(bot.chatSet, 0) << bot.name;
        EXPECT_GT(bot.accuracy, 0) << bot.name;
        EXPECT_GE(bot.camp, 0) << bot.name;
        EXPECT_LE(bot.camp, 100) << bot.name;
        accuracies.insert(bot.accuracy);
        camps.insert(bot.camp);
        chattiness.insert(bot.chattyEvent);
        // Names and nicknames are shown as they stand; none may look like a format either.
        EXPECT_EQ(bot.name.find('%'), std::string::npos) << bot.name;
    }
    // A set drops duplicates, so its size matches the number of bots only when no two share a
    // value: 12 bots with 11 different camp values fail.
    EXPECT_EQ(accuracies.size(), files.bots.size());
    EXPECT_EQ(camps.size(), files.bots.size());
    EXPECT_EQ(chattiness.size(), files.bots.size());
}

TEST(BotContent, EveryChatSetHasLinesForEverySection) {
    ShippedBots files;
    ASSERT_FALSE(files.sets.empty());
    for (const ChatSet& set : files.sets) {
        EXPECT_FALSE(set.name.empty());
        for (int section = 0; section < kChatSectionCount; ++section)
            EXPECT_GE(set.lines[std::size_t(section)].size(), 2u) << set.name << " section " << section;
    }
}

TEST(BotContent, APlayersTypicalLinesMeetAResponseByKeyword) {
    ShippedBots files;
    for (const char* line : {"Hello everyone!", "gg", "LOL", "you noob", "stop camping", "bye all", "sorry!",
                             "lag...", "help me", "Nice shot"}) {
        const std::vector<std::string> words = BotChat::normalisedWords(line);
        bool answered = std::any_of(files.responses.begin(), files.responses.end(), [&](const Response& r) {
            // One keyword equal to one whole word of the normalised line is enough; a keyword that
            // is only part of a word does not count.
            return std::any_of(r.keywords.begin(), r.keywords.end(), [&](const std::string& k) {
                return std::find(words.begin(), words.end(), k) != words.end();
            });
        });
        EXPECT_TRUE(answered) << line;
    }
    // Covers the responses that none of the sample lines reach as well.
    for (const Response& r : files.responses) EXPECT_FALSE(r.lines.empty());
}

}  // namespace
