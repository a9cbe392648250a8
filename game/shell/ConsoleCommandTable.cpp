/*
 * Keeps the commands in a plain list that add() and execute() both search through find().
 */
#include "game/shell/ConsoleCommandTable.h"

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

// The pointer leads into commands_, so it holds only until the next add(), which may move the
// list.
const ConsoleCommandTable::Command* ConsoleCommandTable::find(const std::string& name) const {
    for (const Command& c : commands_)
        if (c.name == name) return &c;
    return nullptr;
}
