/*
 * Runs NetConnection hosts and clients against each other over real sockets in one thread. The
 * Loopback fixture owns both ends and collects their events, and until keeps servicing them while
 * a test waits for a condition. Nothing moves unless the ends are serviced, so a test sends, waits
 * with until, and then looks at the collected events. The tests cover delivery, sending to several
 * peers, packet loss, disconnects and the limits on who may connect.
 */
#include "game/net/NetConnection.h"

#include <enet/enet.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "game/net/NetProtocol.h"

namespace {

using Clock = std::chrono::steady_clock;

// Both ends of a connection on the loopback address, serviced together; every wait is bounded.
struct Loopback : testing::Test {
    std::unique_ptr<NetConnection> host;
    std::vector<std::unique_ptr<NetConnection>> clients;
    // Events pile up over a whole test and are not cleared, so the tests count them from the
    // start. clientEvents[i] belongs to clients[i].
    std::vector<NetEvent> hostEvents;
    std::vector<std::vector<NetEvent>> clientEvents;

    void SetUp() override { listen(NetProtocol::kMaxClients); }

    void listen(int peers) {
        std::string error;
        // Port 0 lets the system choose a free one, so test runs don't collide. Clients take the
        // real number from host->port().
        host = NetConnection::listen(0, peers, &error);
        ASSERT_TRUE(host) << error;
        ASSERT_NE(host->port(), 0);
    }
    // Returns before the connection is made; wait for kConnected before relying on it. The
    // reference survives later calls, because the vector holds pointers, but not a reset of that
    // client.
    NetConnection& addClient() {
        std::string error;
        clients.push_back(NetConnection::connect("127.0.0.1", host->port(), &error));
        clientEvents.emplace_back();
        // An ASSERT can't be used here, as it returns without a value and this function has to
        // return a reference.
        EXPECT_TRUE(clients.back()) << error;
        return *clients.back();
    }
    void serviceAll() {
        // A client that a test has reset is passed over below, which is how a test makes one fall
        // silent.
        host->service(1, hostEvents);
        for (std::size_t i = 0; i < clients.size(); ++i)
            if (clients[i]) clients[i]->service(1, clientEvents[i]);
    }
    // Services every end until the condition holds; false when it did not within the time.
    bool until(const std::function<bool()>& done, int milliseconds = 5000) {
        // A steady clock keeps the limit right when the system time is changed.
        const auto end = Clock::now() + std::chrono::milliseconds(milliseconds);
        while (Clock::now() < end) {
            serviceAll();
            if (done()) return true;
        }
        return false;
    }
    static int count(const std::vector<NetEvent>& events, NetEvent::Kind kind) {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (const NetEvent& e : events) n += e.kind == kind;
        return n;
    }
    // The data of the messages on one channel, in order of arrival, so comparing it with what was
    // sent checks content, order and duplicates at once.
    static std::vector<std::string> received(const std::vector<NetEvent>& events, std::uint8_t channel) {
        std::vector<std::string> out;
        for (const NetEvent& e : events)
            if (e.kind == NetEvent::kReceived && e.channel == channel) out.push_back(e.data);
        return out;
    }
};

TEST_F(Loopback, ReliableMessagesArriveWholeAndInOrderBothWays) {
    NetConnection& client = addClient();
    ASSERT_TRUE(until([&] {
        return count(clientEvents[0], NetEvent::kConnected) == 1 &&
               count(hostEvents, NetEvent::kConnected) == 1;
    }));
    const int peer = hostEvents[0].peer;
    EXPECT_TRUE(host->connected(peer));
    // rfind from position 0 tests for a prefix. The port after it is the one the system gave the
    // client, so it can't be predicted.
    EXPECT_EQ(host->peerAddress(peer).rfind("127.0.0.1:", 0), 0u);
    std::vector<std::string> sent;
    for (int i = 0; i < 200; ++i) {
        // Sizes from one byte to several datagrams.
        sent.push_back(std::string(std::size_t(1 + i * 37), char('a' + i % 26)));
        ASSERT_TRUE(host->send(peer, NetProtocol::kReliableChannel, sent.back()));
        // For a client, peer 0 is the host. The last message has 1 + 199 * 37 = 7364 bytes, too
        // many for one Ethernet-sized datagram.
        ASSERT_TRUE(client.send(0, NetProtocol::kReliableChannel, sent.back()));
    }
    ASSERT_TRUE(until([&] {
        return received(clientEvents[0], 0).size() == sent.size() &&
               received(hostEvents, 0).size() == sent.size();
    }));
    EXPECT_EQ(received(clientEvents[0], 0), sent);
    EXPECT_EQ(received(hostEvents, 0), sent);
    // The payloads add up to 736,500 bytes and the bound is 740,000, so the count has to cover
    // more than the payloads.
    EXPECT_GT(host->bytesSent(), 200u * 37u * 100u);
}

TEST_F(Loopback, OneMessageForSeveralPeersReachesEveryConnectedOneWhole) {
    addClient();
    addClient();
    addClient();
    ASSERT_TRUE(until([&] { return count(hostEvents, NetEvent::kConnected) == 3; }));
    // Peers are taken in the order the host reported them, which need not be the order of clients.
    // The test therefore counts the clients that got everything instead of naming one.
    const int gone = hostEvents[0].peer, kept = hostEvents[1].peer, dropped = hostEvents[2].peer;
    host->disconnectNow(gone, NetConnection::kLeft);
    // Peers gone and numbers of none are passed over; for nobody the packet is not kept.
    EXPECT_EQ(
        host->sendToEach(std::vector<int>{gone, kept, dropped, 99}, NetProtocol::kReliableChannel, "frame 1"),
        2);
    // The return value is the number of peers the message was queued for.
    EXPECT_EQ(host->sendToEach(std::vector<int>{kept, dropped}, NetProtocol::kPingChannel, "ping"), 2);
    EXPECT_EQ(host->sendToEach(std::vector<int>{gone}, NetProtocol::kReliableChannel, "lost"), 0);
    EXPECT_EQ(host->sendToEach({}, NetProtocol::kReliableChannel, "lost"), 0);
    // A peer dropped while the shared packet waits lets go of it; the other still sends it.
    host->disconnectNow(dropped, NetConnection::kMalformed);
    auto gotAll = [&](const std::vector<NetEvent>& events) {
        return received(events, NetProtocol::kReliableChannel) == std::vector<std::string>{"frame 1"} &&
               received(events, NetProtocol::kPingChannel) == std::vector<std::string>{"ping"};
    };
    ASSERT_TRUE(until([&] {
        int whole = 0;
        for (const auto& events : clientEvents) whole += gotAll(events);
        return whole == 1;
    }));
    // A condition that never holds just keeps the ends running for 100 ms, so a late delivery to
    // one of the removed peers would show in the second count.
    until([] { return false; }, 100);
    int whole = 0;
    for (const auto& events : clientEvents) whole += gotAll(events);
    EXPECT_EQ(whole, 1);
}

TEST_F(Loopback, ALossOfAThirdSlowsReliableMessagesButLosesNone) {
    NetConnection& client = addClient();
    // The loss is set before the first servicing, so it affects the connecting too. Lost packets
    // are sent again after a delay, hence the longer limits of 15 and 20 seconds.
    host->setLoss(30, 1);
    client.setLoss(30, 2);
    ASSERT_TRUE(until(
        [&] {
            return count(hostEvents, NetEvent::kConnected) == 1 &&
                   count(clientEvents[0], NetEvent::kConnected) == 1;
        },
        15000));
    std::vector<std::string> sent;
    for (int i = 0; i < 100; ++i) {
        sent.push_back("frame " + std::to_string(i));
        ASSERT_TRUE(host->send(hostEvents[0].peer, NetProtocol::kReliableChannel, sent.back()));
    }
    // With >= a duplicate ends the wait and fails in the comparison below, where the difference is
    // visible.
    ASSERT_TRUE(until([&] { return received(clientEvents[0], 0).size() >= sent.size(); }, 20000));
    EXPECT_EQ(received(clientEvents[0], 0), sent);
    EXPECT_EQ(count(hostEvents, NetEvent::kDisconnected), 0);
}

TEST_F(Loopback, AGoodbyeIsAReasonAndSilenceATimeout) {
    NetConnection& a = addClient();
    NetConnection& b = addClient();
    ASSERT_TRUE(until([&] { return count(hostEvents, NetEvent::kConnected) == 2; }));
    EXPECT_EQ(host->connectedPeers(), 2);
    a.disconnect(0, NetConnection::kLeft);
    ASSERT_TRUE(until([&] { return count(hostEvents, NetEvent::kDisconnected) == 1; }));
    // This refers into hostEvents, which may reallocate when further events arrive, so it has to
    // be read before the next wait.
    const NetEvent& bye = hostEvents.back();
    EXPECT_FALSE(bye.timedOut);
    EXPECT_EQ(bye.reason, NetConnection::kLeft);
    // b stops answering: the host counts it gone within ENet's maximum timeout and a margin.
    clients[1].reset();
    (void)b;
    // The second client was destroyed without a goodbye, so the host can learn of it from the
    // silence alone.
    const auto start = Clock::now();
    ASSERT_TRUE(until([&] { return count(hostEvents, NetEvent::kDisconnected) == 2; }, 12000));
    EXPECT_TRUE(hostEvents.back().timedOut);
    // The host must not give up too early either, since a short gap in the traffic is no
    // disconnect.
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(NetProtocol::kTimeoutMinimumMilliseconds));
    EXPECT_EQ(host->connectedPeers(), 0);
}

