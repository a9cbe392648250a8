#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/replay/RecordedEvent.h"
#include "game/replay/RecordedPerson.h"
#include "game/shell/NetPlayer.h"

class GameWorld;

// The people of a network match as every peer runs them, live or from the match's recording:
// who drives which soldier under which name, and each one's input frame by frame.
class NetPeople final {
public:
    using LineSink = std::function<void(const std::string&)>;

    // The events of a frame, before the world runs it: who joins takes over a soldier, who leaves
    // gives it back to its bot with its score, a new name shows over the soldier, a chat line is
    // shown (text, never a command). The host does not announce its own person's join. Lines
    // for the console and the log go to line.
    void applyEvents(const std::vector<RecordedEvent>& events, GameWorld& world, bool onHost,
                     const LineSink& line);
    // Every person's input of the frame, by peer number; a person past the end of persons has
    // never given any.
    void play(const std::vector<RecordedPerson>& persons, GameWorld& world);

    // The person of a peer number, or null.
    NetPlayer* player(int number) const;
    // The peer number of the person who drives a soldier, -1 for a bot.
    int peerOfSoldier(int soldier) const;
    // The name soldier 0 shows: its person's, or "Bot".
    std::string soldierZeroName() const;
    const std::vector<std::unique_ptr<NetPlayer>>& players() const { return players_; }

private:
    std::vector<std::unique_ptr<NetPlayer>> players_;
};
