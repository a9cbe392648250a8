/*
 * Turns each network message into bytes and back: one kind byte, then the fields in a fixed order
 * without names or tags. The write and read functions come in pairs that must agree on order and
 * width, so a change to one needs the same change in the other. encode() picks the writer by the
 * message's type; decode() checks size and kind, reads the body and insists that nothing is left
 * over. Readers refuse values out of range, so callers get a complete message or none. A frame's
 * body has one layout, whether sent alone or inside a welcome.
 */
#include "game/net/MessageCodec.h"

#include "game/net/ByteWriter.h"
#include "game/replay/ByteCursor.h"

namespace MessageCodec {
namespace {

using namespace NetProtocol;

// Taken as unsigned char so that bytes from 0x80 up compare as 128 and more; as negative values
// they would depend on whether char is signed.
bool printable(std::string_view s) {
    for (unsigned char c : s)
        if (c < 0x20 || c > 0x7e) return false;
    return true;
}

// A text of printable ASCII, at most maxLength long.
bool readText(ByteCursor& in, std::string& out, std::size_t maxLength) {
    unsigned length = 0;
    // The length is checked against the limit before any text is taken, so an overlong one is
    // refused without copying it.
    return in.u8(length) && length <= maxLength && in.text(out, length) && printable(out);
}

// A count of at most max items of at least itemSize bytes each, all of them there.
bool readItems(ByteCursor& in, std::size_t& n, std::size_t max, std::size_t itemSize) {
    return in.count(n, itemSize) && n <= max;
}

void writeHandshake(ByteWriter& out, const Handshake& h) {
    out.text(h.programVersion);
    out.u16(h.recordingVersion);
    out.text(h.mapName);
    out.u32(h.mapSize);
    out.u64(h.mapHash);
    // Six hashes without labels: readHandshake lists the same fields in the same order, and
    // swapping two in one place alone would make equal installations look different.
    for (std::uint64_t v :
         {h.weaponTable, h.graphicsTable, h.soundTable, h.lowerAnimation, h.upperAnimation, h.botFiles})
        out.u64(v);
}

bool readHandshake(ByteCursor& in, Handshake& h) {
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
bool readKeys(ByteCursor& in, ActionKeys& keys) {
    for (std::uint8_t& k : keys) {
        unsigned v = 0;
        if (!in.u8(v) || v > RecordedEvent::kMaxKeyNumber) return false;
        k = std::uint8_t(v);
    }
    return true;
}

// One person's record: it must read as a record, with no more key movements than an input
// carries; its bytes are kept as they stand.
bool readRecord(ByteCursor& in, std::string& record) {
    // A record carries no length of its own, so decoding it is the way to find its end. If it
    // starts at 10 and the decoder stops at 17, those 7 bytes are kept and the cursor moves to 17.
    // The decoder here is a fresh one used just for checking; HostSession decodes the bytes again
    // with the person's own.
    RecordedPersonDecoder check;
    std::size_t at = in.at;
    if (!check.decode(in.bytes, at) || check.input().keys.size() > kMaxKeysPerInput) return false;
    record.assign(in.bytes.substr(in.at, at - in.at));
    in.at = at;
    return true;
}

// A frame's body: the frame message after its kind byte.
void writeFrame(ByteWriter& out, const NetFrame& f) {
    out.count(f.number);
    // The usual step of 1 costs just the flag byte; any other value sets the flag and follows as a
    // float. readFrame fills in 1 when the flag is clear.
    const bool step = f.step != 1.0f;
    out.u8(step ? 1 : 0);
    if (step) out.f32(f.step);
    // Events are written to a string of their own, which then goes in raw after their count.
    std::string events;
    for (const FrameEvent& e : f.events) RecordedEventCodec::write(events, e);
    out.count(f.events.size());
    out.raw(events);
    out.count(f.inputs.size());
    for (const PersonRecord& p : f.inputs) {
        out.u8(p.peer);
        out.raw(p.record);
    }
}

bool readFrame(ByteCursor& in, NetFrame& f) {
    unsigned flags = 0;
    if (!in.number(f.number) || !in.u8(flags) || flags > 1) return false;
    f.step = 1.0f;
    // A frame is one tick of 1/80 s in a network match; a step is kept within the range the
    // frame clock can have.
    if (flags == 1 && (!in.f32(f.step) || !(f.step >= 0.001f && f.step <= 1000.0f))) return false;
    std::size_t n = 0;
    // Two is the fewest bytes an event can take, so the count is held against the bytes left
    // before resize() allocates: 10 events need at least 20 more bytes.
    if (!readItems(in, n, kMaxEventsInFrame, 2)) return false;
    f.events.resize(n);
    for (FrameEvent& e : f.events)
        if (!RecordedEventCodec::read(in, e)) return false;
    // A person's entry is its peer and at least the flags of its record.
    if (!readItems(in, n, kMaxPeopleInFrame, 2)) return false;
    f.inputs.resize(n);
    for (PersonRecord& p : f.inputs) {
        unsigned peer = 0;
        if (!in.u8(peer) || !readRecord(in, p.record)) return false;
        p.peer = std::uint8_t(peer);
    }
    return true;
}

void writeSetup(ByteWriter& out, const MatchSetup& s) {
    out.u32(s.seed);
    out.text(s.mapName);
    out.u8(unsigned(s.gameType));
    out.u16(unsigned(s.players));
    // A negative limit survives the trip as its unsigned pattern: -1 goes out as 0xffffffff, and
    // readSetup turns it back through int32_t.
    out.u32(std::uint32_t(s.fragLimit));
    out.u8(unsigned(s.graphicsQuality));
    // Three switches share one byte, at 1, 2 and 4: effects scaling with arcade mode and no bot
    // chat gives 5. The reader refuses anything above 7, so a fourth switch needs that bound
    // raised as well.
    out.u8((s.dynamicEffectsScaling ? 1u : 0u) | (s.botChat ? 2u : 0u) | (s.arcadeMode ? 4u : 0u));
}

// The numbers are read into plain unsigned variables and tested there, then converted once all
// have passed. The seed and map name go straight into s, so s may be half filled when this returns
// false.
bool readSetup(ByteCursor& in, MatchSetup& s) {
    unsigned type = 0, players = 0, quality = 0, flags = 0;
    std::uint32_t frag = 0;
    if (!in.u32(s.seed) || !readText(in, s.mapName, kMaxTextLength) || !in.u8(type) ||
        !(type == 1 || type == 2 || type == 4) || !in.u16(players) || !(players >= 1 && players <= 128) ||
        !in.u32(frag) || !in.u8(quality) || quality > 2 || !in.u8(flags) || flags > 7)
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

// Visitor for encode(), with one overload per message type. A type added to NetMessage needs an
// overload here, a case in readBody and a kind within decode's range.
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
        // The frames are joined into one run of bodies and handed to welcomeBytes, the function
        // HostSession calls with its stored bodies, so both routes give the same layout.
        ByteWriter bodies;
        for (const NetFrame& f : m.frames) writeFrame(bodies, f);
        out.raw(welcomeBytes(m.peer, m.setup, std::uint32_t(m.frames.size()), bodies.bytes()));
    }
    void operator()(const InputMessage& m) {
        out.u8(kInput);
        out.raw(m.record);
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
        // Whether a ping is a reply travels in the kind byte itself, and readBody restores the
        // flag from it.
        out.u8(m.reply ? kPingReply : kPing);
        out.u32(m.stamp);
    }
};

std::optional<NetMessage> fail(std::string* error, const char* why) {
    if (error) *error = why;
    return std::nullopt;
}

// The message's fields after its kind byte; false when they do not read.
bool readBody(ByteCursor& in, unsigned kind, NetMessage& message) {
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
            std::size_t n = 0;
            // The smallest frame body is 4 bytes: number, flags and two empty counts.
            if (!in.u8(peer) || !readSetup(in, m.setup) || !readItems(in, n, 0xffffffffu, 4)) return false;
            m.peer = std::uint8_t(peer);
            // Frames are kept as they read, so a count that the bytes do not bear out allocates
            // nothing beyond what was read.
            for (std::size_t i = 0; i < n; ++i) {
                NetFrame f;
                if (!readFrame(in, f)) return false;
                m.frames.push_back(std::move(f));
            }
            message = std::move(m);
            return true;
        }
        case kInput: {
            InputMessage m;
            if (!readRecord(in, m.record)) return false;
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
            if (!in.number(m.frame) || !in.u64(m.checksum)) return false;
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

std::string frameBody(const NetFrame& frame) {
    ByteWriter out;
    writeFrame(out, frame);
    return out.take();
}

// Takes frames already encoded, so a host need not encode the whole match again for each person
// who joins. frameCount must match the bodies: with too few bodies decode() finds the message
// malformed, with too many it finds bytes after the end.
std::string welcomeBytes(std::uint8_t peer, const MatchSetup& setup, std::uint32_t frameCount,
                         std::string_view frameBodies) {
    ByteWriter out;
    out.u8(kWelcome);
    out.u8(peer);
    writeSetup(out, setup);
    out.count(frameCount);
    out.raw(frameBodies);
    return out.take();
}

std::string encode(const NetMessage& message) {
    ByteWriter out;
    std::visit(Encoder{out}, message);
    return out.take();
}

std::optional<NetMessage> decode(std::string_view bytes, std::string* error) {
    if (bytes.empty()) return fail(error, "an empty message");
    const unsigned kind = std::uint8_t(bytes[0]);
    // Size is tested before anything is parsed. A welcome has a limit of its own because it
    // carries all the frames made so far.
    if (bytes.size() > (kind == kWelcome ? kMaxJoinStateSize : kMaxMessageSize))
        return fail(error, "a message beyond the size limit");
    // The kinds are checked as one range from kHandshake to kPingReply, so a kind numbered outside
    // it is refused here before readBody sees it.
    if (kind < kHandshake || kind > kPingReply) return fail(error, "a message of an unknown kind");
    ByteCursor in{bytes.substr(1)};
    NetMessage message;
    if (!readBody(in, kind, message)) return fail(error, "a malformed message");
    // Leftover bytes mean that the two sides disagree about the layout, so the message is refused
    // even though its fields read.
    if (!in.atEnd()) return fail(error, "a message with bytes after its end");
    return message;
}

// Drops unprintable bytes instead of refusing the text, so the result meets the rules of readText.
// Only kept bytes count towards the limit, and a UTF-8 letter outside ASCII loses all its bytes:
// "café" becomes "caf".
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
    // A name with nothing printable in it becomes "Player", so a cleaned name is never empty.
    return out.empty() ? "Player" : out;
}

}  // namespace MessageCodec