TEST_F(Loopback, APeerTheHostDropsIsNeverReportedAgain) {
    NetConnection& client = addClient();
    ASSERT_TRUE(until([&] {
        return count(hostEvents, NetEvent::kConnected) == 1 &&
               count(clientEvents[0], NetEvent::kConnected) == 1;
    }));
    const int peer = hostEvents[0].peer;
    // This message may still be on its way when the host drops the peer, and it must not bring the
    // peer back.
    client.send(0, NetProtocol::kReliableChannel, "before");
    host->disconnect(peer, NetConnection::kMalformed);
    ASSERT_TRUE(until([&] { return count(clientEvents[0], NetEvent::kDisconnected) == 1; }));
    EXPECT_EQ(clientEvents[0].back().reason, NetConnection::kMalformed);
    // The host began this disconnect itself, so it gets no event for it. The 200 ms leave time for
    // a wrong one to turn up.
    until([] { return false; }, 200);
    EXPECT_EQ(count(hostEvents, NetEvent::kDisconnected), 0);
    EXPECT_FALSE(host->connected(peer));
}

TEST_F(Loopback, TheHostTakesNoMoreClientsThanItsLimit) {
    // Replaces the host from SetUp. It has to come before the clients, which connect to the port
    // the host has at that moment.
    listen(2);
    addClient();
    addClient();
    addClient();
    ASSERT_TRUE(until([&] { return count(hostEvents, NetEvent::kConnected) == 2; }));
    // The third client gets another second to try, so a host that let it in late would be caught.
    until([] { return false; }, 1000);
    EXPECT_EQ(count(hostEvents, NetEvent::kConnected), 2);
    int connectedClients = 0;
    for (const auto& events : clientEvents) connectedClients += count(events, NetEvent::kConnected);
    EXPECT_EQ(connectedClients, 2);
}

