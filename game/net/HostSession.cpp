/*
 * Runs the host's end of the lockstep: service() takes in network events, and makeFrame() turns
 * what has gathered since the last call into the next numbered frame. A new connection waits in
 * pending_ until its join request is accepted, then moves to people_. Joins, departures, chat and
 * renames queue in events_, and inputs queue with each person, until a frame carries them out.
 * Frame bodies are also appended to frameBodies_, so that a late client's welcome can replay the
 * match from its first frame.
 */
#include "game/net/HostSession.h"

#include <algorithm>
#include <chrono>

#include "game/net/HandshakeCheck.h"
#include "game/net/MessageCodec.h"

HostSession::HostSession(std::unique_ptr<NetConnection> connection, Handshake handshake, MatchSetup setup,
                         std::string ownName, ActionKeys ownKeys, int ownSoldier, LineSink line,
                         std::size_t joinStateLimit)
    : connection_(std::move(connection)),
      handshake_(std::move(handshake)),
      setup_(std::move(setup)),
      line_(std::move(line)),
      joinStateLimit_(joinStateLimit) {
    // The host's own person joins through an event like anybody else, so the first frame announces
    // it. It has number 0; clients are numbered from 1.
    if (ownSoldier >= 0) {
        NetPerson own;
        own.number = 0;
        own.name = MessageCodec::cleanName(ownName);
        own.keys = ownKeys;
        own.soldier = ownSoldier;
        people_.push_back(own);
        FrameEvent e;
        e.kind = FrameEvent::kJoin;
        e.peer = 0;
        e.soldier = std::uint16_t(ownSoldier);
        e.text = own.name;
        e.keys = ownKeys;
        events_.push_back(e);
    }
}

HostSession::~HostSession() = default;

int HostSession::clientCount() const {
    int n = 0;
    for (const NetPerson& p : people_) n += p.connectionPeer >= 0;
    return n;
}

NetPerson* HostSession::personOf(int connectionPeer) {
    for (NetPerson& p : people_)
        if (p.connectionPeer == connectionPeer) return &p;
    return nullptr;
}

void HostSession::sendTo(int connectionPeer, const NetMessage& message, std::uint8_t channel) {
    connection_->send(connectionPeer, channel, MessageCodec::encode(message));
}

// The bytes are encoded once by the caller and go to people in the match only. Peers still in
// pending_ get nothing here, since they have no welcome to build on yet.
void HostSession::sendToClients(const std::string& bytes, std::uint8_t channel) {
    clientPeers_.clear();
    for (const NetPerson& p : people_)
        if (p.connectionPeer >= 0) clientPeers_.push_back(p.connectionPeer);
    connection_->sendToEach(clientPeers_, channel, bytes);
}

void HostSession::service(std::uint32_t timeoutMs, std::int64_t nowMs) {
    received_.clear();
    connection_->service(timeoutMs, received_);
    // Handling an event may erase from people_ or pending_ but leaves received_ alone, so the loop
    // stays valid when a peer is dropped halfway through the batch.
    for (NetEvent& e : received_) {
        switch (e.kind) {
            case NetEvent::kConnected:
                pending_.push_back({e.peer, true});
                sendTo(e.peer, handshake_);
                break;
            case NetEvent::kReceived:
                receive(e.peer, e.data, nowMs);
                break;
            case NetEvent::kDisconnected:
                // A peer is either in the match or still at the handshake. Only a person in the
                // match leaves with an event; a pending peer was never announced and just
                // disappears.
                if (NetPerson* p = personOf(e.peer))
                    leave(*p, e.timedOut ? "timed out" : "left");
                else
                    std::erase_if(pending_, [&](const Pending& q) { return q.connectionPeer == e.peer; });
                break;
        }
    }
    if (nowMs - lastPingMs_ >= 1000) {
        lastPingMs_ = nowMs;
        sendToClients(MessageCodec::encode(PingMessage{std::uint32_t(nowMs), false}),
                      NetProtocol::kPingChannel);
    }
}

