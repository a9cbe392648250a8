/*
 * Keeps the list of people in the match and ties each to a soldier. applyEvents adds, renames and
 * removes people, and play then hands those in the list their input of the frame. The world is
 * given a bare pointer to a person's input source for as long as that person drives a soldier, so
 * the list and the world must change together.
 */
#include "game/shell/NetPeople.h"

#include <algorithm>

#include "game/world/GameWorld.h"

NetPlayer* NetPeople::player(int number) const {
    for (const auto& p : players_)
        if (p->number() == number) return p.get();
    return nullptr;
}

int NetPeople::peerOfSoldier(int soldier) const {
    for (const auto& p : players_)
        if (p->soldier() == soldier) return p->number();
    return -1;
}

std::string NetPeople::soldierZeroName() const {
    for (const auto& p : players_)
        if (p->soldier() == 0) return p->name();
    return "Bot";
}

void NetPeople::applyEvents(const std::vector<RecordedEvent>& events, GameWorld& world, bool onHost,
                            const LineSink& line) {
    for (const RecordedEvent& e : events) {
        NetPlayer* p = player(e.peer);
        switch (e.kind) {
            case RecordedEvent::kJoin: {
                // A join is dropped when the peer is already in the list, the soldier does not
                // exist or another person drives it, so a soldier never has two drivers.
                if (p != nullptr || e.soldier >= world.soldierCount() || peerOfSoldier(e.soldier) >= 0) break;
                auto joined = std::make_unique<NetPlayer>(e.peer, e.soldier, e.text, e.keys);
                Soldier& soldier = world.soldier(e.soldier);
                joined->botName = soldier.name;
                soldier.name = e.text;
                // The source lives in the heap object, so this pointer stays good when the vector
                // below grows.
                world.setPersonInput(e.soldier, &joined->source());
                players_.push_back(std::move(joined));
                if (e.peer != 0 || !onHost) world.addMessage(e.text + " joined the game");
                break;
            }
            case RecordedEvent::kLeave:
                if (p == nullptr) break;
                // The world must let go of the source before erase_if destroys the person that
                // owns it.
                world.setPersonInput(p->soldier(), nullptr);
                // The soldier goes back to its bot with its score.
                world.soldier(p->soldier()).name = p->botName;
                world.soldier(p->soldier()).resetController();
                world.addMessage(p->name() + " left the game");
                if (!onHost) line(p->name() + " left the game");
                std::erase_if(players_, [&](const auto& q) { return q.get() == p; });
                break;
            case RecordedEvent::kRename:
                if (p == nullptr) break;
                p->setName(e.text);
                world.soldier(p->soldier()).name = e.text;
                break;
            case RecordedEvent::kChat:
                if (p == nullptr) break;
                world.addMessage(p->name() + ": " + e.text);
                line(p->name() + ": " + e.text);
                break;
        }
    }
}

void NetPeople::play(const std::vector<RecordedPerson>& persons, GameWorld& world) {
    const RecordedPerson nothing;
    for (const auto& p : players_)
        p->play(p->number() < persons.size() ? persons[p->number()] : nothing, world);
}
