// The console's lines and the shell's own commands (quit, mute, maplist, map, save,
// maxclients, replay, help); the match's commands come from the world.

#include "game/shell/GameApp.h"

#include <filesystem>

#include "common/FileReplace.h"
#include "game/platform/SoundSystem.h"
#include "game/shell/Console.h"
#include "game/shell/ConsoleCommandTable.h"
#include "game/shell/MatchRecorder.h"
#include "game/shell/NetPlay.h"
#include "game/world/GameWorld.h"
#include "game/world/WorldConsoleCommands.h"

namespace {

// The console commands a recording's lines run again while it plays back: those that change the
// match. The others read or write the viewer's files ("mapname" names the file a later "save"
// writes), start or end matches, or change the viewer's own settings.
bool runsInPlayback(const std::string& command) {
    static constexpr const char* kReplayed[] = {"fraglimit", "god",      "give",
                                                "editor",    "animator", "maxclients"};
    for (const char* name : kReplayed)
        if (command == name) return true;
    return false;
}

}  // namespace

void GameApp::executeConsoleLine(const std::string& line) {
    std::vector<std::string> words = splitWords(line);
    // A recording is a file people share: of its console lines only those that change the match
    // run again.
    if (dispatchingRecorded_ && (words.empty() || !runsInPlayback(words[0]))) return;
    if (refusedInNetworkMatch(words)) return;
    commands_.execute(words, currentWorld_ != nullptr);
}

void GameApp::runConsoleLines(const std::vector<std::string>& lines) {
    if (!console_) return;
    for (const std::string& line : lines) {
        std::size_t first = console_->lines.size();
        if (recorder_) recorder_->addLine(line);
        console_->submit(line);
        logConsoleLinesFrom(first);
    }
}

void GameApp::runConsoleCommand(const std::vector<std::string>& words) {
    if (!console_) return;
    std::size_t first = console_->lines.size();
    if (recorder_) {
        std::string line;
        for (const std::string& w : words) line += (line.empty() ? "" : " ") + w;
        recorder_->addLine(line);
    }
    if (!refusedInNetworkMatch(words)) commands_.execute(words, currentWorld_ != nullptr);
    logConsoleLinesFrom(first);
}

void GameApp::logConsoleLinesFrom(std::size_t first) {
    // A "quit" or a failed start may have run: the console is still there, the log too.
    for (std::size_t i = first; console_ && i < console_->lines.size(); ++i) log_->write(console_->lines[i]);
}

void GameApp::addShellConsoleCommands() {
    using Words = std::vector<std::string>;
    commands_.add("quit", "quit - ends the program at once", false,
                  [this](const Words&) { quitRequested_ = true; });
    commands_.add("mute", "mute - sound off or on", false, [this](const Words&) {
        if (!sound_) return;
        sound_->flipMutedKeepingSounds();
        printToConsole("Sound %s.", sound_->isMuted() ? "OFF" : "ON");
    });
    commands_.add("maplist", "maplist - lists the maps", false, [this](const Words&) {
        for (const MapListEntry& entry : scanMapFolders(dataFolders(folders_, "Data/Maps")))
            printToConsole("%s", entry.fileName.substr(0, entry.fileName.size() - 4).c_str());
    });
    commands_.add("map", "map NAME [PLAYERS [ffa|team|ctf]] - starts a match on the map", false,
                  [this](const Words& words) { mapCommand(words); });
    commands_.add("save", "save [NAME] - writes the map of the match to Data/Maps", false,
                  [this](const Words& words) { saveCommand(words); });
    commands_.add("maxclients", "maxclients N - the number of players of the match", false,
                  [this](const Words& words) {
                      if (!currentWorld_)
                          printToConsole("No game running.");
                      else if (words.size() < 2)
                          printToConsole("Not enough parameter thingies...");
                      else
                          currentWorld_->setPlayerCount(consoleDecimal(words[1]));
                  });
    commands_.add("replay", "replay NAME - plays back Demos/NAME.vtd (1 2 4: speed, Escape: stop)", false,
                  [this](const Words& words) { replayCommand(words); });
    commands_.add("help", "help - lists the commands", false, [this](const Words&) {
        for (const ConsoleCommandTable::Command& c : commands_.commands())
            printToConsole("%s", c.help.c_str());
    });
    addNetConsoleCommands();
    addWorldConsoleCommands(*this, [this] { return currentWorld_.get(); });
}

void GameApp::mapCommand(const std::vector<std::string>& words) {
    if (words.size() < 2) {
        printToConsole("Not enough parameter thingies...");
        return;
    }
    int players = words.size() > 2 ? consoleDecimal(words[2]) : 6;
    if (players > 128) players = 128;
    // The match that runs ends only once the new map has read.
    startMatch(words[1] + ".vtm", words.size() > 3 ? words[3] : "ffa", players);
}

void GameApp::saveCommand(const std::vector<std::string>& words) {
    if (!currentWorld_) {
        printToConsole("No map loaded.");
        return;
    }
    // "new.vtm" is no file to the game: choosing it opens an empty map, so a map saved under
    // that name could never be played or edited again.
    if (words.size() < 2 && currentWorld_->mapName() == "new.vtm") {
        printToConsole("%s", "Give the new map a name: save NAME");
        return;
    }
    std::string path = "Data/Maps/" + (words.size() > 1 ? words[1] + ".vtm" : currentWorld_->mapName());
    // The map goes to a temporary file renamed over the old one, so a save that fails part-way
    // keeps the old map.
    std::string bytes;
    currentWorld_->map().writeMap(bytes);
    // An installed game's player folder has no maps folder until the first save.
    std::error_code ignored;
    if (folders_.installed) std::filesystem::create_directories("Data/Maps", ignored);
    std::string reason;
    if (!replaceFileContents(path, bytes.data(), bytes.size(), &reason)) {
        printToConsole("Could not open \"%s\". (%s)", path.c_str(), reason.c_str());
        return;
    }
    if (words.size() > 1) currentWorld_->setMapName(words[1] + ".vtm");
    printToConsole("Saved map to \"%s\".", path.c_str());
}

void GameApp::replayCommand(const std::vector<std::string>& words) {
    if (words.size() < 2) {
        printToConsole("Not enough parameter thingies...");
        return;
    }
    // Only recordings in "Demos/" play from the console: a name, not a path.
    std::string name = words[1];
    if (!isPlainFileName(name)) {
        printToConsole("Give the name of a recording in Demos/, not a path.");
        return;
    }
    if (name.size() < 4 || name.compare(name.size() - 4, 4, ".vtd") != 0) name += ".vtd";
    startPlayback("Demos/" + name);
}
