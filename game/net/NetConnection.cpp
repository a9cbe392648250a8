/*
 * Runs one ENet host and hides it behind peer numbers, byte strings and NetEvents. listen or
 * connect initialises ENet, makes the host and hands both to the new object, whose destructor
 * gives them back. From then on service does the steady work: it moves datagrams, turns ENet's
 * events into NetEvents and folds the traffic counters into wider sums. Sending just queues, so
 * messages wait for the next service or flush. disconnect, disconnectNow and service share
 * leaving_, the peers whose remaining events are swallowed.
 */
#include "game/net/NetConnection.h"

#include <enet/enet.h>

#include <algorithm>

#include "game/net/NetProtocol.h"

namespace {

// A compressor that never compresses: ENet gives a host no place for its owner but its
// compressor's context, which the datagram intercept needs to find the loss generator. A
// datagram that claims to be compressed is refused (no peer of ours sends one).
std::size_t noCompress(void*, const ENetBuffer*, std::size_t, std::size_t, enet_uint8*, std::size_t) {
    // Zero tells ENet that nothing was gained, so the datagram goes out uncompressed.
    return 0;
}
std::size_t noDecompress(void*, const enet_uint8*, std::size_t, enet_uint8*, std::size_t) {
    return 0;
}

}  // namespace

NetConnection::NetConnection(ENetHost* host, bool isHost) : host_(host), isHost_(isHost) {}

NetConnection::~NetConnection() {
    if (host_) {
        // Whatever is still queued (a goodbye) leaves before the socket closes.
        enet_host_flush(host_);
        enet_host_destroy(host_);
    }
    // Balances the enet_initialize in listen or connect; their failure paths undo it themselves
    // while no object exists yet.
    enet_deinitialize();
}

std::unique_ptr<NetConnection> NetConnection::listen(std::uint16_t port, int maxPeers, std::string* error) {
    if (enet_initialize() != 0) {
        if (error) *error = "the network could not be initialised";
        return nullptr;
    }
    ENetAddress address{};
    address.host = ENET_HOST_ANY;
    address.port = port;
    // A request for 0 clients still makes one slot.
    maxPeers = std::clamp(maxPeers, 1, NetProtocol::kMaxClients);
    ENetHost* host = enet_host_create(&address, std::size_t(maxPeers), NetProtocol::kChannelCount, 0, 0);
    if (host == nullptr) {
        enet_deinitialize();
        if (error) *error = "port " + std::to_string(port) + " cannot be used";
        return nullptr;
    }
    return std::unique_ptr<NetConnection>(new NetConnection(host, true));
}

std::unique_ptr<NetConnection> NetConnection::connect(const std::string& addressText, std::uint16_t port,
                                                      std::string* error) {
    if (enet_initialize() != 0) {
        if (error) *error = "the network could not be initialised";
        return nullptr;
    }
    ENetAddress address{};
    // Resolving a name can block the caller while the system looks it up.
    if (enet_address_set_host(&address, addressText.c_str()) != 0) {
        enet_deinitialize();
        if (error) *error = "the address " + addressText + " is unknown";
        return nullptr;
    }
    address.port = port;
    ENetHost* host = enet_host_create(nullptr, 1, NetProtocol::kChannelCount, 0, 0);
    if (host == nullptr) {
        enet_deinitialize();
        if (error) *error = "no socket could be made";
        return nullptr;
    }
    // From here the object owns the host and the initialisation, so the early return below cleans
    // up through the destructor.
    std::unique_ptr<NetConnection> connection(new NetConnection(host, false));
    ENetPeer* peer = enet_host_connect(host, &address, NetProtocol::kChannelCount, 0);
    if (peer == nullptr) {
        if (error) *error = "no connection could be started";
        return nullptr;
    }
    // The 0 keeps ENet's default attempt limit. The times also bound the connection attempt
    // itself: a host that does not answer ends in a kDisconnected event with timedOut set and no
    // kConnected before it.
    enet_peer_timeout(peer, 0, NetProtocol::kTimeoutMinimumMilliseconds,
                      NetProtocol::kTimeoutMaximumMilliseconds);
    return connection;
}

std::uint16_t NetConnection::port() const {
    return host_->address.port;
}

ENetPeer* NetConnection::peerAt(int peer) const {
    if (peer < 0 || std::size_t(peer) >= host_->peerCount) return nullptr;
    return &host_->peers[peer];
}