TEST_F(Loopback, ASecondConnectionFromOneAddressAndPortIsRefused) {
    // A raw ENet end with two peers connects twice from its one socket.
    ASSERT_EQ(enet_initialize(), 0);
    // A null address makes this a client end. It has room for two peers, which then share one
    // socket and so one address and port.
    ENetHost* twice = enet_host_create(nullptr, 2, NetProtocol::kChannelCount, 0, 0);
    ASSERT_NE(twice, nullptr);
    ENetAddress address{};
    enet_address_set_host(&address, "127.0.0.1");
    address.port = host->port();
    ENetPeer* first = enet_host_connect(twice, &address, NetProtocol::kChannelCount, 0);
    ENetPeer* second = enet_host_connect(twice, &address, NetProtocol::kChannelCount, 0);
    ASSERT_TRUE(first && second);
    int connects = 0, disconnects = 0;
    until([&] {
        ENetEvent e{};
        // until services just the fixture's own ends, so this one is drained inside the condition.
        // The timeout of 0 keeps it from blocking, and the counters add up over the calls.
        while (enet_host_service(twice, &e, 0) > 0) {
            connects += e.type == ENET_EVENT_TYPE_CONNECT;
            disconnects += e.type == ENET_EVENT_TYPE_DISCONNECT;
        }
        // The raw end sees both connections made before one is closed again, whereas the host
        // reports just the one it keeps.
        return connects == 2 && disconnects == 1;
    });
    EXPECT_EQ(count(hostEvents, NetEvent::kConnected), 1);
    EXPECT_EQ(host->connectedPeers(), 1);
    EXPECT_EQ(disconnects, 1);
    // Destroying the host also frees its two peers, and it has to happen before ENet is shut down.
    enet_host_destroy(twice);
    enet_deinitialize();
}

}  // namespace
