/*
 * Runs a host and its clients over real loopback connections, all serviced in turn from the one
 * test thread. Host frames are made only when a test asks for one and are kept in `made`, while
 * each pass of the service loop gathers what the clients got into `received`. The tests compare
 * the two lists, or pick events and decoded input records out of them. A client has to reach its
 * running state before a test counts on its frames or input. Peers that break the protocol send
 * raw bytes instead of using a client session.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>

#include "game/net/ClientSession.h"
#include "game/net/HostSession.h"
#include "game/net/MessageCodec.h"

namespace {

using Clock = std::chrono::steady_clock;

// Host and clients start from equal values, and a test changes a single field to provoke a
// refusal, for example mapHash 21 against 20 here.
Handshake installation(const std::string& mapName) {
    Handshake h;
    h.programVersion = "Vantors II test";
    h.recordingVersion = 2;
    h.mapName = mapName;
    h.mapSize = 10;
    h.mapHash = 20;
    h.weaponTable = 30;
    return h;
}

// The host and its clients share these keys, and a join event has to carry them unchanged, zeros
// included.
const ActionKeys kKeys = {1, 2, 3, 4, 65, 5, 12, 0, 0, 8, 66, 7};

// A person's input of one frame: the keys held, the key movements and an aim.
RecordedPerson input(std::vector<std::uint8_t> held, std::vector<RecordedKey> keys,
                     std::optional<float> aim = std::nullopt) {
    RecordedPerson p;
    // `held` is indexed by scan code, so input({203}, ...) sets held[203] to 0x80. The key
    // movements are separate, and the caller must keep the two in step.
    for (std::uint8_t scan : held) p.held[scan] = 0x80;
    p.keys = std::move(keys);
    p.aimAngle = aim;
    return p;
}

// Every person's state frame by frame, as a peer reads the records.
struct FrameReader {
    // Kept between frames and calls, one decoder for each peer number. A decoder is made at the
    // peer's first record, so frames[peer][0] is the frame of that record and not necessarily
    // frame 0 of the match.
    std::map<int, RecordedPersonDecoder> decoders;
    std::map<int, std::vector<RecordedPerson>> frames;
    void read(const std::vector<NetFrame>& made) {
        for (const NetFrame& f : made) {
            // Done before the records are read, so that a peer without a record in this frame
            // still gets a state for it, without its earlier key movements being counted again.
            for (auto& [peer, d] : decoders) d.quietFrame();
            for (const PersonRecord& r : f.inputs) {
                std::size_t at = 0;
                EXPECT_TRUE(decoders[r.peer].decode(r.record, at));
                // The bound is checked in every decoded record, so the flood test below gets its
                // check simply by reading the frames.
                EXPECT_LE(decoders[r.peer].input().keys.size(), NetProtocol::kMaxKeysPerInput);
            }
            // One state is added for each peer known so far, after all the records of the frame
            // have been applied.
            for (auto& [peer, d] : decoders) frames[peer].push_back(d.input());
        }
    }
};

// A host of a six-soldier match whose own person drives soldier 0, and clients on the loopback
// address; every wait is bounded.
struct Sessions : testing::Test {
    std::unique_ptr<HostSession> host;
    std::vector<std::string> hostLines;
    // Held by pointer, so the reference addClient returns stays valid when later clients make the
    // vector grow.
    std::vector<std::unique_ptr<ClientSession>> clients;
    // received[i] belongs to clients[i]; addClient lengthens both together.
    std::vector<std::vector<NetFrame>> received;
    std::vector<NetFrame> made;
    std::uint16_t port = 0;

    void SetUp() override { startHost(NetProtocol::kMaxJoinStateSize); }
    // Can be called again to replace the host SetUp made, but only before clients are added, since
    // the new host listens on a port of its own.
    void startHost(std::size_t joinStateLimit) {
        host.reset();
        std::string error;
        auto connection = NetConnection::listen(0, NetProtocol::kMaxClients, &error);
        ASSERT_TRUE(connection) << error;
        // Listening on port 0 leaves the choice of a free port to the system, so the real number
        // is read back here, before the connection is moved into the host.
        port = connection->port();
        MatchSetup setup;
        setup.mapName = "arena.vtm";
        setup.players = 6;
        host = std::make_unique<HostSession>(
            std::move(connection), installation("arena.vtm"), setup, "Hosting", kKeys, 0,
            [this](const std::string& line) { hostLines.push_back(line); }, joinStateLimit);
    }
    static std::int64_t now() {
        return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count();
    }
    // Returns before the join is complete; the caller waits with until() for kRunning or kEnded.
    // `local` gets the map name and answers with what this client has installed, so a test can
    // make it differ.
    ClientSession& addClient(
        const std::string& name,
        ClientSession::LocalHandshake local = [](const std::string& m) { return installation(m); }) {
        std::string error;
        auto connection = NetConnection::connect("127.0.0.1", port, &error);
        // An ASSERT can't be used here, as it returns without a value and this function has to
        // return a reference.
        EXPECT_TRUE(connection) << error;
        clients.push_back(std::make_unique<ClientSession>(std::move(connection), local, name, kKeys));
        received.emplace_back();
        return *clients.back();
    }
    void serviceAll() {
        host->service(1, now());
        for (std::size_t i = 0; i < clients.size(); ++i) {
            clients[i]->service(1, now());
            // The welcome replaces the list and must be taken before the newer frames are
            // appended. A client joining after five frames gets 0 to 4 from it, and frame 5 is the
            // first one added below.
            if (std::optional<Welcome> w = clients[i]->takeWelcome()) received[i] = w->frames;
            NetFrame f;
            while (clients[i]->nextFrame(f)) received[i].push_back(f);
        }
    }
    // Services everyone once before the first look at `done`, and gives up with false when the
    // time is over. The condition may do work of its own, such as making a frame or servicing a
    // raw peer. One that is always false just keeps the connections running for the given time.
    bool until(const std::function<bool()>& done, int milliseconds = 5000) {
        const auto end = Clock::now() + std::chrono::milliseconds(milliseconds);
        while (Clock::now() < end) {
            serviceAll();
            if (done()) return true;
        }
        return false;
    }
    // Services before each frame, so that what has reached the host can go into it. The last
    // frames may still be on their way when this returns; tests wait for them with until().
    void makeFrames(int n) {
        for (int i = 0; i < n; ++i) {
            serviceAll();
            made.push_back(host->makeFrame());
        }
    }
    // Every event of a kind in the frames, with the frame it came in.
    static std::vector<std::pair<std::uint32_t, FrameEvent>> eventsOf(const std::vector<NetFrame>& frames,
                                                                      FrameEvent::Kind kind) {
        std::vector<std::pair<std::uint32_t, FrameEvent>> out;
        for (const NetFrame& f : frames)
            for (const FrameEvent& e : f.events)
                if (e.kind == kind) out.push_back({f.number, e});
        return out;
    }
    bool hostSaid(const std::string& line) const {
        return std::find(hostLines.begin(), hostLines.end(), line) != hostLines.end();
    }
    // For lines of which the test knows only a part; hostSaid needs the whole line.
    bool hostSaidSomethingWith(const std::string& text) const {
        for (const std::string& l : hostLines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(Sessions, PeopleTakeTheHighestBotSoldiersAndEveryClientGetsEveryFrame) {
    makeFrames(3);
    ClientSession& ann = addClient("Ann");
    ASSERT_TRUE(until([&] { return ann.state() == ClientSession::kRunning; }));
    makeFrames(2);
    ClientSession& bob = addClient("Bob");
    ASSERT_TRUE(until([&] { return bob.state() == ClientSession::kRunning; }));
    makeFrames(5);
    // Waits for the counts first, as frames still on their way would make the comparison fail.
    ASSERT_TRUE(
        until([&] { return received[0].size() == made.size() && received[1].size() == made.size(); }));
    // The late joiner has the frames before it joined from its welcome, the rest as they came.
    EXPECT_EQ(received[0], made);
    EXPECT_EQ(received[1], made);
    EXPECT_EQ(ann.peerNumber(), 1);
    EXPECT_EQ(bob.peerNumber(), 2);
    auto joins = eventsOf(made, FrameEvent::kJoin);
    ASSERT_EQ(joins.size(), 3u);
    EXPECT_EQ(joins[0].second.soldier, 0);
    EXPECT_EQ(joins[0].second.text, "Hosting");
    EXPECT_EQ(joins[0].first, 0u);
    // Soldiers are numbered 0 to 5 and the host has 0, so Ann gets 5, the highest left, and Bob
    // gets 4.
    EXPECT_EQ(joins[1].second.soldier, 5);
    EXPECT_EQ(joins[1].second.text, "Ann");
    EXPECT_EQ(joins[2].second.soldier, 4);
    EXPECT_EQ(joins[2].second.peer, 2);
    EXPECT_EQ(joins[2].second.keys, kKeys);
    EXPECT_TRUE(hostSaid("Bob joined the game at frame 5"));
    EXPECT_EQ(host->clientCount(), 2);

    // Ann leaves: her soldier is free again, and the next person takes it.
    ann.leave("");
    ASSERT_TRUE(until([&] { return host->clientCount() == 1; }));
    EXPECT_TRUE(hostSaid("Ann left the game"));
    ClientSession& cid = addClient("Cid");
    ASSERT_TRUE(until([&] { return cid.state() == ClientSession::kRunning; }));
    // No frame was made since Ann left, so this single frame brings both her leave and Cid's join.
    makeFrames(1);
    auto leaves = eventsOf(made, FrameEvent::kLeave);
    ASSERT_EQ(leaves.size(), 1u);
    EXPECT_EQ(leaves[0].second.peer, 1);
    joins = eventsOf(made, FrameEvent::kJoin);
    ASSERT_EQ(joins.size(), 4u);
    // The soldier is used again but the peer number is not: Cid is 3, while Ann was 1.
    EXPECT_EQ(joins[3].second.soldier, 5);
    EXPECT_EQ(joins[3].second.peer, 3);
}

TEST_F(Sessions, InputChatAndNamesOfAClientComeInTheFramesUnderItsNumber) {
    ClientSession& ann = addClient("Ann");
    ASSERT_TRUE(until([&] { return ann.state() == ClientSession::kRunning; }));
    ann.sendInput(input({57, 203}, {{57, true}, {203, true}}), 0);
    ann.sendInput(input({203}, {{57, false}}, 30.0f), 100);
    // The percent sign must come through as plain text, while the control character here and the
    // line break in the name below are dropped.
    ann.say("hello %s\x01");
    ann.rename("Annie\n");
    host->addOwnInput(input({200}, {{200, true}}, -5.0f));
    // The rename was sent last, so its arrival is taken as the sign that the input and the chat
    // have come too. Each pass makes a frame, because events can be seen only in frames.
    ASSERT_TRUE(until([&] {
        made.push_back(host->makeFrame());
        return eventsOf(made, FrameEvent::kRename).size() == 1;
    }));
    FrameReader people;
    people.read(made);
    std::vector<RecordedKey> keysOfAnn;
    std::vector<float> aimsOfAnn;
    // Which frame an input lands in depends on timing, so the movements are gathered over all
    // frames instead of being looked for in a fixed one.
    for (const RecordedPerson& p : people.frames[1]) {
        keysOfAnn.insert(keysOfAnn.end(), p.keys.begin(), p.keys.end());
        if (p.aimAngle) aimsOfAnn.push_back(*p.aimAngle);
    }
    // Space went down and up again; the arrow stays held.
    const RecordedPerson& lastOfAnn = people.frames[1].back();
    EXPECT_EQ(lastOfAnn.held[203], 0x80);
    EXPECT_EQ(lastOfAnn.held[57], 0);
    ASSERT_EQ(keysOfAnn.size(), 3u);
    EXPECT_TRUE(keysOfAnn[2].scanCode == 57 && !keysOfAnn[2].down);
    EXPECT_EQ(aimsOfAnn, std::vector<float>{30.0f});
    // The host's own person's input is in the first frame alone.
    ASSERT_FALSE(people.frames[0].empty());
    // The host's input was added before the first frame was made, so it must be in the first state
    // of peer 0.
    EXPECT_EQ(people.frames[0][0].held[200], 0x80);
    EXPECT_EQ(people.frames[0][0].aimAngle, -5.0f);
    int hostRecords = 0;
    // Counts the records themselves, since the reader gives a state for every frame, with or
    // without a record. Key 200 stays held, yet that needs no second record.
    for (const NetFrame& f : made)
        for (const PersonRecord& r : f.inputs) hostRecords += r.peer == 0;
    EXPECT_EQ(hostRecords, 1);
    auto chats = eventsOf(made, FrameEvent::kChat);
    ASSERT_EQ(chats.size(), 1u);
    EXPECT_EQ(chats[0].second.text, "hello %s");
    EXPECT_EQ(chats[0].second.peer, 1);
    EXPECT_EQ(eventsOf(made, FrameEvent::kRename)[0].second.text, "Annie");
}

TEST_F(Sessions, AClientWhoseMapDiffersRefusesItselfWithTheLine) {
    ClientSession& ann = addClient("Ann", [](const std::string& m) {
        Handshake h = installation(m);
        h.mapHash = 21;
        return h;
    });
    ASSERT_TRUE(until([&] { return ann.state() == ClientSession::kEnded; }));
    EXPECT_TRUE(ann.refused());
    EXPECT_EQ(ann.reason(), "The host plays arena.vtm, which differs from yours.");
    // Gives anything still on its way time to reach the host before its clients are counted.
    until([] { return false; }, 100);
    EXPECT_EQ(host->clientCount(), 0);
}

TEST_F(Sessions, AJoinWhoseWelcomeWouldBeTooLongIsRefusedWithTheLine) {
    // The set-up and a few frames fit, a hundred frames more do not.
    startHost(200);
    ClientSession& ann = addClient("Ann");
    ASSERT_TRUE(until([&] { return ann.state() == ClientSession::kRunning; }));
    // Frames without input also take room in the welcome, so these hundred pass the limit of 200.
    // Ann joined before them and is not affected.
    makeFrames(100);
    ClientSession& bob = addClient("Bob");
    ASSERT_TRUE(until([&] { return bob.state() == ClientSession::kEnded; }));
    EXPECT_EQ(bob.reason(), "The match has run too long to join.");
    EXPECT_TRUE(hostSaidSomethingWith(": The match has run too long to join."));
    EXPECT_EQ(host->clientCount(), 1);
    EXPECT_EQ(ann.state(), ClientSession::kRunning);
}

TEST_F(Sessions, TheHostEndingTellsEveryClientAfterItsLastFrame) {
    ClientSession& ann = addClient("Ann");
    ASSERT_TRUE(until([&] { return ann.state() == ClientSession::kRunning; }));
    makeFrames(20);
    host->end(300);
    ASSERT_TRUE(until([&] { return ann.state() == ClientSession::kEnded; }));
    EXPECT_EQ(ann.reason(), "The host ended the match.");
    // No further wait is needed: serviceAll takes all waiting frames from the client before
    // until() looks at its state.
    EXPECT_EQ(received[0], made);
}

// A peer that does not keep the protocol: raw messages of its own choosing.
struct RawPeer {
    std::unique_ptr<NetConnection> connection;
    std::vector<NetEvent> events;
    // Everything decoded since the peer was made, so got() also finds messages from earlier
    // passes.
    std::vector<NetMessage> messages;
    bool dropped = false;
    // serviceAll doesn't know this peer, so a test has to call this in each pass of its waiting
    // condition. Data that doesn't decode is passed over.
    void service() {
        events.clear();
        connection->service(1, events);
        for (const NetEvent& e : events) {
            if (e.kind == NetEvent::kDisconnected) dropped = true;
            if (e.kind == NetEvent::kReceived)
                if (auto m = MessageCodec::decode(e.data)) messages.push_back(*m);
        }
    }
    void send(const std::string& bytes) { connection->send(0, NetProtocol::kReliableChannel, bytes); }
    template <typename T>
    bool got() const {
        for (const NetMessage& m : messages)
            if (std::holds_alternative<T>(m)) return true;
        return false;
    }
};

struct HostileCase {
    // Also becomes the name of the test case, so it must differ from the others even after its
    // spaces have turned into underscores.
    const char* what;
    // Whether the peer joins properly before it misbehaves.
    bool joined;
    // Called once for each copy, while the test runs.
    std::function<std::string()> bytes;
    // A part of the line the host must give, not the whole line.
    const char* line;
    // The message is sent this many times.
    int copies = 1;
    // Whether the host disconnects the peer, or only passes over what it sends.
    bool disconnected = true;
};

// Sessions is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in testing::Test a second time.
class HostilePeer : public Sessions, public testing::WithParamInterface<HostileCase> {};

TEST_P(HostilePeer, IsStoppedWhileTheMatchGoesOn) {
    ClientSession& ann = addClient("Ann");
    ASSERT_TRUE(until([&] { return ann.state() == ClientSession::kRunning; }));
    RawPeer raw{NetConnection::connect("127.0.0.1", port, nullptr)};
    // The host sends its handshake first, and the peer stays silent until it has come.
    ASSERT_TRUE(until([&] {
        raw.service();
        return raw.got<Handshake>();
    }));
    if (GetParam().joined) {
        raw.send(MessageCodec::encode(JoinRequest{installation("arena.vtm"), "Raw", kKeys}));
        ASSERT_TRUE(until([&] {
            raw.service();
            return raw.got<Welcome>();
        }));
    }
    for (int i = 0; i < GetParam().copies; ++i) raw.send(GetParam().bytes());
    // A dropped connection is the sign for most cases. A peer that is only cut to the rate stays
    // connected, so there the host's line is awaited instead.
    ASSERT_TRUE(until([&] {
        raw.service();
        return GetParam().disconnected ? raw.dropped : hostSaidSomethingWith(GetParam().line);
    })) << GetParam().what;
    EXPECT_TRUE(hostSaidSomethingWith(GetParam().line)) << GetParam().what;
    // Ann still gets every frame.
    makeFrames(5);
    ASSERT_TRUE(until([&] {
        raw.service();
        return received[0].size() == made.size();
    }));
    EXPECT_EQ(received[0], made);
    // Looked at only after five more frames have gone round, so a late disconnect of the flooding
    // peer would show as well.
    EXPECT_EQ(raw.dropped, GetParam().disconnected);
    EXPECT_EQ(host->clientCount(), GetParam().disconnected ? 1 : 2);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostilePeer,
    testing::Values(
        HostileCase{"garbage before joining", false, [] { return std::string("\x06\xff\xff", 3); },
                    "a malformed message"},
        HostileCase{"input before joining", false,
                    [] { return MessageCodec::encode(InputMessage{std::string("\x02\x01\x39\x01", 4)}); },
                    "a message before its join request"},
        HostileCase{"a join with another weapon table", false,
                    [] {
                        // A client session compares the handshakes itself, but this peer skips
                        // that and asks to join anyway, so the host has to find the difference.
                        Handshake h = installation("arena.vtm");
                        h.weaponTable = 31;
                        return MessageCodec::encode(JoinRequest{h, "Liar", kKeys});
                    },
                    "The host's weapon table differs from yours."},
        HostileCase{"a frame from a client", true, [] { return MessageCodec::encode(NetFrame{}); },
                    "a message a client may not send"},
        HostileCase{"a second join", true,
                    [] {
                        return MessageCodec::encode(JoinRequest{installation("arena.vtm"), "Again", kKeys});
                    },
                    "a message a client may not send"},
        HostileCase{"an unknown kind", true, [] { return std::string("\x63"); },
                    "a message of an unknown kind"},
        HostileCase{"a flood of pings", true,
                    [] {
                        // With 2000 copies against a limit of 250 a second, most are dropped, but
                        // the peer keeps its place in the match.
                        return MessageCodec::encode(PingMessage{1, true});
                    },
                    "Raw sends more than 250 messages a second; the rest are dropped.", 2000, false}),
    [](const testing::TestParamInfo<HostileCase>& info) {
        // Test names may hold only letters, digits and underscores, so "a second join" becomes
        // "a_second_join".
        std::string name;
        for (const char* c = info.param.what; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

TEST_F(Sessions, AFloodOfInputIsCutToTheRateAndTheFramesStayBounded) {
    ClientSession& ann = addClient("Ann");
    ASSERT_TRUE(until([&] { return ann.state() == ClientSession::kRunning; }));
    // Messages past the client's own pacing, straight onto its connection.
    RecordedPersonEncoder encoder;
    // Each message holds one movement of key 57, down for even i and up for odd i.
    for (int i = 0; i < 2000; ++i) {
        InputMessage m;
        encoder.encode(input({}, {{57, i % 2 == 0}}), m.record);
        ann.connection().send(0, NetProtocol::kReliableChannel, MessageCodec::encode(m));
    }
    // No frame is made in this time, so the accepted input piles up at the host before the twenty
    // frames have to carry it.
    until([&] { return false; }, 300);
    makeFrames(20);
    EXPECT_TRUE(hostSaid("Ann sends more than 250 messages a second; the rest are dropped."));
    FrameReader people;
    // The checks inside read() do the main work: records must still decode after others were
    // dropped, and none may hold more than kMaxKeysPerInput movements.
    people.read(made);
    EXPECT_EQ(host->clientCount(), 1);
}

// A client whose aim changes every frame of its own, at a thousand frames a second: its frames
// go out together, never faster than the host takes them, and a click between two messages
// still reaches the host.
TEST_F(Sessions, InputOfEveryFrameIsGatheredWithinTheRate) {
    ClientSession& ann = addClient("Ann");
    ASSERT_TRUE(until([&] { return ann.state() == ClientSession::kRunning; }));
    for (int ms = 0; ms < 1600; ++ms) {
        // The aim runs from 0 to 49.5 in steps of 0.5 and starts over every 100 frames, so it
        // differs from one frame to the next.
        RecordedPerson p = input({}, {}, float(ms % 100) * 0.5f);
        // The button is down in frame 801 alone; a message holding only the newest state would
        // lose the click.
        p.mouseButtons = ms == 801 ? 1 : 0;
        ann.sendInput(p, ms);
    }
    // The last frame's aim goes with the next message.
    ann.sendInput(input({}, {}, 7.5f), 1700);
    ASSERT_TRUE(until([&] {
        made.push_back(host->makeFrame());
        // A new reader each time, because the records have to be decoded from the first frame on.
        FrameReader people;
        people.read(made);
        const std::vector<RecordedPerson>& ann = people.frames[1];
        return !ann.empty() && ann.back().aimAngle == 7.5f;
    }));
    FrameReader people;
    people.read(made);
    int clicks = 0;
    // Counts the frames with the button down, so a lost click would give 0 and one repeated in
    // later frames more than 1.
    for (const RecordedPerson& p : people.frames[1]) clicks += p.mouseButtons & 1;
    EXPECT_EQ(clicks, 1);
    // The 1600 inputs were handed over without a pause; sent as a message each, they would pass
    // the limit of 250 a second.
    for (const std::string& line : hostLines)
        EXPECT_EQ(line.find("sends more than"), std::string::npos) << line;
}

}  // namespace
