// A free-for-all of bots on the arena map with the shipped weapons and bot files: high detail,
// a fixed step of one tick, the null renderer, the human standing idle. Reports simulated
// frames per second and the largest object list for 8 to 128 bots.
#include <benchmark/benchmark.h>

#include <climits>

#include "bench/world/HeadlessMatchBench.h"

namespace {

void BM_BotMatchFrame(benchmark::State& state) {
    const int bots = int(state.range(0));
    bench::HeadlessMatchBench bench("vt_bot_match_bench", VT_SOURCE_DIR, true);
    gProgram.preferences.graphicsQuality = 2;
    gProgram.preferences.dynamicEffectsScaling = false;
    gProgram.preferences.botChat = true;
    // Spawn, then let the fight get going before measuring.
    GameWorld& world = bench.start(bench::mapFromSource(VT_SOURCE_DIR "/content/maps/arena.txt"), bots + 1,
                                   kFreeForAll, 2000, INT_MAX);
    for (auto _ : state) bench.frame();
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["maxObjects"] = double(world.report().maxWorldObjects);
    int kills = 0;
    for (const SoldierReport& s : world.report().soldiers) kills += s.kills;
    state.counters["kills"] = double(kills);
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
