// Checks the bot files with the game's own readers and writes them into the Data folder:
// mkbotfiles <source folder> <BotFiles folder>. Every bot must name a chat set that exists,
// so a misspelt set name fails the build instead of silencing a bot.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game/world/bots/BotFiles.h"

namespace {

bool readText(const std::filesystem::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: mkbotfiles <source folder> <BotFiles folder>\n");
        return 2;
    }
    const std::filesystem::path from = argv[1];
    const std::filesystem::path to = argv[2];
    std::string chat, responses, bots;
    if (!readText(from / "Chat.cfg", chat) || !readText(from / "Response.cfg", responses) ||
        !readText(from / "Bots.cfg", bots)) {
        std::fprintf(stderr, "mkbotfiles: a bot file is missing in %s\n", from.string().c_str());
        return 1;
    }
    const std::vector<ChatSet> sets = readChatSets(textLines(chat));
    const std::vector<BotDefinition> definitions = readBotDefinitions(textLines(bots), sets);
    if (definitions.empty() || readResponses(textLines(responses)).empty()) {
        std::fprintf(stderr, "mkbotfiles: no bots or no responses\n");
        return 1;
    }
    for (const BotDefinition& def : definitions) {
        if (def.chatSet < 0) {
            std::fprintf(stderr, "mkbotfiles: bot %s names no known chat set\n", def.name.c_str());
            return 1;
        }
    }
    std::error_code ec;
    std::filesystem::create_directories(to, ec);
    for (const char* name : {"Chat.cfg", "Response.cfg", "Bots.cfg"}) {
        std::filesystem::copy_file(from / name, to / name, std::filesystem::copy_options::overwrite_existing,
                                   ec);
        if (ec) {
            std::fprintf(stderr, "mkbotfiles: cannot write %s\n", (to / name).string().c_str());
            return 1;
        }
    }
    return 0;
}
