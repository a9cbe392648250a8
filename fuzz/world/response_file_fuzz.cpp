// Feeds arbitrary text to the response file reader; keywords and lines stay within a line.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/world/bots/BotFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const Response& response : readResponses(textLines(text))) {
        if (response.waitTime != 0) std::abort();
        for (const std::string& keyword : response.keywords)
            if (keyword.empty() || keyword.size() > 254) std::abort();
        for (const std::string& line : response.lines)
            if (line.size() > 254) std::abort();
    }
    return 0;
}
