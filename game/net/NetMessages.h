#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "game/net/NetProtocol.h"
#include "game/replay/Recording.h"

// The messages of a network match, as plain data. MessageCodec turns them into bytes and back.
//
// A client connects; the host sends its Handshake; the client compares it with its own files
// and either leaves with the difference or answers with a JoinRequest (its own handshake, its
// name and its twelve action keys); the host checks that too and sends a Refusal or a Welcome
// (the client's peer number, the match's set-up and every frame made so far). From then on the
// host sends a Frame for every frame it makes and a Checksum every 80 frames, and the client
// sends its Input as it happens, and chat and name lines. Pings go both ways on the unreliable
// channel.

// What both ends must have alike to run one match: the program, the recording format, the map
// and the tables and files the simulation reads.
struct Handshake {
    std::string programVersion;
    unsigned recordingVersion = 0;
    std::string mapName;
    std::uint32_t mapSize = 0;
    std::uint64_t mapHash = 0;
    std::uint64_t weaponTable = 0;
    std::uint64_t graphicsTable = 0;
    std::uint64_t soundTable = 0;
    std::uint64_t lowerAnimation = 0;
    std::uint64_t upperAnimation = 0;
    std::uint64_t botFiles = 0;

    bool operator==(const Handshake&) const = default;
};

// The set-up of the host's match, which every client runs instead of its own.
struct MatchSetup {
    std::uint32_t seed = 0;
    std::string mapName;
    int gameType = 1;
    int players = 1;
    int fragLimit = 30;
    int graphicsQuality = 2;
    bool dynamicEffectsScaling = false;
    bool botChat = false;
    bool arcadeMode = false;

    bool operator==(const MatchSetup&) const = default;
};

using ActionKeys = std::array<std::uint8_t, NetProtocol::kActionCount>;

// Something that happens to the people of a match at a frame, on every peer alike.
struct FrameEvent {
    enum Kind : std::uint8_t {
        // A person joins and takes over a soldier (soldier, name, keys).
        kJoin = 1,
        // The person leaves; its soldier goes back to its bot.
        kLeave = 2,
        // The person's new name (text).
        kRename = 3,
        // A chat line of the person (text).
        kChat = 4,
    };
    Kind kind = kJoin;
    std::uint8_t peer = 0;
    std::uint16_t soldier = 0;
    std::string text;
    ActionKeys keys{};

    bool operator==(const FrameEvent&) const = default;
};

// What one person did in one frame: the held keys that changed (scan codes) and the key
// movements in order, as a recording stores them per frame.
struct PersonInput {
    std::uint8_t peer = 0;
    std::vector<std::uint8_t> heldFlips;
    std::vector<RecordedKey> keys;

    bool operator==(const PersonInput& o) const;
};

// One frame of the lockstep: its number (0 the match's first), its step in ticks, the events
// and the input of every person who gave some.
struct NetFrame {
    std::uint32_t number = 0;
    float step = 1.0f;
    std::vector<FrameEvent> events;
    std::vector<PersonInput> inputs;

    bool operator==(const NetFrame&) const = default;
};

struct JoinRequest {
    Handshake handshake;
    std::string name;
    ActionKeys keys{};

    bool operator==(const JoinRequest&) const = default;
};

struct Welcome {
    std::uint8_t peer = 0;
    MatchSetup setup;
    std::vector<NetFrame> frames;

    bool operator==(const Welcome&) const = default;
};

struct Refusal {
    std::string reason;
    bool operator==(const Refusal&) const = default;
};

struct InputMessage {
    std::vector<std::uint8_t> heldFlips;
    std::vector<RecordedKey> keys;

    bool operator==(const InputMessage& o) const;
};

struct ChecksumMessage {
    std::uint32_t frame = 0;
    std::uint64_t checksum = 0;
    bool operator==(const ChecksumMessage&) const = default;
};

struct ChatMessage {
    std::string text;
    bool operator==(const ChatMessage&) const = default;
};

struct NameMessage {
    std::string name;
    bool operator==(const NameMessage&) const = default;
};

struct PingMessage {
    std::uint32_t stamp = 0;
    bool reply = false;
    bool operator==(const PingMessage&) const = default;
};

using NetMessage = std::variant<Handshake, JoinRequest, Refusal, Welcome, InputMessage, NetFrame,
                                ChecksumMessage, ChatMessage, NameMessage, PingMessage>;

inline bool keysEqual(const std::vector<RecordedKey>& a, const std::vector<RecordedKey>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].scanCode != b[i].scanCode || a[i].down != b[i].down) return false;
    return true;
}
inline bool PersonInput::operator==(const PersonInput& o) const {
    return peer == o.peer && heldFlips == o.heldFlips && keysEqual(keys, o.keys);
}
inline bool InputMessage::operator==(const InputMessage& o) const {
    return heldFlips == o.heldFlips && keysEqual(keys, o.keys);
}
