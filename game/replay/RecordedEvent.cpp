/*
 * Turns the events of a network match's people into bytes and back. Both directions branch on the
 * kind and take the fields in the same order, so a change to one needs its twin in the other.
 * Writing shortens long texts; reading refuses values outside their ranges.
 */
#include "game/replay/RecordedEvent.h"

#include "game/replay/ByteCursor.h"

namespace {

using namespace bytewrite;

// The length goes out as one byte, so maxLength must not exceed 255.
void shortText(std::string& out, const std::string& text, std::size_t maxLength) {
    const std::size_t n = text.size() < maxLength ? text.size() : maxLength;
    u8(out, unsigned(n));
    out.append(text, 0, n);
}

bool readText(ByteCursor& in, std::string& out, std::size_t maxLength) {
    unsigned length = 0;
    if (!in.u8(length) || length > maxLength || !in.text(out, length)) return false;
    for (unsigned char c : out)
        if (c < 0x20 || c > 0x7e) return false;
    return true;
}

}  // namespace

namespace RecordedEventCodec {

// A leave is its first two bytes alone; a join named "Bob" takes 2 + 2 + 4 + 12 = 20 bytes.
void write(std::string& out, const RecordedEvent& e) {
    u8(out, e.kind);
    u8(out, e.peer);
    if (e.kind == RecordedEvent::kJoin) {
        u16(out, e.soldier);
        shortText(out, e.text, RecordedEvent::kMaxNameLength);
        for (std::uint8_t k : e.keys) u8(out, k);
    } else if (e.kind == RecordedEvent::kRename) {
        shortText(out, e.text, RecordedEvent::kMaxNameLength);
    } else if (e.kind == RecordedEvent::kChat) {
        shortText(out, e.text, RecordedEvent::kMaxChatLength);
    }
}

bool read(ByteCursor& in, RecordedEvent& e) {
    unsigned kind = 0, peer = 0;
    if (!in.u8(kind) || kind < RecordedEvent::kJoin || kind > RecordedEvent::kChat || !in.u8(peer))
        return false;
    // Starting from the defaults keeps the text and keys of an earlier event out of a reused one.
    // A failure further down leaves the event partly filled.
    e = RecordedEvent();
    e.kind = RecordedEvent::Kind(kind);
    e.peer = std::uint8_t(peer);
    if (e.kind == RecordedEvent::kJoin) {
        unsigned soldier = 0;
        if (!in.u16(soldier) || soldier >= 128 || !readText(in, e.text, RecordedEvent::kMaxNameLength))
            return false;
        e.soldier = std::uint16_t(soldier);
        for (std::uint8_t& k : e.keys) {
            unsigned v = 0;
            if (!in.u8(v) || v > RecordedEvent::kMaxKeyNumber) return false;
            k = std::uint8_t(v);
        }
    } else if (e.kind == RecordedEvent::kRename) {
        if (!readText(in, e.text, RecordedEvent::kMaxNameLength)) return false;
    } else if (e.kind == RecordedEvent::kChat) {
        if (!readText(in, e.text, RecordedEvent::kMaxChatLength)) return false;
    }
    return true;
}

}  // namespace RecordedEventCodec
