#include "game/shell/ConsoleCommandTable.h"

#include <cstdlib>

void ConsoleCommandTable::add(std::string name, std::string help, bool needsMatch, Handler run) {
    if (find(name) != nullptr) return;
    commands_.push_back({std::move(name), std::move(help), needsMatch, std::move(run)});
}

bool ConsoleCommandTable::execute(const std::vector<std::string>& words, bool matchRunning) const {
    if (words.empty()) return false;
    const Command* command = find(words[0]);
    if (command == nullptr || (command->needsMatch && !matchRunning) || !command->run) return false;
    command->run(words);
    return true;
}

const ConsoleCommandTable::Command* ConsoleCommandTable::find(const std::string& name) const {
    for (const Command& c : commands_)
        if (c.name == name) return &c;
    return nullptr;
}

int consoleDecimal(const std::string& text) {
    long long v = std::strtoll(text.c_str(), nullptr, 10);
    if (v > 2147483647LL) return 2147483647;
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
