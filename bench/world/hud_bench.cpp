// The HUD of a free-for-all with many soldiers: ranking the score table and submitting its
// lines, on the renderer that draws nothing.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "game/platform/AudioDevice.h"
#include "game/platform/KeyboardSource.h"
#include "game/platform/NullRenderer.h"
#include "game/shell/CommandLine.h"
#include "game/shell/GameApp.h"
#include "game/world/GameMap.h"
#include "game/world/GameWorld.h"

namespace {

// A headless application in a folder of its own, with one free-for-all world of n soldiers.
struct HeadlessWorld {
    std::filesystem::path dir;
    std::unique_ptr<GameApp> app;
    std::unique_ptr<GameWorld> world;

    explicit HeadlessWorld(int soldiers) {
        char pattern[] = "/tmp/vt_hud_bench_XXXXXX";
        dir = mkdtemp(pattern);
        std::filesystem::current_path(dir);
        app =
            std::make_unique<GameApp>(CommandLine::parse({"--headless", "--fixed-step", "1", "--seed", "1"}));
        app->createRenderer(std::make_unique<NullRenderer>(app->log()));
        app->createInputAndSound(nullptr, nullptr);
        GameMap map;
        map.addPlatform(0, 100, 400, 120);
        map.spawnPoints().push_back({100, 80, 0});
        map.recomputeBounds();
        world = std::make_unique<GameWorld>(*app, soldiers, kFreeForAll);
        world->setPersonInput(0, &app->keyboardInput());
        world->setMap(std::move(map));
        world->start();
        for (int i = 0; i < soldiers; ++i) world->soldier(i).score = (i * 7919) % 61;
    }
    ~HeadlessWorld() {
        world.reset();
        app.reset();
        std::error_code ignored;
        std::filesystem::current_path("/", ignored);
        std::filesystem::remove_all(dir, ignored);
    }
};

void BM_HudFreeForAll(benchmark::State& state) {
    HeadlessWorld match(int(state.range(0)));
    for (auto _ : state) match.world->hud().draw(*match.world, 1.0f);
}

}  // namespace

BENCHMARK(BM_HudFreeForAll)->Arg(8)->Arg(32)->Arg(128);

BENCHMARK_MAIN();
