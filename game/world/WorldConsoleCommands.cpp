/*
 * Registers the match's console commands, each a small function that gets the world and the typed
 * words. A shared wrapper looks the world up anew on every call, so a command acts on whichever
 * world is current when it is typed, not when it was added. The handlers then change that world or
 * its soldier 0, and print their answers through the world's own services.
 */
#include "game/world/WorldConsoleCommands.h"

#include <string>
#include <vector>

#include "game/world/ConsoleWords.h"
#include "game/world/GameWorld.h"

void addWorldConsoleCommands(MatchServices& services, std::function<GameWorld*()> currentWorld) {
    using Words = std::vector<std::string>;
    // They run only while a match runs, so the world is there.
    auto on = [currentWorld](void (*run)(GameWorld&, const Words&)) {
        // Both captures are copies, because the handler is called after this function has
        // returned. run is a plain function pointer, so the command lambdas below can capture
        // nothing and must reach everything through the world they are given.
        return [currentWorld, run](const Words& words) {
            // With no current world the command does nothing and prints nothing.
            if (GameWorld* world = currentWorld()) run(*world, words);
        };
    };
    services.addMatchCommand("mapname", "mapname [NAME] - shows or sets the file name the map saves under",
                             on([](GameWorld& world, const Words& words) {
                                 // words[0] is the command itself, so a size of 1 means that no
                                 // argument was typed.
                                 if (words.size() == 1) {
                                     world.services().printToConsole("\"%s\"", world.mapName().c_str());
                                     return;
                                 }
                                 // The name is the file "save" writes in Data/Maps: a file name, never a
                                 // path.
                                 const std::string name = joinWords(words, 1);
                                 if (isPlainFileName(name))
                                     world.setMapName(name);
                                 else
                                     world.services().printToConsole(
                                         "%s", "Give the map a file name in Data/Maps/, not a path.");
                             }));
    services.addMatchCommand("fraglimit", "fraglimit [N] - shows or sets the score that ends the match",
                             on([](GameWorld& world, const Words& words) {
                                 // One word shows the limit and two set it; "fraglimit 10 20" has
                                 // three words, so it neither changes the limit nor prints.
                                 if (words.size() == 1)
                                     world.services().printToConsole("fraglimit: %d", world.fragLimit());
                                 else if (words.size() == 2)
                                     world.setFragLimit(consoleDecimal(words[1]));
                             }));
    services.addMatchCommand(
        "god", "god - you cannot be hurt, or can again", on([](GameWorld& world, const Words&) {
            if (world.soldierCount() == 0) return;
            Soldier& player = world.soldier(0);
            player.godMode = !player.godMode;
            // The chosen text is itself the printf format, so neither may hold a percent sign.
            world.services().printToConsole(player.godMode ? "Godmode ON" : "Godmode OFF");
        }));
    services.addMatchCommand("give", "give all|health|armour|head|slowmo|jetpack - gives it to you",
                             on([](GameWorld& world, const Words& words) {
                                 // Only the first argument counts: "give health head" passes on
                                 // "health" alone. The soldier count is checked first, as soldier
                                 // 0 need not exist.
                                 if (words.size() > 1 && world.soldierCount() > 0)
                                     world.soldier(0).give(world, words[1]);
                             }));
    services.addMatchCommand("editor", "editor - the map editor on or off",
                             on([](GameWorld& world, const Words&) { world.command(KeyCommand::Editor); }));
    services.addMatchCommand("animator", "animator - the animation editor on or off",
                             on([](GameWorld& world, const Words&) { world.command(KeyCommand::Animator); }));
    services.addMatchCommand("import", "import FILE - reads an older map into an empty map in the editor",
                             on([](GameWorld& world, const Words& words) {
                                 if (words.size() < 2) return;
                                 // The file is the player's own choice, relative to the game's folder.
                                 const std::string path = joinWords(words, 1);
                                 // A failed import is reported only while the world has an editor;
                                 // without one the command ends with no message of its own.
                                 if (world.importLegacyMap(path))
                                     world.services().printToConsole("Imported \"%s\".", path.c_str());
                                 else if (world.editor() != nullptr)
                                     world.services().printToConsole("Could not import \"%s\".",
                                                                     path.c_str());
                             }));
}
