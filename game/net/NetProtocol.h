#pragma once

#include <cstddef>
#include <cstdint>

#include "game/replay/RecordedEvent.h"

// The rules both ends of a network match keep: the port, the peer limit, the two channels, the
// frame rate of the lockstep and the limits every message is read against.
namespace NetProtocol {
// The revision of these messages, part of the program version the handshake compares.
inline constexpr const char* kProtocolVersion = "2";
// The port a host listens on unless told another (UDP).
inline constexpr std::uint16_t kDefaultPort = 23073;
// Clients of one host; with the host's own person 16 people share a match.
inline constexpr int kMaxClients = 15;
// Channel 0 is reliable and ordered (set-up, frames, input, chat); channel 1 carries the
// unreliable round-trip pings.
inline constexpr std::uint8_t kReliableChannel = 0;
inline constexpr std::uint8_t kPingChannel = 1;
inline constexpr std::size_t kChannelCount = 2;
// The host makes one frame of one tick every 12.5 ms.
inline constexpr double kFrameMilliseconds = 12.5;
// Input that reaches the host this long after it was sent goes into a later frame: the host
// never waits for a client longer.
inline constexpr int kMaxInputWaitMilliseconds = 250;
// Every this many frames the host sends the checksum of its world.
inline constexpr std::uint32_t kChecksumInterval = 80;
// A silent peer is dropped after 2 to 5 seconds (ENet's peer timeout).
inline constexpr std::uint32_t kTimeoutMinimumMilliseconds = 2000;
inline constexpr std::uint32_t kTimeoutMaximumMilliseconds = 5000;
// A client's connection attempt gives up after this long.
inline constexpr std::uint32_t kConnectMilliseconds = 5000;

// Message limits. A message beyond them is malformed and drops its sender.
inline constexpr std::size_t kMaxMessageSize = 64u << 10;
// The set-up and the frames so far a joining client is sent: a ten-minute match of sixteen busy
// people stays far below this.
inline constexpr std::size_t kMaxJoinStateSize = 32u << 20;
inline constexpr std::size_t kMaxKeysPerInput = 64;
inline constexpr std::size_t kMaxPeopleInFrame = kMaxClients + 1;
inline constexpr std::size_t kMaxEventsInFrame = RecordedEvent::kMaxInFrame;
inline constexpr std::size_t kMaxChatLength = RecordedEvent::kMaxChatLength;
inline constexpr std::size_t kMaxNameLength = RecordedEvent::kMaxNameLength;
inline constexpr std::size_t kMaxTextLength = 255;
inline constexpr int kActionCount = 12;
// Messages a client may send in a second; the rest are dropped unread. A client sends its input
// at most once a frame of its own and never sooner than kMinInputMilliseconds after the last:
// what comes in between goes out with the next message.
inline constexpr int kMaxInputsPerSecond = 250;
inline constexpr int kMinInputMilliseconds = 8;
}  // namespace NetProtocol
