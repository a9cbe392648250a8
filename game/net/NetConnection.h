#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/net/DatagramLoss.h"
#include "game/net/NetEvent.h"

struct _ENetHost;
struct _ENetPeer;
struct _ENetEvent;

// One end of a network match over ENet: a host that listens for clients, or a client of one
// host. Two channels (NetProtocol): channel 0 reliable and ordered, channel 1 unreliable. Every
// peer falls silent for 2 to 5 seconds at most before it counts as gone. Nothing here reads a
// message: the bytes go to MessageCodec.
class NetConnection final {
public:
    // Why a peer was disconnected, sent with the goodbye. Never 0: ENet reports a peer that
    // fell silent as a disconnection with 0.
    enum Reason : std::uint32_t {
        kLeft = 1,
        kRefused = 2,
        kMalformed = 3,
        kHostEnded = 4,
        kDuplicate = 5,
    };

    ~NetConnection();
    NetConnection(const NetConnection&) = delete;
    NetConnection& operator=(const NetConnection&) = delete;

    // A host on every address at the port (0: one the system picks), for at most maxPeers
    // clients; null with the reason in *error when the port cannot be had.
    static std::unique_ptr<NetConnection> listen(std::uint16_t port, int maxPeers, std::string* error);
    // A client that starts to connect to the host at address:port; the connection is made when
    // a kConnected event comes. Null when the address does not resolve.
    static std::unique_ptr<NetConnection> connect(const std::string& address, std::uint16_t port,
                                                  std::string* error);

    bool isHost() const { return isHost_; }
    // The port this end's socket is bound to (the one chosen for a host given port 0).
    std::uint16_t port() const;
    // Sends what is queued, waits up to timeoutMs for the first event and takes every event
    // that waits then. A second connection from an address and port that has one is refused
    // here and never reported.
    void service(std::uint32_t timeoutMs, std::vector<NetEvent>& events);
    // Queues a message: reliable and ordered on channel 0, unreliable on channel 1. False when
    // the peer is not connected.
    bool send(int peer, std::uint8_t channel, std::string_view bytes);
    // Queues one message for several peers as one packet they all share: the bytes are copied
    // once however many peers there are. Peers not connected are passed over; the number of
    // peers it was queued for.
    int sendToEach(std::span<const int> peers, std::uint8_t channel, std::string_view bytes);
    // Sends what is queued now.
    void flush();
    // Says goodbye once what is queued for the peer has gone. From now on nothing of the peer
    // is reported, its disconnection neither.
    void disconnect(int peer, Reason reason);
    // Drops the peer at once, without waiting for anything; nothing of it is reported.
    void disconnectNow(int peer, Reason reason);
    bool connected(int peer) const;
    int connectedPeers() const;
    // Peers in any state but gone: connecting, connected or still saying goodbye.
    int activePeers() const;
    // ENet's mean round trip of the peer in milliseconds.
    std::uint32_t roundTrip(int peer) const;
    // "a.b.c.d:port" of the peer.
    std::string peerAddress(int peer) const;
    // Bytes this end has sent and received in all (ENet's counters, summed so they never wrap).
    std::uint64_t bytesSent();
    std::uint64_t bytesReceived();
    // Datagrams this end has sent and received in all, ENet's acknowledgements among them.
    std::uint64_t datagramsSent();
    std::uint64_t datagramsReceived();
    // Drops a share of the datagrams this end receives, from a generator of its own.
    void setLoss(int percent, std::uint64_t seed);
    int lossPercent() const { return loss_.percent(); }

private:
    NetConnection(_ENetHost* host, bool isHost);
    _ENetPeer* peerAt(int peer) const;
    int numberOf(const _ENetPeer* peer) const;
    void countTraffic();
    static int interceptDatagram(_ENetHost* host, _ENetEvent* event);

    _ENetHost* host_ = nullptr;
    bool isHost_ = false;
    DatagramLoss loss_;
    std::uint64_t sent_ = 0;
    std::uint64_t received_ = 0;
    std::uint64_t datagramsSent_ = 0;
    std::uint64_t datagramsReceived_ = 0;
    // Peers this end said goodbye to, until their disconnection is through.
    std::vector<int> leaving_;
};
