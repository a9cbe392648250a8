#pragma once

// A sixteen-person network match in one process: a dedicated host running the world of a
// free-for-all on the arena map and 15 clients over 127.0.0.1 (the host's port picked by the
// system). The clients run no world of their own: they take the host's frames and press their
// action keys at a busy person's rate (about 12 key movements a second), which is all the host
// sees of them. Every wait is bounded. The host's cost is counted in the CPU time of this thread
// while the host works, so the clients' passes in between are not part of it.
#include <time.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/world/HeadlessMatchBench.h"
#include "game/net/ClientSession.h"
#include "game/net/HostSession.h"
#include "game/platform/Random.h"
#include "game/shell/NetPlay.h"
#include "game/world/WorldChecksum.h"

namespace bench {

// This thread's CPU time in nanoseconds: what a frame cost, however busy the machine is.
inline std::int64_t threadCpuNs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return std::int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// The match both the network match and the one without network play: sixteen soldiers in a
// free-for-all on arena, high detail, bot chat, a frag limit out of reach, soldier 0 a bot.
inline GameWorld& startSixteenSoldierMatch(HeadlessMatchBench& bench, const std::string& sourceDir) {
    gProgram.preferences.graphicsQuality = 2;
    gProgram.preferences.dynamicEffectsScaling = false;
    gProgram.preferences.botChat = true;
    GameWorld& world =
        bench.start(mapFromSource(sourceDir + "/content/maps/arena.txt"), 16, kFreeForAll, 0, 1000000);
    world.setLockstep(true);
    world.setPersonInput(0, nullptr);
    return world;
}

class LoopbackMatch {
public:
    using Clock = std::chrono::steady_clock;

    // A key movement a client sent and has not yet seen come back in a frame.
    struct Press {
        Clock::time_point sentAt;
        // The last frame the client had when it pressed.
        std::int64_t frameAtPress = -1;
    };
    struct Client {
        std::unique_ptr<ClientSession> session;
        std::int64_t lastFrame = -1;
        std::deque<Press> waiting;
        RecordedPerson held;
        // The records of the client's own person in the frames, read in order.
        RecordedPersonDecoder own;
    };
    // Where the host's frame went, in nanoseconds of CPU time: the network's part (the clients'
    // messages taken, the frame made and sent, the checksum) and the world's (the frame's input
    // handed to the soldiers and the world run), which a match without network has as well.
    struct FrameCost {
        std::int64_t network = 0;
        std::int64_t world = 0;
    };
    // A key movement's way back: frames from the one the client had to the one that carried it,
    // and the milliseconds between.
    struct Latency {
        std::int64_t frames = 0;
        double milliseconds = 0;
    };

    static constexpr int kClients = 15;
    static constexpr ActionKeys kKeys = {30, 32, 17, 31, 57, 44, 45, 46, 47, 16, 18, 29};

    LoopbackMatch(const std::string& folderName, const std::string& sourceDir)
        : bench_(folderName, sourceDir, true), random_(7) {}

    // Starts the world, listens, connects the clients and waits (at most 10 seconds) until all
    // are welcomed. False when they are not.
    bool start(std::string* error) {
        world_ = &startSixteenSoldierMatch(bench_, sourceDir());
        auto connection = NetConnection::listen(0, NetProtocol::kMaxClients, error);
        if (!connection) return false;
        const std::uint16_t port = connection->port();
        MatchSetup setup;
        setup.mapName = "arena.vtm";
        setup.players = kClients + 1;
        auto host = std::make_unique<HostSession>(std::move(connection), handshake("arena.vtm"), setup,
                                                  "Host", kKeys, -1, [](const std::string&) {});
        host_ = host.get();
        net_ = std::make_unique<NetPlay>(std::move(host));
        net_->ownNumber = -1;
        for (int i = 0; i < kClients; ++i) {
            auto c = NetConnection::connect("127.0.0.1", port, error);
            if (!c) return false;
            Client client;
            client.session = std::make_unique<ClientSession>(
                std::move(c), [](const std::string& map) { return handshake(map); },
                "Client " + std::to_string(i + 1), kKeys);
            clients_.push_back(std::move(client));
        }
        const auto end = Clock::now() + std::chrono::seconds(10);
        while (Clock::now() < end) {
            host_->service(1, nowMs());
            int running = 0;
            for (Client& c : clients_) {
                c.session->service(0, nowMs());
                c.session->takeWelcome();
                running += c.session->state() == ClientSession::kRunning;
            }
            if (running == kClients && host_->clientCount() == kClients) return true;
        }
        *error = "the clients were not all welcomed within 10 seconds";
        for (Client& c : clients_)
            if (c.session->state() == ClientSession::kEnded) {
                *error += ": " + c.session->reason();
                break;
            }
        return false;
    }

