// Flying heads in a free-for-all of n soldiers, one head per soldier at every age of its
// flight: the heads' frame updates on the renderer that draws nothing.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "game/platform/AudioDevice.h"
#include "game/platform/KeyboardSource.h"
#include "game/platform/NullRenderer.h"
#include "game/shell/CommandLine.h"
#include "game/shell/GameApp.h"
#include "game/weapons/HeadDebris.h"
#include "game/world/GameMap.h"
#include "game/world/GameWorld.h"

namespace {

// Owns everything a run needs. The heads are made on the world and the world on the application,
// so they are built in the order app, world, heads and torn down in reverse.
struct HeadsInTheAir {
    std::filesystem::path dir;
    std::unique_ptr<GameApp> app;
    std::unique_ptr<GameWorld> world;
    std::vector<std::unique_ptr<HeadDebris>> heads;

    explicit HeadsInTheAir(int soldiers) {
        char pattern[] = "/tmp/vt_head_bench_XXXXXX";
        // mkdtemp writes the unique name over the X's, so pattern has to be a writable array.
        dir = mkdtemp(pattern);
        std::filesystem::current_path(dir);
        app =
            std::make_unique<GameApp>(CommandLine::parse({"--headless", "--fixed-step", "1", "--seed", "1"}));
        app->createRenderer(std::make_unique<NullRenderer>(app->log()));
        app->createInputAndSound(nullptr, nullptr);
        GameMap map;
        map.addPlatform(0, 1000, 4000, 1020);
        map.spawnPoints().push_back({100, 80, 0});
        map.recomputeBounds();
        world = std::make_unique<GameWorld>(*app, soldiers, kFreeForAll);
        world->setPersonInput(0, &app->keyboardInput());
        world->setMap(std::move(map));
        world->start();
        // Every soldier alive and spread over the floor, one in eight without its head.
        for (int i = 0; i < soldiers; ++i) {
            // Soldiers are set directly after start instead of being waited for. With 128 of them
            // the last stands at x = 20 + 30 * 127 = 3830, still over the floor that ends at 4000.
            Soldier& s = world->soldier(i);
            s.alive = true;
            s.hasHead = i % 8 != 0;
            s.x = 20 + 30 * float(i);
            s.y = 988;
        }
        for (int i = 0; i < soldiers; ++i) heads.push_back(newHead(i));
    }
    // Head i starts 15 units to the right of soldier i and well above the floor. Since 37 and 360
    // share no factor, the first 360 heads get different ages: 0, 37, 74, and head 10 gets 370 %
    // 360 = 10.
    std::unique_ptr<HeadDebris> newHead(int i) {
        auto head = std::make_unique<HeadDebris>(*world, Vec2{35 + 30 * float(i), 500}, Vec2{0.5f, -1});
        head->p.age = float((i * 37) % 360);
        return head;
    }
    ~HeadsInTheAir() {
        heads.clear();
        world.reset();
        app.reset();
        std::error_code ignored;
        // The process leaves the folder before deleting it, and the error_code overloads report a
        // failure without throwing out of the destructor.
        std::filesystem::current_path("/", ignored);
        std::filesystem::remove_all(dir, ignored);
    }
};

void BM_HeadDebrisFrame(benchmark::State& state) {
    HeadsInTheAir air(int(state.range(0)));
    for (auto _ : state) {
        for (std::size_t i = 0; i < air.heads.size(); ++i) {
            air.heads[i]->update(*air.world);
            // A dead head is replaced in its slot, at the starting age of its index, so the number
            // in flight stays constant. The replacement is part of the measured time.
            if (air.heads[i]->dead) air.heads[i] = air.newHead(int(i));
        }
    }
}

}  // namespace

BENCHMARK(BM_HeadDebrisFrame)->Arg(32)->Arg(128);

BENCHMARK_MAIN();
