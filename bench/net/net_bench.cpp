// Network play on the loopback address: a dedicated host with 15 clients in one process (see
// LoopbackMatch). BM_HostFrame measures the host's CPU time a frame, frames run back to back,
// split into the world's part and the network's (the clients' messages taken, the frame made
// and sent, the checksums), and then runs the very same frames in the same match without
// network (ReplayedMatch): the host's cost against a match without network is the ratio of the
// two. It counts the datagrams the host sends and receives a frame. BM_LoopbackDatagramsFloor
// is the kernel's share of those datagrams alone, on plain sockets. BM_InputLatency runs the match at the
// lockstep's pace of 12.5 ms a frame and follows every key movement of the clients to the frame that carries
// it back, and counts the host's traffic from ENet's sent-data totals.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <thread>

#include "bench/net/LoopbackMatch.h"
#include "bench/net/ReplayedMatch.h"

namespace {

constexpr int kWarmUpFrames = 300;
// A busy person moves about 12 keys a second; with one pass of the clients a frame at 80 frames
// a second that is one in 7 passes.
constexpr double kPressChance = 1.0 / 7.0;

void BM_HostFrame(benchmark::State& state) {
    std::vector<NetFrame> frames;
    double network = 0;
    double world = 0;
    std::uint64_t datagramsSent = 0;
    std::uint64_t datagramsReceived = 0;
    std::uint64_t bytesSent = 0;
    int clients = 0;
    std::uint64_t hostChecksum = 0;
    {
        bench::LoopbackMatch match("vt_net_bench_host", VT_SOURCE_DIR);
        std::string error;
        if (!match.start(&error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        NetFrame frame;
        for (int i = 0; i < kWarmUpFrames; ++i) {
            match.hostFrame(&frame);
            frames.push_back(frame);
            match.serviceClients(kPressChance, nullptr);
        }
        NetConnection& connection = match.host().connection();
        const std::uint64_t sentBefore = connection.datagramsSent();
        const std::uint64_t receivedBefore = connection.datagramsReceived();
        const std::uint64_t bytesBefore = connection.bytesSent();
        for (auto _ : state) {
            const bench::LoopbackMatch::FrameCost cost = match.hostFrame(&frame);
            frames.push_back(frame);
            network += double(cost.network);
            world += double(cost.world);
            state.SetIterationTime(double(cost.network + cost.world) * 1e-9);
            // The clients' own work is not the host's.
            match.serviceClients(kPressChance, nullptr);
        }
        datagramsSent = connection.datagramsSent() - sentBefore;
        datagramsReceived = connection.datagramsReceived() - receivedBefore;
        bytesSent = connection.bytesSent() - bytesBefore;
        clients = match.host().clientCount();
        hostChecksum = match.checksum();
    }
    // The same frames again in a world without network: the warm-up untimed, then the frames
    // the host was timed on.
    bench::ReplayedMatch plain("vt_net_bench_plain", VT_SOURCE_DIR);
    double withoutNetwork = 0;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const std::int64_t cost = plain.frame(frames[i]);
        if (i >= std::size_t(kWarmUpFrames)) withoutNetwork += double(cost);
    }
    state.counters["sameMatch"] = plain.checksum() == hostChecksum ? 1 : 0;
    state.counters["withoutNetworkUs"] = withoutNetwork / double(state.iterations()) * 1e-3;
    state.counters["extraPct"] = 100.0 * ((network + world) / withoutNetwork - 1.0);
    const double n = double(state.iterations());
    state.counters["hostUs"] = (network + world) / n * 1e-3;
    state.counters["worldUs"] = world / n * 1e-3;
    state.counters["networkUs"] = network / n * 1e-3;
    state.counters["networkPct"] = world > 0 ? 100.0 * network / world : 0.0;
    state.counters["datagramsSent"] = double(datagramsSent) / n;
    state.counters["datagramsReceived"] = double(datagramsReceived) / n;
    state.counters["bytesPerDatagram"] = datagramsSent > 0 ? double(bytesSent) / double(datagramsSent) : 0.0;
    state.counters["clients"] = double(clients);
}
// The host's frames back to back, 3,000 after the warm-up.
BENCHMARK(BM_HostFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3000);

// What the kernel alone asks of the host for one frame on this machine, without ENet: one
// datagram of a frame's size to each of 15 sockets on 127.0.0.1 and the 15 small answers taken
// (one a client, as ENet's acknowledgements come), counted in the host's CPU time. On the
// loopback address the sender's thread also delivers each datagram to its receiver.
void BM_LoopbackDatagramsFloor(benchmark::State& state) {
    const std::size_t frameBytes = std::size_t(state.range(0));
    auto openSocket = [] {
        const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        return std::pair<int, sockaddr_in>(fd, address);
    };
    const auto host = openSocket();
    std::vector<std::pair<int, sockaddr_in>> clients;
    for (int i = 0; i < bench::LoopbackMatch::kClients; ++i) clients.push_back(openSocket());
    const std::string frame(frameBytes, 'f');
    const std::string answer(12, 'a');
    char buffer[1500];
    double hostNs = 0;
    for (auto _ : state) {
        const std::int64_t t0 = bench::threadCpuNs();
        for (const auto& c : clients)
            sendto(host.first, frame.data(), frame.size(), 0, reinterpret_cast<const sockaddr*>(&c.second),
                   sizeof c.second);
        while (recv(host.first, buffer, sizeof buffer, 0) > 0) {
        }
        const std::int64_t cost = bench::threadCpuNs() - t0;
        hostNs += double(cost);
        state.SetIterationTime(double(cost) * 1e-9);
        for (const auto& c : clients) {
            while (recv(c.first, buffer, sizeof buffer, 0) > 0) {
            }
            sendto(c.first, answer.data(), answer.size(), 0, reinterpret_cast<const sockaddr*>(&host.second),
                   sizeof host.second);
        }
    }
    close(host.first);
    for (const auto& c : clients) close(c.first);
    state.counters["hostUs"] = hostNs / double(state.iterations()) * 1e-3;
}
// A frame's datagram of 40 bytes (the frame with ENet's headers).
BENCHMARK(BM_LoopbackDatagramsFloor)
    ->Arg(40)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(3000);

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
            network += double(match.hostPass());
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
