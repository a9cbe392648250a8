// A free-for-all of bots on the arena map with the shipped weapons and bot files: high detail,
// a fixed step of one tick, the null renderer, the human standing idle. Reports simulated
// frames per second and the largest object list for 8 to 128 bots.
#include <benchmark/benchmark.h>

#include <climits>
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

namespace {

class NoKeys final : public KeyboardSource {
public:
    bool acquire() override { return true; }
    void readState(State& state) override { state.fill(0); }
    bool readEvents(std::vector<KeyEvent>&) override { return true; }
};

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void BM_BotMatchFrame(benchmark::State& state) {
    namespace fs = std::filesystem;
    const int bots = int(state.range(0));
    const fs::path dir = fs::temp_directory_path() / "vt_bot_match_bench";
    fs::create_directories(dir / "Data/BotFiles");
    writeSet(LowerAnimationSet{}, (dir / "Data/LDefault.vtv").string());
    writeSet(UpperAnimationSet{}, (dir / "Data/UDefault.vtv").string());
    std::ofstream(dir / "Data/VTwep.wtb") << readText(VT_SOURCE_DIR "/content/weapons/weapons.txt");
    for (const char* name : {"Bots.cfg", "Chat.cfg", "Response.cfg"})
        std::ofstream(dir / "Data/BotFiles" / name)
            << readText(std::string(VT_SOURCE_DIR "/content/bots/") + name);
    const fs::path previous = fs::current_path();
    fs::current_path(dir);

    GameMap map;
    std::ifstream source(VT_SOURCE_DIR "/content/maps/arena.txt");
    std::string error;
    readMapSource(source, map, error);
    std::string bytes;
    map.writeMap(bytes);

    {
        GameApp app(CommandLine::parse({"--headless", "--fixed-step", "1", "--seed", "7"}));
        gApp = &app;
        gProgram.preferences.graphicsQuality = 2;
        gProgram.preferences.dynamicEffectsScaling = false;
        gProgram.preferences.botChat = true;
        app.createRenderer(std::make_unique<NullRenderer>(app.log()));
        app.createInputAndSound(std::make_unique<NoKeys>(), nullptr);
        auto world = std::make_unique<GameWorld>(bots + 1, kFreeForAll);
        world->readMap(std::string_view(bytes));
        world->setFragLimit(INT_MAX);
        app.timer()->tick();
        world->start();
        // Spawn, then let the fight get going before measuring.
        for (int i = 0; i < 2000; ++i) {
            app.timer()->tick();
            world->runFrame();
        }
        for (auto _ : state) {
            app.timer()->tick();
            world->runFrame();
        }
        state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
        state.counters["maxObjects"] = double(world->report().maxWorldObjects);
        int kills = 0;
        for (const SoldierReport& s : world->report().soldiers) kills += s.kills;
        state.counters["kills"] = double(kills);
        world.reset();
        gApp = nullptr;
    }
    fs::current_path(previous);
}
BENCHMARK(BM_BotMatchFrame)
    ->Arg(8)
    ->Arg(16)
    ->Arg(32)
    ->Arg(64)
    ->Arg(128)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
