#pragma once

#include <functional>

class ConsoleCommandTable;
class GameWorld;

// Adds the console commands of a running match (mapname, fraglimit, god, give, editor,
// animator, import); each acts on the world `currentWorld` gives when it runs.
void addWorldConsoleCommands(ConsoleCommandTable& table, std::function<GameWorld*()> currentWorld);
