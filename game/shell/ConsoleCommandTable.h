#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/world/ConsoleWords.h"

// The console's commands: a name, a line of help and what the command does with the words of
// its line (the name first). The shell and the world each add their own commands.
class ConsoleCommandTable final {
public:
    using Handler = std::function<void(const std::vector<std::string>& words)>;

    struct Command {
        std::string name;
        std::string help;
        // Ignored without a message while no match runs.
        bool needsMatch = false;
        Handler run;
    };

    // A name added twice keeps its first command.
    void add(std::string name, std::string help, bool needsMatch, Handler run);
    // Runs the command named by the first word (compared exactly); false for an empty line, a
    // word that is no command, or a match command while no match runs.
    bool execute(const std::vector<std::string>& words, bool matchRunning) const;
    const Command* find(const std::string& name) const;
    // In the order they were added.
    const std::vector<Command>& commands() const { return commands_; }

private:
    std::vector<Command> commands_;
};
