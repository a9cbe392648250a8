/*
 * Runs the client's side of a networked match: it compares handshakes with the host, joins, then
 * queues the host's frames and checksums for the caller and sends the local input. service() polls
 * the connection and feeds each message to receive(), which moves the state from connecting
 * through joining to running. A message that does not fit the current state ends the session.
 * Ending is final, and the reason is kept as text. Frames must arrive numbered without gaps,
 * carrying on from those in the welcome.
 */
#include "game/net/ClientSession.h"

#include "game/net/HandshakeCheck.h"
#include "game/net/MessageCodec.h"
#include "game/net/NetProtocol.h"

namespace {
// Checksums kept for frames not yet run; a host far ahead overwrites none of the frames, only
// the oldest checks.
constexpr std::size_t kMaxWaitingChecksums = 4096;
}  // namespace

ClientSession::ClientSession(std::unique_ptr<NetConnection> connection, LocalHandshake local,
                             std::string name, ActionKeys keys)
    : connection_(std::move(connection)),
      local_(std::move(local)),
      name_(MessageCodec::cleanName(name)),
      keys_(keys) {}

ClientSession::~ClientSession() {
    // A session still open says goodbye, so the connection is closed with a reason and not just
    // dropped.
    if (state_ != kEnded) leave("");
}

void ClientSession::send(const NetMessage& message, std::uint8_t channel) {
    connection_->send(0, channel, MessageCodec::encode(message));
}

void ClientSession::service(std::uint32_t timeoutMs, std::int64_t nowMs) {
    // A negative start means not serviced yet, so the time allowed for connecting counts from the
    // first call and not from construction.
    if (startMs_ < 0) startMs_ = nowMs;
    if (state_ == kEnded) return;
    std::vector<NetEvent> events;
    connection_->service(timeoutMs, events);
    for (NetEvent& e : events) {
        // An earlier event of the same batch may have ended the session; the rest is dropped so
        // that the first reason stands.
        if (state_ == kEnded) break;
        switch (e.kind) {
            case NetEvent::kConnected:
                connected_ = true;
                break;
            case NetEvent::kReceived:
                // Pings are answered in any state before the end and stay out of receive(), where
                // they would count as out of turn. Replies are not answered, or two ends could
                // echo each other forever.
                if (e.channel == NetProtocol::kPingChannel) {
                    std::optional<NetMessage> m = MessageCodec::decode(e.data);
                    const PingMessage* ping = m ? std::get_if<PingMessage>(&*m) : nullptr;
                    if (ping && !ping->reply) send(PingMessage{ping->stamp, true}, NetProtocol::kPingChannel);
                } else {
                    receive(e.data);
                }
                break;
            case NetEvent::kDisconnected:
                // Tested from the most specific cause to the most general. After a refusal the
                // reason is already stored and is passed on unchanged.
                if (e.reason == NetConnection::kRefused && refused_)
                    end(reason_);
                else if (e.reason == NetConnection::kHostEnded)
                    end("The host ended the match.");
                else if (e.reason == NetConnection::kMalformed)
                    end("The host dropped this client.");
                else if (e.timedOut && connected_)
                    end("The host stopped answering; the match is over.");
                else if (!connected_)
                    end("Could not reach the host.");
                else
                    end("The host left; the match is over.");
                break;
        }
    }
    if (state_ != kEnded && !connected_ && nowMs - startMs_ > std::int64_t(NetProtocol::kConnectMilliseconds))
        leave("Could not reach the host.");
}

