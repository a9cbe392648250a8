#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/net/NetConnection.h"
#include "game/net/NetMessages.h"
#include "game/net/NetPerson.h"

// The host's side of a network match: lets clients in after the handshake, gives each joining
// person the highest-index soldier a bot drives, gathers everyone's input and makes the frames
// of the lockstep, which it sends to every client and keeps for those who join later.
class HostSession final {
public:
    // A line for the console and the log.
    using LineSink = std::function<void(const std::string&)>;

    // ownSoldier is the soldier of the host's own person, or -1 on a dedicated host. A person
    // whose welcome (the set-up and every frame so far) would be longer than joinStateLimit
    // bytes is refused: a client reads no longer welcome.
    HostSession(std::unique_ptr<NetConnection> connection, Handshake handshake, MatchSetup setup,
                std::string ownName, ActionKeys ownKeys, int ownSoldier, LineSink line,
                std::size_t joinStateLimit = NetProtocol::kMaxJoinStateSize);
    ~HostSession();
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    // Takes what the clients sent, waiting up to timeoutMs for the first of it: connections,
    // handshakes, input, chat, names, pings and departures. A malformed message drops its peer.
    void service(std::uint32_t timeoutMs, std::int64_t nowMs);
    // The host's own person's input of a frame of its own, for the next frame.
    void addOwnInput(const RecordedPerson& input);
    // The host's own chat line and name, in the next frame.
    void say(const std::string& text);
    void rename(const std::string& name);
    // The next frame: everyone's input since the last one and who joined and left. It is sent
    // to every client and kept for those who join later.
    NetFrame makeFrame(float step = 1.0f);
    // Sends the world's checksum after a frame to every client.
    void sendChecksum(std::uint32_t frame, std::uint64_t checksum);
    // Says goodbye to every client once its frames have gone, waiting at most timeoutMs.
    void end(std::uint32_t timeoutMs);

    std::uint32_t framesMade() const { return framesMade_; }
    const std::vector<NetPerson>& people() const { return people_; }
    // Clients in the match (not counting those still at the handshake).
    int clientCount() const;
    NetConnection& connection() { return *connection_; }

private:
    struct Pending {
        int connectionPeer = -1;
        bool handshakeSent = false;
    };
    void receive(int connectionPeer, const std::string& bytes, std::int64_t nowMs);
    void join(int connectionPeer, const JoinRequest& request);
    void drop(int connectionPeer, const std::string& why);
    void leave(NetPerson& person, const char* how);
    void sendTo(int connectionPeer, const NetMessage& message, std::uint8_t channel = 0);
    // Sends the same bytes to every client in the match, as one packet they share.
    void sendToClients(const std::string& bytes, std::uint8_t channel);
    NetPerson* personOf(int connectionPeer);
    // The highest-index soldier no person drives, or -1.
    int freeSoldier() const;
    bool withinRate(NetPerson& person, std::int64_t nowMs);

    std::unique_ptr<NetConnection> connection_;
    Handshake handshake_;
    MatchSetup setup_;
    LineSink line_;
    std::size_t joinStateLimit_;
    std::vector<NetPerson> people_;
    std::vector<Pending> pending_;
    // Events of the next frame.
    std::vector<FrameEvent> events_;
    // The bodies of every frame made so far as they were sent, for the clients that join later.
    std::string frameBodies_;
    std::uint32_t framesMade_ = 0;
    std::uint8_t nextNumber_ = 1;
    std::int64_t lastPingMs_ = 0;
    // Kept between calls so that a frame allocates neither.
    std::vector<NetEvent> received_;
    std::vector<int> clientPeers_;
};