    // The host's frame as the game runs it: the clients' messages, the frame made and sent,
    // the world run with everyone's input, and every 80 frames the checksum. The frame made goes
    // to *made when asked.
    FrameCost hostFrame(NetFrame* made = nullptr) {
        FrameCost cost;
        const std::int64_t t0 = threadCpuNs();
        host_->service(0, nowMs());
        const NetFrame frame = host_->makeFrame();
        const std::int64_t t1 = threadCpuNs();
        net_->applyFrame(frame, *world_, [](const std::string&) {});
        bench_.frame();
        const std::int64_t t2 = threadCpuNs();
        if ((frame.number + 1) % NetProtocol::kChecksumInterval == 0)
            host_->sendChecksum(frame.number, worldChecksum(*world_, gRandom.state()));
        const std::int64_t t3 = threadCpuNs();
        cost.network = (t1 - t0) + (t3 - t2);
        cost.world = t2 - t1;
        if (made != nullptr) *made = frame;
        return cost;
    }
    // The host's pass over the clients' messages while it waits for the next frame, in
    // nanoseconds of CPU time.
    std::int64_t hostPass() {
        const std::int64_t t0 = threadCpuNs();
        host_->service(0, nowMs());
        return threadCpuNs() - t0;
    }

    // One pass of every client: what the host sent, the frames taken (the way back of each key
    // movement they carry goes to latencies), and a key movement with the chance given.
    void serviceClients(double pressChance, std::vector<Latency>* latencies) {
        for (Client& c : clients_) {
            c.session->service(0, nowMs());
            NetFrame frame;
            while (c.session->nextFrame(frame)) {
                c.lastFrame = frame.number;
                for (const PersonRecord& record : frame.inputs) {
                    if (record.peer != c.session->peerNumber()) continue;
                    std::size_t at = 0;
                    c.own.decode(record.record, at);
                    const std::size_t keys = c.own.input().keys.size();
                    for (std::size_t k = 0; k < keys && !c.waiting.empty(); ++k) {
                        const Press press = c.waiting.front();
                        c.waiting.pop_front();
                        if (latencies != nullptr && press.frameAtPress >= 0)
                            latencies->push_back(
                                {frame.number - press.frameAtPress,
                                 std::chrono::duration<double, std::milli>(Clock::now() - press.sentAt)
                                     .count()});
                    }
                }
            }
            if (std::uniform_real_distribution<double>(0, 1)(random_) >= pressChance) {
                // As the game's client does every frame: what waited for the input interval goes.
                c.session->sendInput(c.held, std::int64_t(nowMs()));
                c.session->connection().flush();
                continue;
            }
            const std::uint8_t scan =
                kKeys[std::uniform_int_distribution<std::size_t>(0, kKeys.size() - 1)(random_)];
            c.held.held[scan] ^= 0x80;
            RecordedPerson input = c.held;
            input.keys.push_back({scan, c.held.held[scan] != 0});
            c.session->sendInput(input, std::int64_t(nowMs()));
            // Out now, as the game's next pass of the client sends it.
            c.session->connection().flush();
            c.waiting.push_back({Clock::now(), c.lastFrame});
        }
    }

    int clientsRunning() const {
        int n = 0;
        for (const Client& c : clients_) n += c.session->state() == ClientSession::kRunning;
        return n;
    }
    // ENet's mean round trip of the clients to the host, in milliseconds.
    double meanRoundTrip() {
        double sum = 0;
        for (Client& c : clients_) sum += c.session->connection().roundTrip(0);
        return sum / kClients;
    }
    HostSession& host() { return *host_; }
    std::uint64_t checksum() const { return worldChecksum(*world_, gRandom.state()); }
    GameWorld& world() { return *world_; }

    ~LoopbackMatch() {
        if (host_ != nullptr) host_->end(0);
        for (Client& c : clients_) c.session->leave("");
    }
    LoopbackMatch(const LoopbackMatch&) = delete;
    LoopbackMatch& operator=(const LoopbackMatch&) = delete;

    static std::int64_t nowMs() {
        return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count();
    }

private:
    // Both ends are this installation: the handshakes agree.
    static Handshake handshake(const std::string& mapName) {
        Handshake h;
        h.programVersion = "Vantors II bench";
        h.recordingVersion = 2;
        h.mapName = mapName;
        // A map of size 0 is one the installation does not have.
        h.mapSize = 1;
        h.mapHash = 1;
        return h;
    }
    static std::string sourceDir() { return VT_SOURCE_DIR; }

    HeadlessMatchBench bench_;
    GameWorld* world_ = nullptr;
    std::unique_ptr<NetPlay> net_;
    HostSession* host_ = nullptr;
    std::vector<Client> clients_;
    std::mt19937_64 random_;
};

}  // namespace bench
