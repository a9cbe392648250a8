// Reads arbitrary bytes as the game's command line, the words split at zero bytes: every
// option with any value either reads or gives its error, and what reads stays in range.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/shell/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> words(1);
    for (std::size_t at = 0; at < size; ++at) {
        if (data[at] == 0)
            words.emplace_back();
        else
            words.back().push_back(char(data[at]));
    }
    const CommandLine line = CommandLine::parse(words);
    if (line.fixedStep && !(*line.fixedStep >= kMinFixedStep && *line.fixedStep <= kMaxFixedStep))
        std::abort();
    if (line.frames < -1) std::abort();
    const std::vector<std::string> map = line.mapCommandWords();
    if (!map.empty() && (map.size() != 4 || map[1] != line.map)) std::abort();
    return 0;
}