void HostSession::receive(int connectionPeer, const std::string& bytes, std::int64_t nowMs) {
    std::string error;
    std::optional<NetMessage> message = MessageCodec::decode(bytes, &error);
    // Decoding comes before the rate check, so a malformed message drops its sender even when that
    // sender is over the limit.
    if (!message) {
        drop(connectionPeer, error);
        return;
    }
    NetPerson* person = personOf(connectionPeer);
    if (person == nullptr) {
        auto pending = std::find_if(pending_.begin(), pending_.end(),
                                    [&](const Pending& q) { return q.connectionPeer == connectionPeer; });
        // In neither list: the peer was dropped or refused earlier, perhaps in this same batch,
        // and what it had still sent is ignored.
        if (pending == pending_.end()) return;
        const JoinRequest* request = std::get_if<JoinRequest>(&*message);
        if (request == nullptr) {
            drop(connectionPeer, "a message before its join request");
            return;
        }
        // The entry goes before join() runs, because the peer stops being pending whether it is
        // accepted or refused.
        pending_.erase(pending);
        join(connectionPeer, *request);
        return;
    }
    // Every message counts against the rate, pings as well.
    if (!withinRate(*person, nowMs)) return;
    if (const PingMessage* ping = std::get_if<PingMessage>(&*message)) {
        // The stamp is the low 32 bits of the host's clock, so the unsigned difference holds
        // across a wrap: a stamp of 4294967290 answered when the clock reads 4 gives 10 ms.
        if (ping->reply) person->roundTrip = std::uint32_t(nowMs) - ping->stamp;
        return;
    }
    if (const InputMessage* input = std::get_if<InputMessage>(&*message)) {
        std::size_t at = 0;
        if (!person->messages.decode(input->record, at)) {
            drop(connectionPeer, "an input that does not read");
            return;
        }
        // Inputs collect here until makeFrame takes them, so several messages may arrive between
        // two frames.
        person->pending.add(person->messages.input());
    } else if (const ChatMessage* chat = std::get_if<ChatMessage>(&*message)) {
        FrameEvent e;
        e.kind = FrameEvent::kChat;
        e.peer = person->number;
        e.text = MessageCodec::cleanChat(chat->text);
        if (!e.text.empty()) events_.push_back(e);
    } else if (const NameMessage* name = std::get_if<NameMessage>(&*message)) {
        person->name = MessageCodec::cleanName(name->name);
        FrameEvent e;
        e.kind = FrameEvent::kRename;
        e.peer = person->number;
        e.text = person->name;
        events_.push_back(e);
    } else {
        // A client sends only its own input, chat and name once it has joined.
        drop(connectionPeer, "a message a client may not send");
    }
}

// Counts per whole second of nowMs: 1999 falls in second 1 and 2000 in second 2, where the count
// starts afresh. Messages over the limit are ignored without dropping the person, and rateWarned
// keeps the warning to one line per person, not one per message.
bool HostSession::withinRate(NetPerson& person, std::int64_t nowMs) {
    const std::int64_t second = nowMs / 1000;
    if (second != person.rateSecond) {
        person.rateSecond = second;
        person.rateCount = 0;
    }
    if (++person.rateCount <= NetProtocol::kMaxInputsPerSecond) return true;
    if (!person.rateWarned) {
        person.rateWarned = true;
        line_(person.name + " sends more than " + std::to_string(NetProtocol::kMaxInputsPerSecond) +
              " messages a second; the rest are dropped.");
    }
    return false;
}

// A connectionPeer below 0 marks the host's own person. A dedicated host has none, and the input
// then goes nowhere.
void HostSession::addOwnInput(const RecordedPerson& input) {
    for (NetPerson& p : people_)
        if (p.connectionPeer < 0) p.pending.add(input);
}

void HostSession::say(const std::string& text) {
    FrameEvent e;
    e.kind = FrameEvent::kChat;
    e.peer = 0;
    e.text = MessageCodec::cleanChat(text);
    // Text that is empty after cleaning makes no event, and the line is discarded when a full
    // frame's worth of events already waits.
    if (!e.text.empty() && events_.size() < NetProtocol::kMaxEventsInFrame) events_.push_back(e);
}

void HostSession::rename(const std::string& name) {
    for (NetPerson& p : people_) {
        if (p.connectionPeer >= 0) continue;
        p.name = MessageCodec::cleanName(name);
        FrameEvent e;
        e.kind = FrameEvent::kRename;
        e.peer = 0;
        e.text = p.name;
        events_.push_back(e);
    }
}

// Searches from the top: with 8 players and people on soldiers 7 and 6 it returns 5. A soldier is
// free again as soon as its person is erased from people_.
int HostSession::freeSoldier() const {
    for (int s = setup_.players - 1; s >= 0; --s) {
        bool taken = false;
        for (const NetPerson& p : people_) taken = taken || p.soldier == s;
        if (!taken) return s;
    }
    return -1;
}

