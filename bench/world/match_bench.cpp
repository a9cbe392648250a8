// A whole match frame: 16 soldiers on the arena map, high detail, a fixed step of one tick;
// with the argument 1 every one holds fire with the automatic rifle (the shipped weapon with
// the shortest wait between shots), with 0 nobody fires. Reports frames per second and the
// largest object list seen.
#include <benchmark/benchmark.h>

#include <algorithm>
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

void BM_MatchFrameEverySoldierFiring(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / "vt_match_bench";
    fs::create_directories(dir / "Data");
    writeSet(LowerAnimationSet{}, (dir / "Data/LDefault.vtv").string());
    writeSet(UpperAnimationSet{}, (dir / "Data/UDefault.vtv").string());
    std::ofstream(dir / "Data/VTwep.wtb") << readText(VT_WEAPON_SOURCE);
    const fs::path previous = fs::current_path();
    fs::current_path(dir);

    GameMap map;
    std::ifstream source(VT_ARENA_SOURCE);
    std::string error;
    readMapSource(source, map, error);
    std::string bytes;
    map.writeMap(bytes);

    {
        GameApp app(CommandLine::parse({"--headless", "--fixed-step", "1", "--seed", "7"}));
        gApp = &app;
        gProgram.preferences.graphicsQuality = 2;
        gProgram.preferences.dynamicEffectsScaling = false;
        app.createRenderer(std::make_unique<NullRenderer>(app.log()));
        app.createInputAndSound(std::make_unique<NoKeys>(), nullptr);
        auto world = std::make_unique<GameWorld>(16, kFreeForAll);
        world->readMap(std::string_view(bytes));
        app.timer()->tick();
        world->start();
        for (int i = 0; i < 300; ++i) {
            app.timer()->tick();
            world->runFrame();
        }
        for (int i = 0; i < world->soldierCount(); ++i) world->soldier(i).give(*world, "all");

        std::size_t largest = 0;
        const bool firing = state.range(0) != 0;
        for (auto _ : state) {
            app.timer()->tick();
            world->runFrame();
            if (!firing) continue;
            for (int i = 0; i < world->soldierCount(); ++i) {
                Soldier& s = world->soldier(i);
                if (!s.alive) continue;
                if (s.weapons.size() > 3 && s.currentWeapon != 3) s.currentWeapon = 3;  // the rifle
                s.facing = i % 2 == 0 ? 1 : 2;
                s.aimAngle = float((i * 7) % 30) - 15;
                for (auto& weapon : s.weapons) weapon->ammo = std::max(weapon->ammo, 1);
                if (Weapon* weapon = s.currentWeaponPtr()) weapon->fireHeld(s, *world);
            }
            largest = std::max(largest, world->worldObjects().size());
        }
        state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
        state.counters["maxObjects"] = double(world->report().maxWorldObjects);
        state.counters["largestSeen"] = double(largest);
        world.reset();
        gApp = nullptr;
    }
    fs::current_path(previous);
}
BENCHMARK(BM_MatchFrameEverySoldierFiring)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