// The number is the peer's slot in ENet's fixed array. It holds while the peer is connected and
// passes to a later peer once the slot is free, so it names a slot, not a person.
int NetConnection::numberOf(const ENetPeer* peer) const {
    return int(peer - host_->peers);
}

int NetConnection::interceptDatagram(ENetHost* host, ENetEvent*) {
    auto* self = static_cast<NetConnection*>(host->compressor.context);
    // 1: the datagram is consumed here, as if it had never arrived.
    return self != nullptr && self->loss_.drop() ? 1 : 0;
}

void NetConnection::setLoss(int percent, std::uint64_t seed) {
    loss_ = DatagramLoss(percent, seed);
    ENetCompressor compressor{};
    compressor.context = this;
    compressor.compress = noCompress;
    compressor.decompress = noDecompress;
    // The context is this object, which ENet does not own, so it gets nothing to destroy.
    compressor.destroy = nullptr;
    enet_host_compress(host_, &compressor);
    // At 0 percent the hook is taken out again. A dropped datagram goes unacknowledged, so channel
    // 0 messages in it are sent again while channel 1 messages are lost.
    host_->intercept = percent > 0 ? interceptDatagram : nullptr;
}

void NetConnection::service(std::uint32_t timeoutMs, std::vector<NetEvent>& events) {
    ENetEvent event{};
    // Only this call waits. A negative result, ENet's sign of failure, skips the loop just as 0
    // does, and no event reports it.
    int got = enet_host_service(host_, &event, timeoutMs);
    while (got > 0) {
        NetEvent out;
        out.peer = numberOf(event.peer);
        switch (event.type) {
            case ENET_EVENT_TYPE_CONNECT: {
                enet_peer_timeout(event.peer, 0, NetProtocol::kTimeoutMinimumMilliseconds,
                                  NetProtocol::kTimeoutMaximumMilliseconds);
                // One connection per address and port: a second one from where a peer is
                // connected already is turned away.
                bool duplicate = false;
                // Address and port must both match, so two clients behind one address, say on
                // ports 50000 and 50001, are both let in.
                for (std::size_t i = 0; i < host_->peerCount; ++i) {
                    const ENetPeer& other = host_->peers[i];
                    if (&other != event.peer && other.state == ENET_PEER_STATE_CONNECTED &&
                        other.address.host == event.peer->address.host &&
                        other.address.port == event.peer->address.port)
                        duplicate = true;
                }
                if (duplicate && isHost_) {
                    enet_peer_disconnect_now(event.peer, kDuplicate);
                    break;
                }
                out.kind = NetEvent::kConnected;
                events.push_back(std::move(out));
                break;
            }
            case ENET_EVENT_TYPE_RECEIVE:
                out.kind = NetEvent::kReceived;
                out.channel = event.channelID;
                // The bytes are copied because the packet is ours to free. It is freed before the
                // leaving_ check, so a swallowed message does not leak.
                out.data.assign(reinterpret_cast<const char*>(event.packet->data), event.packet->dataLength);
                enet_packet_destroy(event.packet);
                if (std::find(leaving_.begin(), leaving_.end(), out.peer) == leaving_.end())
                    events.push_back(std::move(out));
                break;
            case ENET_EVENT_TYPE_DISCONNECT: {
                auto leaving = std::find(leaving_.begin(), leaving_.end(), out.peer);
                if (leaving != leaving_.end()) {
                    // The goodbye is through. Were the number kept, the next peer in this slot
                    // would have its messages swallowed.
                    leaving_.erase(leaving);
                    break;
                }
                out.kind = NetEvent::kDisconnected;
                out.reason = event.data;
                // Every goodbye of ours carries a reason; a peer that fell silent comes with none.
                out.timedOut = event.data == 0;
                events.push_back(std::move(out));
                break;
            }
            default:
                break;
        }
        // Hands out events already queued, without waiting or touching the socket.
        got = enet_host_check_events(host_, &event);
    }
    countTraffic();
}

bool NetConnection::send(int peer, std::uint8_t channel, std::string_view bytes) {
    ENetPeer* p = peerAt(peer);
    if (p == nullptr || p->state != ENET_PEER_STATE_CONNECTED) return false;
    // Without the reliable flag ENet still sequences packets: one that arrives after a newer one
    // is discarded.
    const enet_uint32 flags = channel == 0 ? ENET_PACKET_FLAG_RELIABLE : 0;
    ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), flags);
    if (packet == nullptr) return false;
    // ENet takes the packet over only when this succeeds. True then means queued, not delivered.
    if (enet_peer_send(p, channel, packet) != 0) {
        enet_packet_destroy(packet);
        return false;
    }
    return true;
}

