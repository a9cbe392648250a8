// Platform queries through the index against testing every platform, on generated maps of
// 200, 2,000 and 20,000 platforms: short shots, sight lines and the soldier sweep.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "game/world/Collision.h"
#include "game/world/GameMap.h"

namespace {

// Platforms at the density of a played map: the area grows with the count.
struct Fixture {
    GameMap map;
    std::vector<Segment> shots;
    std::vector<Segment> sightLines;
    std::vector<Vec2> soldiers;
};

// Builds the map and queries for a count on the first call and returns the cached fixture
// afterwards, so the index and full-scan benchmarks of one count work on the same geometry.
// Seeding the generator with the count makes a rerun of the same build draw the same numbers.
const Fixture& fixture(int count) {
    static std::map<int, std::unique_ptr<Fixture>> cache;
    auto& slot = cache[count];
    if (slot) return *slot;
    slot = std::make_unique<Fixture>();
    Fixture& f = *slot;
    std::mt19937 rng{std::uint32_t(count)};
    // The side grows with the square root of the count, which keeps 200 x 200 units of area per
    // platform: 200 platforms get a side of about 2,828 and 20,000 get about 28,284.
    const float side = 200.0f * std::sqrt(float(count));
    std::uniform_real_distribution<float> pos(0, side), width(20, 300), height(8, 40), unit(0, 1);
    for (int i = 0; i < count; ++i) {
        float l = pos(rng), t = pos(rng);
        f.map.addPlatform(l, t, l + width(rng), t + height(rng));
    }
    // The sweeps hand these bounds to moveSoldierBox, so they are computed once the last platform
    // is in.
    f.map.recomputeBounds();
    std::uniform_real_distribution<float> angle(0, 6.2831853f), shotLength(10, 40), sightLength(150, 600);
    // The count must stay 1024 because the query loops wrap their counter with & 1023. A shot and
    // a sight line of the same number share start and angle and differ in length alone.
    for (int i = 0; i < 1024; ++i) {
        float x = pos(rng), y = pos(rng), a = angle(rng);
        float s = shotLength(rng), l = sightLength(rng);
        f.shots.push_back({x, y, x + s * std::cos(a), y + s * std::sin(a)});
        f.sightLines.push_back({x, y, x + l * std::cos(a), y + l * std::sin(a)});
        f.soldiers.push_back({x, y});
    }
    return f;
}

// Platforms is either the map's index or a plain span, so one loop body times both ways of
// searching.
template <class Platforms>
void shots(benchmark::State& state, const Fixture& f, const Platforms& platforms) {
    std::size_t i = 0;
    for (auto _ : state) {
        // Query 1023 is followed by 1024 & 1023 = 0, so the list repeats without a branch.
        // DoNotOptimize keeps the compiler from dropping a trace whose result nobody reads.
        benchmark::DoNotOptimize(traceSegment(platforms, f.shots[i++ & 1023], kTracePlatforms));
    }
    state.SetItemsProcessed(state.iterations());
}

template <class Platforms>
void sightLines(benchmark::State& state, const Fixture& f, const Platforms& platforms) {
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(segmentBlocked(platforms, f.sightLines[i++ & 1023]));
    }
    state.SetItemsProcessed(state.iterations());
}

template <class Platforms>
void sweeps(benchmark::State& state, const Fixture& f, const Platforms& platforms) {
    std::size_t i = 0;
    for (auto _ : state) {
        // Position and velocity are fresh copies in each iteration, so a sweep starts from its
        // stored point whatever the one before it did.
        Vec2 pos = f.soldiers[i++ & 1023], vel{1.8f, 2.0f};
        benchmark::DoNotOptimize(moveSoldierBox(platforms, f.map.bounds(), pos, vel, 1.0f));
        benchmark::DoNotOptimize(pos);
    }
    state.SetItemsProcessed(state.iterations());
}

// The span carries the platforms without the index, which makes the templates above take the
// full-scan path.
std::span<const Platform> all(const Fixture& f) {
    return f.map.platforms();
}

void BM_ShotIndex(benchmark::State& s) {
    // The fixture is fetched before the timed loop starts, so generating the map is not measured.
    const Fixture& f = fixture(int(s.range(0)));
    shots(s, f, f.map.platformIndex());
}
void BM_ShotFullScan(benchmark::State& s) {
    const Fixture& f = fixture(int(s.range(0)));
    shots(s, f, all(f));
}
void BM_SightIndex(benchmark::State& s) {
    const Fixture& f = fixture(int(s.range(0)));
    sightLines(s, f, f.map.platformIndex());
}
void BM_SightFullScan(benchmark::State& s) {
    const Fixture& f = fixture(int(s.range(0)));
    sightLines(s, f, all(f));
}
void BM_SweepIndex(benchmark::State& s) {
    const Fixture& f = fixture(int(s.range(0)));
    sweeps(s, f, f.map.platformIndex());
}
void BM_SweepFullScan(benchmark::State& s) {
    const Fixture& f = fixture(int(s.range(0)));
    sweeps(s, f, all(f));
}

}  // namespace

BENCHMARK(BM_ShotIndex)->Arg(200)->Arg(2000)->Arg(20000);
BENCHMARK(BM_ShotFullScan)->Arg(200)->Arg(2000)->Arg(20000);
BENCHMARK(BM_SightIndex)->Arg(200)->Arg(2000)->Arg(20000);
BENCHMARK(BM_SightFullScan)->Arg(200)->Arg(2000)->Arg(20000);
BENCHMARK(BM_SweepIndex)->Arg(200)->Arg(2000)->Arg(20000);
BENCHMARK(BM_SweepFullScan)->Arg(200)->Arg(2000)->Arg(20000);

BENCHMARK_MAIN();
