#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/net/NetMessages.h"

// The bytes of every network message. The first byte names the kind; then its fields,
// little-endian, counts as unsigned LEB128, texts as a u8 length and printable ASCII.
//
//   1 handshake: program version (text), u16 recording version, map name (text), u32 map
//     size, u64 map hash, u64 hashes of the weapon, graphics and sound tables, the lower and
//     upper animation files and the bot files
//   2 join request: handshake fields, name (text), 12 action keys (u8 key numbers)
//   3 refusal: reason (text)
//   4 welcome: u8 peer, set-up (u32 seed, map name, u8 game type, u16 players, i32 frag limit,
//     u8 graphics quality, u8 flags 1 effects scaling 2 bot chat 4 arcade mode), frame count,
//     then the frames' bodies
//   5 input: one person's record (RecordedPerson.h), at most kMaxKeysPerInput key movements
//   6 frame: its body: number (count), u8 flags (1: a step follows, else the step is 1),
//     [f32 step], events (count, then each as RecordedEvent.h writes it), inputs (count; u8
//     peer and the person's record, at most kMaxKeysPerInput key movements)
//   7 checksum: frame (count), u64 checksum
//   8 chat: text; 9 name: name
//   10 ping, 11 ping reply: u32 stamp
namespace MessageCodec {
enum Kind : std::uint8_t {
    kHandshake = 1,
    kJoinRequest = 2,
    kRefusal = 3,
    kWelcome = 4,
    kInput = 5,
    kFrame = 6,
    kChecksum = 7,
    kChat = 8,
    kName = 9,
    kPing = 10,
    kPingReply = 11,
};

std::string encode(const NetMessage& message);
// A frame's body: its message without the kind byte, as a welcome holds it.
std::string frameBody(const NetFrame& frame);
// A welcome made of the bodies of the frames so far as they were sent.
std::string welcomeBytes(std::uint8_t peer, const MatchSetup& setup, std::uint32_t frameCount,
                         std::string_view frameBodies);
// The message the bytes hold; none for anything but one whole, sane message within the limits
// of NetProtocol (with the reason in *error). A welcome may be kMaxJoinStateSize long, every
// other message kMaxMessageSize.
std::optional<NetMessage> decode(std::string_view bytes, std::string* error = nullptr);

// Chat and names are printable ASCII: other bytes are dropped, a chat line is cut to
// kMaxChatLength and a name to kMaxNameLength; an empty name becomes "Player".
std::string cleanChat(std::string_view text);
std::string cleanName(std::string_view name);
}  // namespace MessageCodec
