#include "game/net/MessageCodec.h"

#include "game/net/ByteReader.h"
#include "game/net/ByteWriter.h"

namespace MessageCodec {
namespace {

using namespace NetProtocol;

bool printable(std::string_view s) {
    for (unsigned char c : s)
        if (c < 0x20 || c > 0x7e) return false;
    return true;
}

// A text of printable ASCII, at most maxLength long.
bool readText(ByteReader& in, std::string& out, std::size_t maxLength) {
    return in.text(out, maxLength) && in.check(printable(out));
}

void writeHandshake(ByteWriter& out, const Handshake& h) {
    out.text(h.programVersion);
    out.u16(h.recordingVersion);
    out.text(h.mapName);
    out.u32(h.mapSize);
    out.u64(h.mapHash);
    for (std::uint64_t v :
         {h.weaponTable, h.graphicsTable, h.soundTable, h.lowerAnimation, h.upperAnimation, h.botFiles})
        out.u64(v);
}

bool readHandshake(ByteReader& in, Handshake& h) {
    if (!readText(in, h.programVersion, kMaxTextLength) || !in.u16(h.recordingVersion) ||
        !readText(in, h.mapName, kMaxTextLength) || !in.u32(h.mapSize) || !in.u64(h.mapHash))
        return false;
    for (std::uint64_t* v :
         {&h.weaponTable, &h.graphicsTable, &h.soundTable, &h.lowerAnimation, &h.upperAnimation, &h.botFiles})
        if (!in.u64(*v)) return false;
    return true;
}

void writeKeys(ByteWriter& out, const ActionKeys& keys) {
    for (std::uint8_t k : keys) out.u8(k);
}

// Key numbers of the game's key table (0 unbound .. 76).
bool readKeys(ByteReader& in, ActionKeys& keys) {
    for (std::uint8_t& k : keys) {
        unsigned v = 0;
        if (!in.u8(v) || !in.check(v <= 76)) return false;
        k = std::uint8_t(v);
    }
    return true;
}

void writeInput(ByteWriter& out, const std::vector<std::uint8_t>& flips,
                const std::vector<RecordedKey>& keys) {
    out.count(flips.size());
    for (std::uint8_t s : flips) out.u8(s);
    out.count(keys.size());
    for (const RecordedKey& k : keys) {
        out.u8(k.scanCode);
        out.u8(k.down ? 1 : 0);
    }
}

bool readInput(ByteReader& in, std::vector<std::uint8_t>& flips, std::vector<RecordedKey>& keys) {
    std::uint32_t n = 0;
    if (!in.items(n, kMaxKeysPerInput, 1)) return false;
    flips.resize(n);
    for (std::uint8_t& s : flips) {
        unsigned v = 0;
        if (!in.u8(v)) return false;
        s = std::uint8_t(v);
    }
    if (!in.items(n, kMaxKeysPerInput, 2)) return false;
    keys.resize(n);
    for (RecordedKey& k : keys) {
        unsigned scan = 0, down = 0;
        if (!in.u8(scan) || !in.u8(down) || !in.check(down <= 1)) return false;
        k.scanCode = std::uint8_t(scan);
        k.down = down == 1;
    }
    return true;
}

void writeFrame(ByteWriter& out, const NetFrame& f) {
    out.count(f.number);
    const bool step = f.step != 1.0f;
    out.u8(step ? 1 : 0);
    if (step) out.f32(f.step);
    out.count(f.events.size());
    for (const FrameEvent& e : f.events) {
        out.u8(e.kind);
        out.u8(e.peer);
        if (e.kind == FrameEvent::kJoin) {
            out.u16(e.soldier);
            out.text(e.text);
            writeKeys(out, e.keys);
        } else if (e.kind != FrameEvent::kLeave) {
            out.text(e.text);
        }
    }
    out.count(f.inputs.size());
    for (const PersonInput& p : f.inputs) {
        out.u8(p.peer);
        writeInput(out, p.heldFlips, p.keys);
    }
}

bool readFrame(ByteReader& in, NetFrame& f) {
    unsigned flags = 0;
    if (!in.count(f.number, 0xffffffffu) || !in.u8(flags) || !in.check(flags <= 1)) return false;
    f.step = 1.0f;
    // A frame is one tick of 1/80 s in a network match; a step is kept within the range the
    // frame clock can have.
    if (flags == 1 && (!in.f32(f.step) || !in.check(f.step >= 0.001f && f.step <= 1000.0f))) return false;
    std::uint32_t n = 0;
    if (!in.items(n, kMaxEventsInFrame, 2)) return false;
    f.events.resize(n);
    for (FrameEvent& e : f.events) {
        unsigned kind = 0, peer = 0;
        if (!in.u8(kind) || !in.check(kind >= FrameEvent::kJoin && kind <= FrameEvent::kChat) || !in.u8(peer))
            return false;
        e.kind = FrameEvent::Kind(kind);
        e.peer = std::uint8_t(peer);
        if (e.kind == FrameEvent::kJoin) {
            unsigned soldier = 0;
            if (!in.u16(soldier) || !in.check(soldier < 128) || !readText(in, e.text, kMaxNameLength) ||
                !readKeys(in, e.keys))
                return false;
            e.soldier = std::uint16_t(soldier);
        } else if (e.kind == FrameEvent::kRename) {
            if (!readText(in, e.text, kMaxNameLength)) return false;
        } else if (e.kind == FrameEvent::kChat) {
            if (!readText(in, e.text, kMaxChatLength)) return false;
        }
    }
    if (!in.items(n, kMaxPeopleInFrame, 3)) return false;
    f.inputs.resize(n);
    for (PersonInput& p : f.inputs) {
        unsigned peer = 0;
        if (!in.u8(peer) || !readInput(in, p.heldFlips, p.keys)) return false;
        p.peer = std::uint8_t(peer);
    }
    return true;
}

void writeSetup(ByteWriter& out, const MatchSetup& s) {
    out.u32(s.seed);
    out.text(s.mapName);
    out.u8(unsigned(s.gameType));
    out.u16(unsigned(s.players));
    out.u32(std::uint32_t(s.fragLimit));
    out.u8(unsigned(s.graphicsQuality));
    out.u8((s.dynamicEffectsScaling ? 1u : 0u) | (s.botChat ? 2u : 0u) | (s.arcadeMode ? 4u : 0u));
}

bool readSetup(ByteReader& in, MatchSetup& s) {
    unsigned type = 0, players = 0, quality = 0, flags = 0;
    std::uint32_t frag = 0;
    if (!in.u32(s.seed) || !readText(in, s.mapName, kMaxTextLength) || !in.u8(type) ||
        !in.check(type == 1 || type == 2 || type == 4) || !in.u16(players) ||
        !in.check(players >= 1 && players <= 128) || !in.u32(frag) || !in.u8(quality) ||
        !in.check(quality <= 2) || !in.u8(flags) || !in.check(flags <= 7))
        return false;
    s.gameType = int(type);
    s.players = int(players);
    s.fragLimit = int(std::int32_t(frag));
    s.graphicsQuality = int(quality);
    s.dynamicEffectsScaling = (flags & 1) != 0;
    s.botChat = (flags & 2) != 0;
    s.arcadeMode = (flags & 4) != 0;
    return true;
}

struct Encoder {
    ByteWriter& out;
    void operator()(const Handshake& m) {
        out.u8(kHandshake);
        writeHandshake(out, m);
    }
    void operator()(const JoinRequest& m) {
        out.u8(kJoinRequest);
        writeHandshake(out, m.handshake);
        out.text(m.name);
        writeKeys(out, m.keys);
    }
    void operator()(const Refusal& m) {
        out.u8(kRefusal);
        out.text(m.reason);
    }
    void operator()(const Welcome& m) {
        out.u8(kWelcome);
        out.u8(m.peer);
        writeSetup(out, m.setup);
        out.count(m.frames.size());
        for (const NetFrame& f : m.frames) writeFrame(out, f);
    }
    void operator()(const InputMessage& m) {
        out.u8(kInput);
        writeInput(out, m.heldFlips, m.keys);
    }
    void operator()(const NetFrame& m) {
        out.u8(kFrame);
        writeFrame(out, m);
    }
    void operator()(const ChecksumMessage& m) {
        out.u8(kChecksum);
        out.count(m.frame);
        out.u64(m.checksum);
    }
    void operator()(const ChatMessage& m) {
        out.u8(kChat);
        out.text(m.text);
    }
    void operator()(const NameMessage& m) {
        out.u8(kName);
        out.text(m.name);
    }
    void operator()(const PingMessage& m) {
        out.u8(m.reply ? kPingReply : kPing);
        out.u32(m.stamp);
    }
};

std::optional<NetMessage> fail(std::string* error, const char* why) {
    if (error) *error = why;
    return std::nullopt;
}

// The message's fields after its kind byte; false when they do not read.
bool readBody(ByteReader& in, unsigned kind, NetMessage& message) {
    switch (kind) {
        case kHandshake: {
            Handshake m;
            if (!readHandshake(in, m)) return false;
            message = std::move(m);
            return true;
        }
        case kJoinRequest: {
            JoinRequest m;
            if (!readHandshake(in, m.handshake) || !readText(in, m.name, kMaxNameLength) ||
                !readKeys(in, m.keys))
                return false;
            message = std::move(m);
            return true;
        }
        case kRefusal: {
            Refusal m;
            if (!readText(in, m.reason, kMaxTextLength)) return false;
            message = std::move(m);
            return true;
        }
        case kWelcome: {
            Welcome m;
            unsigned peer = 0;
            std::uint32_t n = 0;
            // The smallest frame body is 4 bytes: number, flags and two empty counts.
            if (!in.u8(peer) || !readSetup(in, m.setup) || !in.items(n, 0xffffffffu, 4)) return false;
            m.peer = std::uint8_t(peer);
            // Frames are kept as they read, so a count that the bytes do not bear out allocates
            // nothing beyond what was read.
            for (std::uint32_t i = 0; i < n; ++i) {
                NetFrame f;
                if (!readFrame(in, f)) return false;
                m.frames.push_back(std::move(f));
            }
            message = std::move(m);
            return true;
        }
        case kInput: {
            InputMessage m;
            if (!readInput(in, m.heldFlips, m.keys)) return false;
            message = std::move(m);
            return true;
        }
        case kFrame: {
            NetFrame m;
            if (!readFrame(in, m)) return false;
            message = std::move(m);
            return true;
        }
        case kChecksum: {
            ChecksumMessage m;
            if (!in.count(m.frame, 0xffffffffu) || !in.u64(m.checksum)) return false;
            message = m;
            return true;
        }
        case kChat: {
            ChatMessage m;
            if (!readText(in, m.text, kMaxChatLength)) return false;
            message = std::move(m);
            return true;
        }
        case kName: {
            NameMessage m;
            if (!readText(in, m.name, kMaxNameLength)) return false;
            message = std::move(m);
            return true;
        }
        case kPing:
        case kPingReply: {
            PingMessage m;
            m.reply = kind == kPingReply;
            if (!in.u32(m.stamp)) return false;
            message = m;
            return true;
        }
        default:
            return false;
    }
}

}  // namespace

std::string encode(const NetMessage& message) {
    ByteWriter out;
    std::visit(Encoder{out}, message);
    return out.take();
}

std::optional<NetMessage> decode(std::string_view bytes, std::string* error) {
    if (bytes.empty()) return fail(error, "an empty message");
    const unsigned kind = std::uint8_t(bytes[0]);
    if (bytes.size() > (kind == kWelcome ? kMaxJoinStateSize : kMaxMessageSize))
        return fail(error, "a message beyond the size limit");
    if (kind < kHandshake || kind > kPingReply) return fail(error, "a message of an unknown kind");
    ByteReader in(bytes.substr(1));
    NetMessage message;
    if (!readBody(in, kind, message)) return fail(error, "a malformed message");
    if (!in.done()) return fail(error, "a message with bytes after its end");
    return message;
}

std::string cleanChat(std::string_view text) {
    std::string out;
    for (unsigned char c : text)
        if (c >= 0x20 && c <= 0x7e && out.size() < kMaxChatLength) out.push_back(char(c));
    return out;
}

std::string cleanName(std::string_view name) {
    std::string out;
    for (unsigned char c : name)
        if (c >= 0x20 && c <= 0x7e && out.size() < kMaxNameLength) out.push_back(char(c));
    return out.empty() ? "Player" : out;
}

}  // namespace MessageCodec
