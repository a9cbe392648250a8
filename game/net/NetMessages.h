#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "game/net/NetProtocol.h"
#include "game/replay/RecordedEvent.h"
#include "game/replay/RecordedPerson.h"

// The messages of a network match, as plain data. MessageCodec turns them into bytes and back.
//
// A client connects; the host sends its Handshake; the client compares it with its own files
// and either leaves with the difference or answers with a JoinRequest (its own handshake, its
// name and its twelve action keys); the host checks that too and sends a Refusal or a Welcome
// (the client's peer number, the match's set-up and every frame made so far). From then on the
// host sends a Frame for every frame it makes and a Checksum every 80 frames, and the client
// sends its Input once a frame of its own at most, and chat and name lines. Pings go both ways on the
// unreliable channel.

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

// Something that happens to the people of a match at a frame, on every peer alike; a recording
// of the match holds the same.
using FrameEvent = RecordedEvent;

// What one person gave one frame: its record (RecordedPerson.h), encoded against the person's
// record in the frame before that carried one.
struct PersonRecord {
    std::uint8_t peer = 0;
    std::string record;

    bool operator==(const PersonRecord&) const = default;
};

// One frame of the lockstep: its number (0 the match's first), its step in ticks, the events
// and the record of every person who gave something new.
struct NetFrame {
    std::uint32_t number = 0;
    float step = 1.0f;
    std::vector<FrameEvent> events;
    std::vector<PersonRecord> inputs;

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

// A client's input since its last message, as one record (RecordedPerson.h) encoded against the
// one it sent before (the first against a person who holds nothing).
struct InputMessage {
    std::string record;

    bool operator==(const InputMessage&) const = default;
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
