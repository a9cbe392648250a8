/*
 * Encodes a person's input of one frame as its difference from the frame before, and decodes it
 * again. The encoder remembers the last frame in last_, the decoder builds up its state in input_,
 * and the two agree only while records are decoded in the order they were encoded, with quietFrame
 * called for a frame without one. Held keys travel as flips, so a skipped record would leave them
 * wrong, whereas buttons and axes travel as new values.
 */
#include "game/replay/RecordedPerson.h"

#include <bit>
#include <cmath>

#include "game/replay/ByteCursor.h"

namespace {

// The parts of a record follow each other from the lowest bit to the highest, in encode and decode
// alike.
enum PersonFlag : unsigned {
    kHeldChanges = 1,
    kKeyEvents = 2,
    kAim = 4,
    kMouseButtons = 8,
    kWheel = 16,
    kPadButtons = 32,
    kPadAxes = 64,
};

}  // namespace

bool RecordedPersonEncoder::encode(const RecordedPerson& in, std::string& out) {
    using namespace bytewrite;
    unsigned flags = 0;
    // The parts gather here because the flags byte that goes before them is complete only at the
    // end.
    std::string body;
    std::string changes;
    std::size_t changed = 0;
    for (std::size_t scan = 0; scan < in.held.size(); ++scan) {
        if ((in.held[scan] & 0x80) == (last_.held[scan] & 0x80)) continue;
        u8(changes, unsigned(scan));
        ++changed;
    }
    if (changed) {
        flags |= kHeldChanges;
        count(body, changed);
        body += changes;
    }
    if (!in.keys.empty()) {
        flags |= kKeyEvents;
        count(body, in.keys.size());
        for (const RecordedKey& key : in.keys) {
            u8(body, key.scanCode);
            u8(body, key.down ? 1 : 0);
        }
    }
    // The decoder refuses an angle that is not finite or too large, so the first is dropped and
    // the second pulled in: 75 is written as 60.
    if (in.aimAngle && std::isfinite(*in.aimAngle)) {
        flags |= kAim;
        f32(body, std::fmax(-RecordedPerson::kMaxAim, std::fmin(RecordedPerson::kMaxAim, *in.aimAngle)));
    }
    const unsigned buttons = in.mouseButtons & 3u;
    if (buttons != last_.mouseButtons) {
        flags |= kMouseButtons;
        u8(body, buttons);
    }
    const int wheel = in.wheel < -RecordedPerson::kMaxWheel  ? -RecordedPerson::kMaxWheel
                      : in.wheel > RecordedPerson::kMaxWheel ? RecordedPerson::kMaxWheel
                                                             : in.wheel;
    if (wheel != 0) {
        flags |= kWheel;
        // A negative turn goes out as its two's complement byte: -3 becomes 253.
        u8(body, unsigned(std::uint8_t(std::int8_t(wheel))));
    }
    const unsigned padButtons = in.padButtons & 0x7fffu;
    if (padButtons != last_.padButtons) {
        flags |= kPadButtons;
        u16(body, padButtons);
    }
    unsigned mask = 0;
    for (int a = 0; a < RecordedPerson::kPadAxes; ++a)
        if (in.padAxes[std::size_t(a)] != last_.padAxes[std::size_t(a)]) mask |= 1u << a;
    // If axes 0 and 2 changed, the mask is 1 + 4 = 5 and two values follow.
    if (mask) {
        flags |= kPadAxes;
        u8(body, mask);
        for (int a = 0; a < RecordedPerson::kPadAxes; ++a)
            if (mask & (1u << a)) u16(body, unsigned(std::uint16_t(in.padAxes[std::size_t(a)])));
    }
    // Remembers the masked values that were compared, not the raw ones; a stray high bit would
    // otherwise look like a change in every frame.
    for (std::size_t scan = 0; scan < in.held.size(); ++scan) last_.held[scan] = in.held[scan] & 0x80;
    last_.mouseButtons = std::uint8_t(buttons);
    last_.padButtons = std::uint16_t(padButtons);
    last_.padAxes = in.padAxes;
    if (flags == 0) return false;
    u8(out, flags);
    out += body;
    return true;
}

void RecordedPersonDecoder::quietFrame() {
    input_.keys.clear();
    input_.aimAngle.reset();
    input_.wheel = 0;
}

bool RecordedPersonDecoder::decode(std::string_view bytes, std::size_t& at, bool* cutShort) {
    ByteCursor in{bytes, at};
    quietFrame();
    // The exits below go through here, so cutShort is reported on success and failure, and at
    // moves only on success.
    auto done = [&](bool ok) {
        if (cutShort) *cutShort = in.ranOut;
        if (ok) at = in.at;
        return ok;
    };
    unsigned flags = 0;
    if (!in.u8(flags) || flags == 0 || flags > 127) return done(false);
    std::size_t n = 0;
    if (flags & kHeldChanges) {
        // count has checked that n bytes are there, so the reads in the loop cannot fail, and a
        // one-byte scan code always fits the 256 entries of held.
        if (!in.count(n, 1) || n == 0 || n > 256) return done(false);
        for (std::size_t i = 0; i < n; ++i) {
            unsigned scan = 0;
            in.u8(scan);
            input_.held[scan] ^= 0x80;
        }
    }
    if (flags & kKeyEvents) {
        if (!in.count(n, 2) || n == 0) return done(false);
        input_.keys.resize(n);
        for (RecordedKey& key : input_.keys) {
            unsigned scan = 0, down = 0;
            in.u8(scan);
            in.u8(down);
            if (down > 1) return done(false);
            key = {std::uint8_t(scan), down == 1};
        }
    }
    if (flags & kAim) {
        float angle = 0;
        if (!in.f32(angle) || std::fabs(angle) > RecordedPerson::kMaxAim) return done(false);
        input_.aimAngle = angle;
    }
    if (flags & kMouseButtons) {
        unsigned buttons = 0;
        if (!in.u8(buttons) || buttons > 3) return done(false);
        input_.mouseButtons = std::uint8_t(buttons);
    }
    if (flags & kWheel) {
        unsigned raw = 0;
        if (!in.u8(raw)) return done(false);
        const int wheel = int(std::int8_t(std::uint8_t(raw)));
        // The byte 128 reads as -128, one past the allowed range.
        if (wheel == 0 || wheel < -RecordedPerson::kMaxWheel) return done(false);
        input_.wheel = wheel;
    }
    if (flags & kPadButtons) {
        unsigned buttons = 0;
        if (!in.u16(buttons) || buttons > 0x7fff) return done(false);
        input_.padButtons = std::uint16_t(buttons);
    }
    if (flags & kPadAxes) {
        unsigned mask = 0;
        if (!in.u8(mask) || mask == 0 || mask > 63) return done(false);
        for (int a = 0; a < RecordedPerson::kPadAxes; ++a) {
            if ((mask & (1u << a)) == 0) continue;
            int value = 0;
            if (!in.i16(value)) return done(false);
            input_.padAxes[std::size_t(a)] = std::int16_t(value);
        }
    }
    return done(true);
}
