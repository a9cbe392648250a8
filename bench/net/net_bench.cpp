// Network play on the loopback address: a dedicated host with 15 clients in one process (see
// LoopbackMatch). BM_HostFrame measures the host's frame split into the world's part and the
// network's (the clients' messages taken, the frame made, sent and applied, the checksums),
// frames run back to back; BM_MatchFrameWithoutNetwork is the same sixteen-soldier match with
// no network at all. BM_InputLatency runs the match at the lockstep's pace of 12.5 ms a frame
// and follows every key movement of the clients to the frame that carries it back, and counts
// the host's traffic from ENet's sent-data totals.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <thread>

#include "bench/net/LoopbackMatch.h"

namespace {

constexpr int kWarmUpFrames = 300;
// A busy person moves about 12 keys a second; with one pass of the clients a frame at 80 frames
// a second that is one in 7 passes.
constexpr double kPressChance = 1.0 / 7.0;

void BM_MatchFrameWithoutNetwork(benchmark::State& state) {
    bench::HeadlessMatchBench bench("vt_net_bench_plain", VT_SOURCE_DIR, true);
    gProgram.preferences.graphicsQuality = 2;
    gProgram.preferences.dynamicEffectsScaling = false;
    gProgram.preferences.botChat = true;
    GameWorld& world = bench.start(bench::mapFromSource(VT_SOURCE_DIR "/content/maps/arena.txt"), 16,
                                   kFreeForAll, kWarmUpFrames, 1000000);
    world.setPersonInput(0, nullptr);
    for (auto _ : state) {
        const auto t0 = bench::LoopbackMatch::Clock::now();
        bench.frame();
        state.SetIterationTime(
            std::chrono::duration<double>(bench::LoopbackMatch::Clock::now() - t0).count());
    }
}
BENCHMARK(BM_MatchFrameWithoutNetwork)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void BM_HostFrame(benchmark::State& state) {
    bench::LoopbackMatch match("vt_net_bench_host", VT_SOURCE_DIR);
    std::string error;
    if (!match.start(&error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (int i = 0; i < kWarmUpFrames; ++i) {
        match.hostFrame();
        match.serviceClients(kPressChance, nullptr);
    }
    double network = 0;
    double world = 0;
    for (auto _ : state) {
        const bench::LoopbackMatch::FrameCost cost = match.hostFrame();
        network += double(cost.network);
        world += double(cost.world);
        state.SetIterationTime(double(cost.network + cost.world) * 1e-9);
        // The clients' own work is not the host's.
        match.serviceClients(kPressChance, nullptr);
    }
    const double frames = double(state.iterations());
    state.counters["worldUs"] = world / frames * 1e-3;
    state.counters["networkUs"] = network / frames * 1e-3;
    state.counters["networkPct"] = world > 0 ? 100.0 * network / world : 0.0;
    state.counters["clients"] = double(match.host().clientCount());
}
BENCHMARK(BM_HostFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void BM_InputLatency(benchmark::State& state) {
    using Clock = bench::LoopbackMatch::Clock;
    bench::LoopbackMatch match("vt_net_bench_latency", VT_SOURCE_DIR);
    std::string error;
    if (!match.start(&error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const auto frameTime = std::chrono::microseconds(12500);
    // Runs one paced frame: the host's frame on time, then the clients' passes while the host
    // waits for the next, a pass every quarter millisecond with one chance to press a key in
    // the frame, at a moment of its own.
    auto next = Clock::now();
    // The host's own work at this pace: its frames, and its passes over the clients' messages
    // while it waits, as the game's host takes them.
    double network = 0;
    double world = 0;
    auto pacedFrame = [&](std::vector<bench::LoopbackMatch::Latency>* latencies) {
        const bench::LoopbackMatch::FrameCost cost = match.hostFrame();
        network += double(cost.network);
        world += double(cost.world);
        next += frameTime;
        const int passes = 50;
        for (int pass = 0; pass < passes && Clock::now() < next; ++pass) {
            const auto t0 = Clock::now();
            match.host().service(0, bench::LoopbackMatch::nowMs());
            network += double(std::chrono::nanoseconds(Clock::now() - t0).count());
            match.serviceClients(kPressChance / passes, latencies);
            std::this_thread::sleep_until(std::min(next, Clock::now() + std::chrono::microseconds(250)));
        }
        std::this_thread::sleep_until(next);
    };
    for (int i = 0; i < 160; ++i) pacedFrame(nullptr);

    std::vector<bench::LoopbackMatch::Latency> latencies;
    network = 0;
    world = 0;
    const std::uint64_t sentBefore = match.host().connection().bytesSent();
    const auto startedAt = Clock::now();
    for (auto _ : state) pacedFrame(&latencies);
    const double seconds = std::chrono::duration<double>(Clock::now() - startedAt).count();
    const std::uint64_t sent = match.host().connection().bytesSent() - sentBefore;

    double frames = 0;
    double ms = 0;
    std::int64_t mostFrames = 0;
    double mostMs = 0;
    for (const auto& l : latencies) {
        frames += double(l.frames);
        ms += l.milliseconds;
        mostFrames = std::max(mostFrames, l.frames);
        mostMs = std::max(mostMs, l.milliseconds);
    }
    const double n = std::max<double>(1, double(latencies.size()));
    const double roundTrip = match.meanRoundTrip();
    state.counters["presses"] = double(latencies.size());
    state.counters["latencyFrames"] = frames / n;
    state.counters["latencyFramesMax"] = double(mostFrames);
    state.counters["latencyMs"] = ms / n;
    state.counters["latencyMsMax"] = mostMs;
    state.counters["roundTripMs"] = roundTrip;
    // The goal: at most 2 frames plus the round trip.
    state.counters["goalFrames"] = 2.0 + roundTrip / NetProtocol::kFrameMilliseconds;
    state.counters["clients"] = double(match.clientsRunning());
    state.counters["hostWorldUs"] = world / double(state.iterations()) * 1e-3;
    state.counters["hostNetworkUs"] = network / double(state.iterations()) * 1e-3;
    state.counters["hostNetworkPct"] = world > 0 ? 100.0 * network / world : 0.0;
    state.counters["hostKBps"] = double(sent) / seconds / 1024.0;
    state.counters["KBpsPerClient"] = double(sent) / seconds / 1024.0 / bench::LoopbackMatch::kClients;
}
// 800 frames at 80 a second: ten seconds of a match.
BENCHMARK(BM_InputLatency)->Iterations(800)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
