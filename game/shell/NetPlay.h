#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/net/ClientSession.h"
#include "game/net/HostSession.h"
#include "game/platform/KeyboardSource.h"
#include "game/replay/Recording.h"
#include "game/shell/NetPeople.h"
#include "game/world/MatchReport.h"

class GameWorld;

// The network match this program takes part in, as host or as client: the session, the people
// of the match with the soldiers they drive, this machine's own keys since they last went out,
// and what the report counts.
class NetPlay final {
public:
    using LineSink = std::function<void(const std::string&)>;

    explicit NetPlay(std::unique_ptr<HostSession> host);
    explicit NetPlay(std::unique_ptr<ClientSession> client);
    ~NetPlay();

    bool isHost() const { return host_ != nullptr; }
    HostSession* host() const { return host_.get(); }
    ClientSession* client() const { return client_.get(); }

    // Runs the events and hands every person its input for one frame of the lockstep, before
    // the world runs it (NetPeople). With recorded given, the frame as its recording holds it.
    void applyFrame(const NetFrame& frame, GameWorld& world, const LineSink& line,
                    RecordedFrame* recorded = nullptr);
    const NetPeople& people() const { return people_; }
    // The person of a peer number, or null.
    NetPlayer* player(int number) const { return people_.player(number); }
    // The peer number of the person who drives a soldier, -1 for a bot.
    int peerOfSoldier(int soldier) const { return people_.peerOfSoldier(soldier); }
    const std::vector<std::unique_ptr<NetPlayer>>& players() const { return people_.players(); }
    // This machine's person's peer number (0 the host's) and its soldier, -1 for none.
    int ownNumber = 0;
    int ownSoldier() const;

    // This machine's keys of a frame: the keys held and the key movements since the last take.
    // The caller adds the mouse and the pad.
    RecordedPerson takeOwnInput(const KeyboardSource::State& held);
    void addOwnKey(int scanCode, bool down);

    // The frames of the match run so far, the checksums that differed, and the most frames a
    // client had waiting at once.
    std::uint32_t framesRun = 0;
    int desyncs = 0;
    int framesBehindMax = 0;
    // When the host makes its next frame (milliseconds of the steady clock).
    double nextFrameAt = 0;
    // A client started with --connect ends the program with status 1 when it is refused.
    bool fromCommandLine = false;
    bool catchingUp = false;
    // A client's checksums of the frames the host sends its checksum of, until that comes.
    std::deque<std::pair<std::uint32_t, std::uint64_t>> ownChecksums;

    // The report's network section for the match so far.
    NetworkReport report() const;

private:
    std::unique_ptr<HostSession> host_;
    std::unique_ptr<ClientSession> client_;
    NetPeople people_;
    // Every person's records read in order, by peer number, and their state after this frame.
    std::vector<RecordedPersonDecoder> decoders_;
    std::vector<RecordedPerson> persons_;
    std::vector<RecordedKey> ownKeys_;
};