int NetConnection::sendToEach(std::span<const int> peers, std::uint8_t channel, std::string_view bytes) {
    if (peers.empty()) return 0;
    const enet_uint32 flags = channel == 0 ? ENET_PACKET_FLAG_RELIABLE : 0;
    ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), flags);
    if (packet == nullptr) return 0;
    int queued = 0;
    for (int peer : peers) {
        ENetPeer* p = peerAt(peer);
        if (p != nullptr && p->state == ENET_PEER_STATE_CONNECTED && enet_peer_send(p, channel, packet) == 0)
            ++queued;
    }
    // Each peer holds a reference until its copy has gone (and, reliable, been acknowledged);
    // with none the packet is ours to free.
    if (packet->referenceCount == 0) enet_packet_destroy(packet);
    return queued;
}

void NetConnection::flush() {
    enet_host_flush(host_);
    countTraffic();
}

void NetConnection::disconnect(int peer, Reason reason) {
    ENetPeer* p = peerAt(peer);
    if (p == nullptr || p->state == ENET_PEER_STATE_DISCONNECTED) return;
    // Listed once however often this is called, since the disconnect event removes a single entry.
    // The goodbye proceeds during later service calls, and meanwhile send refuses the peer because
    // it no longer counts as connected.
    if (std::find(leaving_.begin(), leaving_.end(), peer) == leaving_.end()) leaving_.push_back(peer);
    enet_peer_disconnect_later(p, reason);
}

void NetConnection::disconnectNow(int peer, Reason reason) {
    ENetPeer* p = peerAt(peer);
    // With no disconnect event to come, service would not clear an earlier disconnect's entry, so
    // it is erased here.
    if (p == nullptr) return;
    // ENet reports nothing of a peer dropped at once.
    leaving_.erase(std::remove(leaving_.begin(), leaving_.end(), peer), leaving_.end());
    // This goodbye is sent once and not acknowledged; if it is lost, the other end notices through
    // its own timeout.
    enet_peer_disconnect_now(p, reason);
}

bool NetConnection::connected(int peer) const {
    const ENetPeer* p = peerAt(peer);
    return p != nullptr && p->state == ENET_PEER_STATE_CONNECTED;
}

int NetConnection::connectedPeers() const {
    int n = 0;
    for (std::size_t i = 0; i < host_->peerCount; ++i)
        if (host_->peers[i].state == ENET_PEER_STATE_CONNECTED) ++n;
    return n;
}

// Stays above 0 while a goodbye is under way, when connectedPeers may already be 0.
int NetConnection::activePeers() const {
    int n = 0;
    for (std::size_t i = 0; i < host_->peerCount; ++i)
        if (host_->peers[i].state != ENET_PEER_STATE_DISCONNECTED) ++n;
    return n;
}

std::uint32_t NetConnection::roundTrip(int peer) const {
    const ENetPeer* p = peerAt(peer);
    // Until ENet has measured the peer this is its starting estimate, 500 ms, not a real round
    // trip.
    return p ? p->roundTripTime : 0;
}

std::string NetConnection::peerAddress(int peer) const {
    const ENetPeer* p = peerAt(peer);
    if (p == nullptr) return {};
    char text[64] = {};
    if (enet_address_get_host_ip(&p->address, text, sizeof text) != 0) return {};
    return std::string(text) + ":" + std::to_string(p->address.port);
}

// ENet's totals are 32 bits wide and would wrap, so they are moved into 64-bit sums and set to
// zero. With 1000 in sent_ and 200 in ENet's total, one call gives 1200 and a second straight
// after adds nothing, so the getters can call this freely.
void NetConnection::countTraffic() {
    sent_ += host_->totalSentData;
    received_ += host_->totalReceivedData;
    datagramsSent_ += host_->totalSentPackets;
    datagramsReceived_ += host_->totalReceivedPackets;
    host_->totalSentData = 0;
    host_->totalReceivedData = 0;
    host_->totalSentPackets = 0;
    host_->totalReceivedPackets = 0;
}

std::uint64_t NetConnection::bytesSent() {
    countTraffic();
    return sent_;
}

std::uint64_t NetConnection::bytesReceived() {
    countTraffic();
    return received_;
}

std::uint64_t NetConnection::datagramsSent() {
    countTraffic();
    return datagramsSent_;
}

std::uint64_t NetConnection::datagramsReceived() {
    countTraffic();
    return datagramsReceived_;
}
