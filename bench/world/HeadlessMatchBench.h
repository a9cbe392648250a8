#pragma once

// What the headless match benchmarks share: a scratch game folder with the default animations,
// the shipped weapon table and, when asked, the shipped bot files; a headless application on the
// null renderer without keys; and a world on a given map, started and run past its spawns.
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "content/maps/MapSource.h"
#include "game/anim/AnimationFile.h"
#include "game/platform/AudioDevice.h"
#include "game/platform/KeyboardSource.h"
#include "game/platform/NullRenderer.h"
#include "game/shell/CommandLine.h"
#include "game/shell/FrameTimer.h"
#include "game/shell/GameApp.h"
#include "game/shell/ProgramValues.h"
#include "game/world/GameWorld.h"

namespace bench {

class NoKeys final : public KeyboardSource {
public:
    bool acquire() override { return true; }
    void readState(State& state) override { state.fill(0); }
    bool readEvents(std::vector<KeyEvent>&) override { return true; }
};

inline std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The map a readable source under content/maps describes.
inline GameMap mapFromSource(const std::string& path) {
    GameMap map;
    std::ifstream source(path);
    std::string error;
    readMapSource(source, map, error);
    return map;
}

// Makes the folder and enters it, starts the application and leaves the folder again when done.
class HeadlessMatchBench {
public:
    HeadlessMatchBench(const std::string& folderName, const std::string& sourceDir, bool withBots)
        : dir_(std::filesystem::temp_directory_path() / folderName),
          previous_(std::filesystem::current_path()) {
        namespace fs = std::filesystem;
        fs::create_directories(dir_ / "Data/BotFiles");
        writeSet(LowerAnimationSet{}, (dir_ / "Data/LDefault.vtv").string());
        writeSet(UpperAnimationSet{}, (dir_ / "Data/UDefault.vtv").string());
        std::ofstream(dir_ / "Data/VTwep.wtb") << readText(sourceDir + "/content/weapons/weapons.txt");
        if (withBots) {
            for (const char* name : {"Bots.cfg", "Chat.cfg", "Response.cfg"})
                std::ofstream(dir_ / "Data/BotFiles" / name) << readText(sourceDir + "/content/bots/" + name);
        }
        fs::current_path(dir_);
        app_ =
            std::make_unique<GameApp>(CommandLine::parse({"--headless", "--fixed-step", "1", "--seed", "7"}));
        app_->createRenderer(std::make_unique<NullRenderer>(app_->log()));
        app_->createInputAndSound(std::make_unique<NoKeys>(), nullptr);
    }
    ~HeadlessMatchBench() {
        world_.reset();
        app_.reset();
        std::filesystem::current_path(previous_);
    }
    HeadlessMatchBench(const HeadlessMatchBench&) = delete;
    HeadlessMatchBench& operator=(const HeadlessMatchBench&) = delete;

    // Makes the world on map, starts it and runs warmUpFrames frames (spawning takes 300).
    GameWorld& start(const GameMap& map, int players, int gameType, int warmUpFrames, int fragLimit = 0) {
        std::string bytes;
        map.writeMap(bytes);
        world_ = std::make_unique<GameWorld>(*app_, players, gameType);
        world_->setPersonInput(0, &app_->keyboardInput());
        world_->readMap(std::string_view(bytes));
        if (fragLimit > 0) world_->setFragLimit(fragLimit);
        app_->timer()->tick();
        world_->start();
        for (int i = 0; i < warmUpFrames; ++i) frame();
        return *world_;
    }
    void frame() {
        app_->timer()->tick();
        world_->runFrame();
    }

private:
    std::filesystem::path dir_;
    std::filesystem::path previous_;
    std::unique_ptr<GameApp> app_;
    std::unique_ptr<GameWorld> world_;
};

}  // namespace bench
