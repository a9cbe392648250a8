// Feeds arbitrary text to the bot file reader, with the chat sets the same text holds. A
// definition's chat set is -1 or the index of a set of that name, whatever the numbers say.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/world/bots/BotFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> lines = textLines(text);
    for (const std::string& line : lines)
        if (line.size() > 254) std::abort();
    const std::vector<ChatSet> sets = readChatSets(lines);
    for (const BotDefinition& def : readBotDefinitions(lines, sets)) {
        if (def.chatSet < -1 || def.chatSet >= int(sets.size())) std::abort();
        if (def.name.size() > 254) std::abort();
        for (const std::string& nick : def.nicknames)
            if (nick.empty() || nick.size() > 254) std::abort();
    }
    return 0;
}
