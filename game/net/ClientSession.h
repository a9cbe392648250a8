#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "game/net/NetConnection.h"
#include "game/net/NetMessages.h"
#include "game/net/PendingInput.h"

// A client's side of a network match: the handshake with the host, the join, then the frames
// the host sends, buffered until the match runs them, and the checksums to compare.
class ClientSession final {
public:
    enum State {
        // Waiting for the connection and the host's handshake.
        kConnecting,
        // The join request went out; waiting for the welcome.
        kJoining,
        // Welcomed: the frames come.
        kRunning,
        // Over: refused, out of sync, the host gone or never reached (reason()).
        kEnded,
    };
    // This installation's handshake for the map the host plays.
    using LocalHandshake = std::function<Handshake(const std::string& mapName)>;

    ClientSession(std::unique_ptr<NetConnection> connection, LocalHandshake local, std::string name,
                  ActionKeys keys);
    ~ClientSession();
    ClientSession(const ClientSession&) = delete;
    ClientSession& operator=(const ClientSession&) = delete;

    // Takes what the host sent, waiting up to timeoutMs for the first of it.
    void service(std::uint32_t timeoutMs, std::int64_t nowMs);
    State state() const { return state_; }
    // Why the session ended, as the line to show ("The host plays arena.vtm, which differs
    // from yours.", "The host left; the match is over.").
    const std::string& reason() const { return reason_; }
    // The session was refused by the handshake (the map or a table differs).
    bool refused() const { return refused_; }
    // The welcome, once: the peer number, the set-up and the frames made before this client
    // joined.
    std::optional<Welcome> takeWelcome();
    // The next frame the host made, in order; false when none is waiting.
    bool nextFrame(NetFrame& frame);
    std::size_t framesWaiting() const { return frames_.size(); }
    // The checksum of a frame the host sent, once the frame has come.
    std::optional<std::uint64_t> checksumOf(std::uint32_t frame);
    // This machine's person's input of one frame of its own. It goes out at once unless the last
    // message went less than kMinInputMilliseconds ago; then it waits to go with the next one.
    void sendInput(const RecordedPerson& input, std::int64_t nowMs);
    void say(const std::string& text);
    void rename(const std::string& name);
    // Ends the session with a goodbye to the host and the line given.
    void leave(const std::string& why, NetConnection::Reason reason = NetConnection::kLeft);
    NetConnection& connection() { return *connection_; }
    std::uint8_t peerNumber() const { return peer_; }

private:
    void receive(const std::string& bytes);
    void end(const std::string& why);
    void send(const NetMessage& message, std::uint8_t channel = 0);

    std::unique_ptr<NetConnection> connection_;
    LocalHandshake local_;
    std::string name_;
    ActionKeys keys_{};
    State state_ = kConnecting;
    std::string reason_;
    bool refused_ = false;
    std::optional<Welcome> welcome_;
    std::deque<NetFrame> frames_;
    std::uint32_t nextFrame_ = 0;
    std::deque<ChecksumMessage> checksums_;
    std::int64_t startMs_ = -1;
    bool connected_ = false;
    std::uint8_t peer_ = 0;
    PendingInput input_;
    RecordedPersonEncoder inputEncoder_;
    std::int64_t lastInputMs_ = std::numeric_limits<std::int64_t>::min() / 2;
};
