// Feeds arbitrary text to the chat file reader. Every line it keeps came from one line of at
// most 254 characters, so none may be longer.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/world/bots/BotFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const ChatSet& set : readChatSets(textLines(text))) {
        if (set.name.size() > 254) std::abort();
        for (const auto& section : set.lines)
            for (const std::string& line : section)
                if (line.size() > 254) std::abort();
    }
    return 0;
}