// Each state returns once it has accepted a message. A break out of the switch means the message
// did not belong there and leads to the leave at the bottom.
void ClientSession::receive(const std::string& bytes) {
    std::string error;
    std::optional<NetMessage> message = MessageCodec::decode(bytes, &error);
    if (!message) {
        leave("The host sent " + error + ".", NetConnection::kMalformed);
        return;
    }
    switch (state_) {
        case kConnecting: {
            const Handshake* host = std::get_if<Handshake>(&*message);
            if (host == nullptr) break;
            // The local handshake is made for the map the host names, so both sides describe the
            // same map when they are compared.
            Handshake mine = local_(host->mapName);
            std::string why = handshakeDifference(*host, mine);
            if (!why.empty()) {
                refused_ = true;
                leave(why, NetConnection::kRefused);
                return;
            }
            send(JoinRequest{mine, name_, keys_});
            state_ = kJoining;
            return;
        }
        case kJoining:
            if (const Refusal* refusal = std::get_if<Refusal>(&*message)) {
                refused_ = true;
                // The state stays at joining: the session ends when the host's disconnect arrives,
                // and service() then reports this text.
                reason_ = refusal->reason;
                return;
            }
            if (Welcome* welcome = std::get_if<Welcome>(&*message)) {
                // The welcome's frames must be numbered from 0 without gaps. With three of them, 0
                // to 2, the first live frame has to be number 3.
                for (std::size_t i = 0; i < welcome->frames.size(); ++i)
                    if (welcome->frames[i].number != i) {
                        leave("The host sent its frames out of order.", NetConnection::kMalformed);
                        return;
                    }
                nextFrame_ = std::uint32_t(welcome->frames.size());
                peer_ = welcome->peer;
                // Moved last, after the frame count and the peer have been read from it.
                welcome_ = std::move(*welcome);
                state_ = kRunning;
                return;
            }
            break;
        case kRunning:
            if (NetFrame* frame = std::get_if<NetFrame>(&*message)) {
                if (frame->number != nextFrame_) {
                    leave("The host sent its frames out of order.", NetConnection::kMalformed);
                    return;
                }
                ++nextFrame_;
                frames_.push_back(std::move(*frame));
                return;
            }
            if (const ChecksumMessage* sum = std::get_if<ChecksumMessage>(&*message)) {
                if (checksums_.size() >= kMaxWaitingChecksums) checksums_.pop_front();
                checksums_.push_back(*sum);
                return;
            }
            break;
        case kEnded:
            return;
    }
    leave("The host sent a message out of turn.", NetConnection::kMalformed);
}

std::optional<Welcome> ClientSession::takeWelcome() {
    std::optional<Welcome> w = std::move(welcome_);
    // Moving from an optional leaves it engaged, so without the reset a second call would hand out
    // an emptied welcome.
    welcome_.reset();
    return w;
}

// Does not look at the state, so frames queued before the session ended can still be taken.
bool ClientSession::nextFrame(NetFrame& frame) {
    if (frames_.empty()) return false;
    frame = std::move(frames_.front());
    frames_.pop_front();
    return true;
}

// Frames have to be asked for in rising order, because older checksums are discarded on the way.
// With 10 and 20 waiting, asking for 15 drops 10, returns nothing and keeps 20.
std::optional<std::uint64_t> ClientSession::checksumOf(std::uint32_t frame) {
    while (!checksums_.empty() && checksums_.front().frame < frame) checksums_.pop_front();
    if (checksums_.empty() || checksums_.front().frame != frame) return std::nullopt;
    std::uint64_t sum = checksums_.front().checksum;
    checksums_.pop_front();
    return sum;
}

void ClientSession::sendInput(const RecordedPerson& input, std::int64_t nowMs) {
    if (state_ != kRunning) return;
    // Added before the time check, so input that comes between two sends is gathered for the next
    // message instead of being lost.
    input_.add(input);
    if (nowMs - lastInputMs_ < NetProtocol::kMinInputMilliseconds) return;
    InputMessage message;
    // When encoding fails nothing is sent and the send time stays as it was, so the next call may
    // try again at once.
    if (!inputEncoder_.encode(input_.take(NetProtocol::kMaxKeysPerInput), message.record)) return;
    lastInputMs_ = nowMs;
    send(message);
}

void ClientSession::say(const std::string& text) {
    std::string line = MessageCodec::cleanChat(text);
    if (state_ == kRunning && !line.empty()) send(ChatMessage{line});
}

void ClientSession::rename(const std::string& name) {
    // Stored in any state: a name changed before the join request is sent goes out with it.
    name_ = MessageCodec::cleanName(name);
    if (state_ == kRunning) send(NameMessage{name_});
}

void ClientSession::leave(const std::string& why, NetConnection::Reason reason) {
    if (state_ == kEnded) return;
    connection_->disconnect(0, reason);
    // Flushed at once, because after the end service() returns early and no longer drives the
    // connection.
    connection_->flush();
    end(why);
}

void ClientSession::end(const std::string& why) {
    state_ = kEnded;
    reason_ = why;
}
