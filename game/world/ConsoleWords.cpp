/*
 * Turns command words into a bounded number, rejoined text or a yes or no on a file name, keeping
 * no state.
 */
#include "game/world/ConsoleWords.h"

#include <cstdlib>

int consoleDecimal(const std::string& text) {
    long long v = std::strtoll(text.c_str(), nullptr, 10);
    if (v > 2147483647LL) return 2147483647;
    // The lower limit mirrors the upper one: -2147483648 becomes -2147483647, so a result can be
    // negated without overflow.
    if (v < -2147483647LL) return -2147483647;
    return int(v);
}

std::string joinWords(const std::vector<std::string>& words, std::size_t from) {
    std::string out;
    for (std::size_t i = from; i < words.size(); ++i) out += (i > from ? " " : "") + words[i];
    return out;
}

bool isPlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}
