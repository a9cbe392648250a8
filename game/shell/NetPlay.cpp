/*
 * Turns one network frame into changes of people and soldiers, and gathers this machine's keys for
 * sending. applyFrame keeps one decoder per peer whose state carries over between frames, so the
 * frames must be applied once each and in order.
 */
#include "game/shell/NetPlay.h"

#include <algorithm>

#include "game/world/GameWorld.h"

NetPlay::NetPlay(std::unique_ptr<HostSession> host) : host_(std::move(host)) {}
NetPlay::NetPlay(std::unique_ptr<ClientSession> client) : client_(std::move(client)) {}
NetPlay::~NetPlay() = default;

int NetPlay::ownSoldier() const {
    NetPlayer* own = player(ownNumber);
    return own ? own->soldier() : -1;
}

void NetPlay::applyFrame(const NetFrame& frame, GameWorld& world, const LineSink& line,
                         RecordedFrame* recorded) {
    for (RecordedPersonDecoder& d : decoders_) d.quietFrame();
    for (const PersonRecord& r : frame.inputs) {
        // The peer number is the index: with one decoder in the list, a record from peer 3 grows
        // it to four.
        if (decoders_.size() <= r.peer) decoders_.resize(std::size_t(r.peer) + 1);
        // The message's reader has checked the record.
        std::size_t at = 0;
        decoders_[r.peer].decode(r.record, at);
    }
    persons_.resize(decoders_.size());
    for (std::size_t i = 0; i < decoders_.size(); ++i) persons_[i] = decoders_[i].input();
    // Events come first, so a person who joins in this frame already gets its input from it.
    people_.applyEvents(frame.events, world, isHost(), line);
    people_.play(persons_, world);
    if (recorded == nullptr) return;
    recorded->step = frame.step;
    recorded->speedTarget = 1.0f;
    recorded->events = frame.events;
    recorded->persons = persons_;
}

RecordedPerson NetPlay::takeOwnInput(const KeyboardSource::State& held) {
    RecordedPerson own;
    own.held = held;
    own.keys = std::move(ownKeys_);
    // A moved-from vector has no promised content, so it is emptied explicitly.
    ownKeys_.clear();
    return own;
}

void NetPlay::addOwnKey(int scanCode, bool down) {
    // Codes outside 0 to 255 are dropped, as the cast would turn 256 into 0.
    if (scanCode >= 0 && scanCode < 256) ownKeys_.push_back({std::uint8_t(scanCode), down});
}

NetworkReport NetPlay::report() const {
    NetworkReport r;
    r.role = isHost() ? "host" : "client";
    r.peers = int(players().size());
    r.desyncs = desyncs;
    r.framesBehindMax = framesBehindMax;
    return r;
}