// Collects the first reason to refuse in why; each later check runs only while it is still empty.
// Nothing in the session changes until all of them have passed.
void HostSession::join(int connectionPeer, const JoinRequest& request) {
    std::string why = handshakeDifference(handshake_, request.handshake);
    if (why.empty() && freeSoldier() < 0) why = "The match has no soldier left for another person.";
    // The number is a uint8_t that wraps to 0 after 255. Numbers are not reused when people leave,
    // so 0 here means that all 255 have been given out.
    if (why.empty() && nextNumber_ == 0) why = "The match has had as many people as it can number.";
    // The welcome holds every frame so far: one a client would not read is not sent.
    std::string welcome;
    if (why.empty()) {
        // Built before the person is accepted because its length is itself a reason to refuse. It
        // uses the same nextNumber_ that the person receives below.
        welcome = MessageCodec::welcomeBytes(nextNumber_, setup_, framesMade_, frameBodies_);
        if (welcome.size() > joinStateLimit_) why = "The match has run too long to join.";
    }
    if (!why.empty()) {
        line_("Refused " + connection_->peerAddress(connectionPeer) + ": " + why);
        sendTo(connectionPeer, Refusal{why});
        connection_->disconnect(connectionPeer, NetConnection::kRefused);
        return;
    }
    NetPerson person;
    person.number = nextNumber_++;
    person.connectionPeer = connectionPeer;
    person.name = MessageCodec::cleanName(request.name);
    person.keys = request.keys;
    person.soldier = freeSoldier();
    // The welcome covers the frames made so far, and from here on makeFrame sends to this peer
    // too, so the first live frame follows the welcome without a gap. That frame also carries the
    // join event queued below.
    people_.push_back(person);
    connection_->send(connectionPeer, NetProtocol::kReliableChannel, welcome);
    FrameEvent e;
    e.kind = FrameEvent::kJoin;
    e.peer = person.number;
    e.soldier = std::uint16_t(person.soldier);
    e.text = person.name;
    e.keys = person.keys;
    events_.push_back(e);
    line_(person.name + " joined the game at frame " + std::to_string(framesMade_));
}

void HostSession::leave(NetPerson& person, const char* how) {
    FrameEvent e;
    e.kind = FrameEvent::kLeave;
    e.peer = person.number;
    events_.push_back(e);
    line_(person.name + " left the game");
    if (std::string(how) != "left") line_(person.name + " " + how + ".");
    // Copied first: person refers to an element of people_, which the erasure moves or destroys
    // while the predicate is still comparing. Callers must not use their reference after this
    // call.
    const std::uint8_t number = person.number;
    std::erase_if(people_, [&](const NetPerson& p) { return p.number == number; });
}

void HostSession::drop(int connectionPeer, const std::string& why) {
    line_("Dropped " + connection_->peerAddress(connectionPeer) + ": " + why + ".");
    // Leaving the match and the pending list comes first, so a disconnect event that still arrives
    // for this peer finds nothing and announces no second departure.
    if (NetPerson* p = personOf(connectionPeer)) leave(*p, "was dropped");
    std::erase_if(pending_, [&](const Pending& q) { return q.connectionPeer == connectionPeer; });
    connection_->disconnect(connectionPeer, NetConnection::kMalformed);
}

NetFrame HostSession::makeFrame(float step) {
    NetFrame frame;
    frame.number = framesMade_;
    frame.step = step;
    // A frame holds a bounded number of events; the rest wait for the next one.
    const std::size_t events = std::min(events_.size(), NetProtocol::kMaxEventsInFrame);
    frame.events.assign(events_.begin(), events_.begin() + std::ptrdiff_t(events));
    events_.erase(events_.begin(), events_.begin() + std::ptrdiff_t(events));
    for (NetPerson& p : people_) {
        PersonRecord record;
        record.peer = p.number;
        // take() is held to the number of key movements that the decoder accepts in one record.
        // When encode() returns false the person has no entry in this frame.
        if (p.frames.encode(p.pending.take(NetProtocol::kMaxKeysPerInput), record.record))
            frame.inputs.push_back(std::move(record));
    }
    // The body is encoded without its kind byte, so the same bytes serve twice: behind kFrame for
    // the clients now, and bare in frameBodies_ for later welcomes.
    const std::string body = MessageCodec::frameBody(frame);
    sendToClients(char(MessageCodec::kFrame) + body, NetProtocol::kReliableChannel);
    connection_->flush();
    // The bodies and the count grow together, since a welcome states framesMade_ as the number of
    // bodies that follow.
    frameBodies_ += body;
    ++framesMade_;
    return frame;
}

void HostSession::sendChecksum(std::uint32_t frame, std::uint64_t checksum) {
    sendToClients(MessageCodec::encode(ChecksumMessage{frame, checksum}), NetProtocol::kReliableChannel);
}

// Clients are taken off the lists straight away, without leave events, and the host's own person
// stays. The loop then services the connection in slices of 5 ms so the goodbyes can go out, and
// discards whatever arrives. It ends when no peer is active or the time is up; a timeout of 0 does
// not wait at all.
void HostSession::end(std::uint32_t timeoutMs) {
    for (const NetPerson& p : people_)
        if (p.connectionPeer >= 0) connection_->disconnect(p.connectionPeer, NetConnection::kHostEnded);
    for (const Pending& q : pending_) connection_->disconnect(q.connectionPeer, NetConnection::kHostEnded);
    std::erase_if(people_, [](const NetPerson& p) { return p.connectionPeer >= 0; });
    pending_.clear();
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    std::vector<NetEvent> events;
    while (connection_->activePeers() > 0 && std::chrono::steady_clock::now() < end) {
        events.clear();
        connection_->service(5, events);
    }
}
