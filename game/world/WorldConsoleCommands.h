#pragma once

#include <functional>

class GameWorld;
class MatchServices;

// Adds the console commands of a running match (mapname, fraglimit, god, give, editor,
// animator, import) through the services; each acts on the world `currentWorld` gives when it
// runs and prints through that world's services.
void addWorldConsoleCommands(MatchServices& services, std::function<GameWorld*()> currentWorld);
