// A whole match frame: 16 soldiers on the arena map, high detail, a fixed step of one tick;
// with the argument 1 every one holds fire with the automatic rifle (the shipped weapon with
// the shortest wait between shots), with 0 nobody fires. Reports frames per second and the
// largest object list seen.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "bench/world/HeadlessMatchBench.h"

namespace {

void BM_MatchFrameEverySoldierFiring(benchmark::State& state) {
    bench::HeadlessMatchBench bench("vt_match_bench", VT_SOURCE_DIR, false);
    gProgram.preferences.graphicsQuality = 2;
    gProgram.preferences.dynamicEffectsScaling = false;
    GameWorld& world =
        bench.start(bench::mapFromSource(VT_SOURCE_DIR "/content/maps/arena.txt"), 16, kFreeForAll, 300);
    // The soldiers fire as the benchmark says, not as bots would.
    world.setBotsThink(false);
    for (int i = 0; i < world.soldierCount(); ++i) world.soldier(i).give(world, "all");

    std::size_t largest = 0;
    const bool firing = state.range(0) != 0;
    for (auto _ : state) {
        bench.frame();
        if (!firing) continue;
        for (int i = 0; i < world.soldierCount(); ++i) {
            Soldier& s = world.soldier(i);
            if (!s.alive) continue;
            if (s.weapons.size() > 3 && s.currentWeapon != 3) s.currentWeapon = 3;  // the rifle
            s.facing = i % 2 == 0 ? 1 : 2;
            s.aimAngle = float((i * 7) % 30) - 15;
            for (auto& weapon : s.weapons) weapon->ammo = std::max(weapon->ammo, 1);
            if (Weapon* weapon = s.currentWeaponPtr()) weapon->fireHeld(s, world);
        }
        largest = std::max(largest, world.worldObjects().size());
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["maxObjects"] = double(world.report().maxWorldObjects);
    state.counters["largestSeen"] = double(largest);
}
BENCHMARK(BM_MatchFrameEverySoldierFiring)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// A whole match frame, 16 soldiers, on the arena's spawn points over a map of nothing but
// 100,000 copies of the arena's floor (the argument is the number of copies): a map made or
// damaged so that every platform lies on every other, which the index cannot split.
void BM_MatchFrameIdenticalPlatforms(benchmark::State& state) {
    bench::HeadlessMatchBench bench("vt_match_bench", VT_SOURCE_DIR, false);
    const GameMap arena = bench::mapFromSource(VT_SOURCE_DIR "/content/maps/arena.txt");
    GameMap map;
    for (int i = 0; i < int(state.range(0)); ++i) map.addPlatform(0, 600, 2000, 640);
    map.spawnPoints() = arena.spawnPoints();
    map.recomputeBounds();
    bench.start(map, 16, kFreeForAll, 300).setBotsThink(false);
    for (auto _ : state) bench.frame();
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MatchFrameIdenticalPlatforms)->Arg(100000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
