#include "game/shell/NetPlay.h"

#include <algorithm>

#include "game/world/GameWorld.h"

NetPlay::NetPlay(std::unique_ptr<HostSession> host) : host_(std::move(host)) {}
NetPlay::NetPlay(std::unique_ptr<ClientSession> client) : client_(std::move(client)) {}
NetPlay::~NetPlay() = default;

NetPlayer* NetPlay::player(int number) const {
    for (const auto& p : players_)
        if (p->number() == number) return p.get();
    return nullptr;
}

int NetPlay::peerOfSoldier(int soldier) const {
    for (const auto& p : players_)
        if (p->soldier() == soldier) return p->number();
    return -1;
}

int NetPlay::ownSoldier() const {
    NetPlayer* own = player(ownNumber);
    return own ? own->soldier() : -1;
}

void NetPlay::applyFrame(const NetFrame& frame, GameWorld& world, const LineSink& line) {
    for (const FrameEvent& e : frame.events) {
        NetPlayer* p = player(e.peer);
        switch (e.kind) {
            case FrameEvent::kJoin: {
                if (p != nullptr || e.soldier >= world.soldierCount() || peerOfSoldier(e.soldier) >= 0) break;
                auto joined = std::make_unique<NetPlayer>(e.peer, e.soldier, e.text, e.keys);
                Soldier& soldier = world.soldier(e.soldier);
                joined->botName = soldier.name;
                soldier.name = e.text;
                world.setPersonInput(e.soldier, &joined->source());
                players_.push_back(std::move(joined));
                if (e.peer != 0 || !isHost()) world.addMessage(e.text + " joined the game");
                break;
            }
            case FrameEvent::kLeave:
                if (p == nullptr) break;
                world.setPersonInput(p->soldier(), nullptr);
                // The soldier goes back to its bot with its score.
                world.soldier(p->soldier()).name = p->botName;
                world.soldier(p->soldier()).resetController();
                world.addMessage(p->name() + " left the game");
                if (!isHost()) line(p->name() + " left the game");
                std::erase_if(players_, [&](const auto& q) { return q.get() == p; });
                break;
            case FrameEvent::kRename:
                if (p == nullptr) break;
                p->setName(e.text);
                world.soldier(p->soldier()).name = e.text;
                break;
            case FrameEvent::kChat:
                if (p == nullptr) break;
                // A chat line is shown as the bots' lines are; it is text, never a command.
                world.addMessage(p->name() + ": " + e.text);
                line(p->name() + ": " + e.text);
                break;
        }
    }
    for (const PersonInput& input : frame.inputs)
        if (NetPlayer* p = player(input.peer)) p->play(input, world);
}

InputMessage NetPlay::takeOwnInput(const KeyboardSource::State& held) {
    InputMessage m;
    for (int scan = 0; scan < 256; ++scan)
        if ((held[std::size_t(scan)] & 0x80) != (sentHeld_[std::size_t(scan)] & 0x80) &&
            m.heldFlips.size() < NetProtocol::kMaxKeysPerInput) {
            m.heldFlips.push_back(std::uint8_t(scan));
            sentHeld_[std::size_t(scan)] ^= 0x80;
        }
    const std::size_t n = std::min(ownKeys_.size(), NetProtocol::kMaxKeysPerInput);
    m.keys.assign(ownKeys_.begin(), ownKeys_.begin() + std::ptrdiff_t(n));
    ownKeys_.erase(ownKeys_.begin(), ownKeys_.begin() + std::ptrdiff_t(n));
    return m;
}

void NetPlay::addOwnKey(int scanCode, bool down) {
    if (scanCode >= 0 && scanCode < 256) ownKeys_.push_back({std::uint8_t(scanCode), down});
}

NetworkReport NetPlay::report() const {
    NetworkReport r;
    r.role = isHost() ? "host" : "client";
    r.peers = int(players_.size());
    r.desyncs = desyncs;
    r.framesBehindMax = framesBehindMax;
    return r;
}
