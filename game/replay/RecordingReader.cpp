/*
 * Checks a whole recording held in memory, then hands out its frames one by one. open reads the
 * set-up and runs through all the frames once with decoders of its own; next decodes them again
 * from the first, with state_ and persons_ carrying over whatever a frame leaves out. Since a
 * frame builds on those before it, frames can be read only in order.
 */
#include "game/replay/RecordingReader.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "game/replay/ByteCursor.h"

namespace {

using Cursor = ByteCursor;

// Returns false so that a caller can give the reason and leave in one statement; error may be
// null.
bool fail(std::string* error, const char* why) {
    if (error) *error = why;
    return false;
}

bool validStep(float step) {
    return step > 0 && step <= 1.0e6f;
}
// A speed of 0 is allowed, unlike a step of 0.
bool validSpeed(float speed) {
    return speed >= 0 && speed <= 16.0f;
}
bool validMouse(float coordinate) {
    return std::fabs(coordinate) <= RecordingFormat::kMaxMouseCoordinate;
}

}  // namespace

// Begins from a blank reader, so nothing of an earlier recording remains. A failure can leave the
// header partly filled.
bool RecordingReader::open(std::string bytes, std::string* error) {
    using namespace RecordingFormat;
    *this = RecordingReader();
    if (bytes.size() > kMaxFileSize) return fail(error, "too large");
    bytes_ = std::move(bytes);
    if (bytes_.size() < sizeof kMagic || std::memcmp(bytes_.data(), kMagic, sizeof kMagic) != 0)
        return fail(error, "not a recording");
    // The cursor only views bytes_, so it is made after the move that fills it.
    Cursor in{bytes_, sizeof kMagic};
    RecordingHeader& h = header_;
    unsigned version = 0;
    if (!in.u16(version)) return fail(error, "cut short");
    h.version = int(version);
    if (h.version < kOldestVersion || h.version > kVersion) {
        if (error)
            *error = "version " + std::to_string(h.version) + ", this game plays versions " +
                     std::to_string(kOldestVersion) + " to " + std::to_string(kVersion);
        return false;
    }
    unsigned length = 0, gameType = 0, players = 0, quality = 0, flags = 0, actions = 0;
    std::uint32_t fragLimit = 0;
    // length serves both names: the checks run left to right, so the map name is already read when
    // the player name's length replaces it.
    if (!in.u32(h.seed) || !in.u8(length) || !in.text(h.mapName, length) || !in.u32(h.mapSize) ||
        !in.u64(h.mapHash) || !in.u8(gameType) || !in.u16(players) || !in.u32(fragLimit) || !in.u8(quality) ||
        !in.u8(flags) || !in.u8(length) || !in.text(h.playerName, length) || !in.u8(actions))
        return fail(error, "cut short");
    if (h.mapName.empty() || h.mapName.find('/') != std::string::npos ||
        h.mapName.find('\0') != std::string::npos || h.mapName == "." || h.mapName == "..")
        return fail(error, "bad map name");
    // A negative frag limit arrives as a huge unsigned number, -1 as 4294967295, and fails the
    // same upper limit. The network flag, 32, counts as valid only from version 4 on.
    if ((gameType != 1 && gameType != 2 && gameType != 4) || players < 1 || players > 128 ||
        fragLimit > 1000000 || quality > 2 || flags > (h.version >= 4 ? 63u : 31u))
        return fail(error, "bad set-up");
    if (actions != unsigned(kActionCount)) return fail(error, "bad set-up");
    h.gameType = int(gameType);
    h.players = int(players);
    h.fragLimit = int(fragLimit);
    h.graphicsQuality = int(quality);
    h.dynamicEffectsScaling = flags & 1;
    h.botChat = flags & 2;
    h.arcadeMode = flags & 4;
    h.consoleOpen = flags & 8;
    h.firstFrameInStartTick = flags & 16;
    h.network = flags & 32;
    for (std::uint8_t& key : h.keyOfAction) {
        unsigned k = 0;
        if (!in.u8(k)) return fail(error, "cut short");
        if (k >= 128) return fail(error, "bad set-up");
        key = std::uint8_t(k);
    }
    if (h.network) {
        unsigned own = 0;
        if (!in.u8(own)) return fail(error, "cut short");
        h.ownPeer = own == 255 ? -1 : int(own);
    }
    if (!in.f32(h.startSpeed) || !in.f32(h.startSpeedTarget) || !in.f32(h.startStep) ||
        !in.f32(h.startMouseX) || !in.f32(h.startMouseY) || !in.u32(frameCount_))
        return fail(error, "cut short");
    if (!validSpeed(h.startSpeed) || !validSpeed(h.startSpeedTarget) || !validStep(h.startStep) ||
        !validMouse(h.startMouseX) || !validMouse(h.startMouseY))
        return fail(error, "bad set-up");
    // Every frame is at least its flags byte.
    if (frameCount_ > in.left()) return fail(error, "cut short");
    framesStart_ = in.at;
    std::size_t at = framesStart_;
    // The same frame object goes through the whole loop, because a frame without a new step or
    // speed target keeps the values already in it.
    RecordedFrame frame;
    std::vector<RecordedPersonDecoder> persons;
    for (std::uint32_t i = 0; i < frameCount_; ++i) {
        bool cutShort = false;
        if (!readFrame(at, frame, persons, &cutShort))
            return fail(error, cutShort ? "cut short" : "bad frame");
    }
    if (at != bytes_.size()) return fail(error, "bytes after the last frame");
    // The check used its own decoders and offset, so playback still starts at the first frame.
    at_ = framesStart_;
    return true;
}

namespace {

// Version 2's keys of the player: held keys that changed and key events, as person 0's.
bool parseVersion2Keys(Cursor& in, unsigned flags, RecordedPerson& person) {
    using namespace RecordingFormat;
    std::size_t n = 0;
    // These two parts have the same form as in RecordedPersonDecoder::decode, but here the flags
    // are those of the frame.
    if (flags & kHeldChanges) {
        if (!in.count(n, 1) || n == 0 || n > 256) return false;
        for (std::size_t i = 0; i < n; ++i) {
            unsigned scan = 0;
            in.u8(scan);
            person.held[scan] ^= 0x80;
        }
    }
    if (flags & kKeyEvents) {
        if (!in.count(n, 2) || n == 0) return false;
        person.keys.resize(n);
        for (RecordedKey& key : person.keys) {
            unsigned scan = 0, down = 0;
            in.u8(scan);
            in.u8(down);
            if (down > 1) return false;
            key = {std::uint8_t(scan), down == 1};
        }
    }
    return true;
}

// Reads one frame in flag order on top of the previous one: frame keeps its step and speed target,
// and persons the held inputs, unless new ones come. Mouse events, lines and events start empty
// each time. After a failure both are partly updated.
bool parseFrame(Cursor& in, const RecordingHeader& header, bool first, RecordedFrame& frame,
                std::vector<RecordedPersonDecoder>& persons) {
    using namespace RecordingFormat;
    unsigned flags = 0;
    const bool version2 = header.version == 2;
    // Version 2 takes the bits 1 to 32, 63 in all. Later versions drop the key bits 4 and 8 and
    // add 64, which makes 115, or 243 with the events of a network match.
    const unsigned allowed = version2 ? 63u
                                      : unsigned(kNewStep | kNewSpeedTarget | kMouseEvents | kConsoleLines |
                                                 kPersonInputs | (header.network ? kEvents : 0));
    if (!in.u8(flags) || (flags & ~allowed) != 0) return false;
    // The first frame must carry its step and target.
    if (first && (flags & (kNewStep | kNewSpeedTarget)) != (kNewStep | kNewSpeedTarget)) return false;
    // Person 0 exists from the first frame on, which the version 2 keys below rely on.
    if (first) persons.assign(1, RecordedPersonDecoder());
    // Comes before any record is read, so that a person without one does not repeat the last
    // frame's key events, aim or wheel.
    for (RecordedPersonDecoder& person : persons) person.quietFrame();
    if ((flags & kNewStep) && (!in.f32(frame.step) || !validStep(frame.step))) return false;
    if ((flags & kNewSpeedTarget) && (!in.f32(frame.speedTarget) || !validSpeed(frame.speedTarget)))
        return false;
    std::size_t n = 0;
    if (version2 && !parseVersion2Keys(in, flags, persons[0].input())) return false;
    frame.mouse.clear();
    if (flags & kMouseEvents) {
        // An event takes 1 + 1 + 4 + 4 = 10 bytes, so 50 bytes left allow a count of 5 at most.
        // This also bounds the resize by the bytes really there.
        if (!in.count(n, 10) || n == 0) return false;
        frame.mouse.resize(n);
        for (RecordedMouse& m : frame.mouse) {
            unsigned button = 0, down = 0;
            in.u8(button);
            in.u8(down);
            if (button > 7 || down > 1 || !in.f32(m.x) || !in.f32(m.y) || !validMouse(m.x) ||
                !validMouse(m.y))
                return false;
            m.button = int(button);
            m.down = down == 1;
        }
    }
    frame.lines.clear();
    if (flags & kConsoleLines) {
        // An empty line still takes the 2 bytes of its length.
        if (!in.count(n, 2) || n == 0) return false;
        frame.lines.resize(n);
        for (std::string& line : frame.lines) {
            unsigned length = 0;
            if (!in.u16(length) || length > kMaxLineLength || !in.text(line, length)) return false;
        }
    }
    if (flags & kPersonInputs) {
        if (!in.count(n, 2) || n == 0) return false;
        int last = -1;
        for (std::size_t i = 0; i < n; ++i) {
            unsigned person = 0;
            // Numbers must rise, so no person comes twice in a frame: 0, 3, 3 fails at the third.
            if (!in.u8(person) || int(person) <= last || (!header.network && int(person) >= header.players))
                return false;
            last = int(person);
            // A first record for person 5 grows the list to 6; those added in between have default
            // inputs until a record of theirs comes.
            if (persons.size() <= person) persons.resize(person + 1);
            std::size_t at = in.at;
            bool cutShort = false;
            if (!persons[person].decode(in.bytes, at, &cutShort)) {
                // The record was read with a cursor of its own, so its lack of bytes is passed on
                // here; open would otherwise report a bad frame instead of one cut short.
                in.ranOut = in.ranOut || cutShort;
                return false;
            }
            in.at = at;
        }
    }
    frame.events.clear();
    if (flags & kEvents) {
        // The smallest event is its kind and peer.
        if (!in.count(n, 2) || n == 0 || n > kMaxEvents) return false;
        frame.events.resize(n);
        for (RecordedEvent& e : frame.events)
            if (!RecordedEventCodec::read(in, e) ||
                (e.kind == RecordedEvent::kJoin && int(e.soldier) >= header.players))
                return false;
    }
    frame.persons.resize(persons.size());
    // Copies the full input of each person, so the frame can be used without knowing the earlier
    // ones.
    for (std::size_t i = 0; i < persons.size(); ++i) frame.persons[i] = persons[i].input();
    return true;
}

}  // namespace

// The first frame is known by its offset alone, so reading at framesStart_ resets the persons. at
// moves only when the frame was read.
bool RecordingReader::readFrame(std::size_t& at, RecordedFrame& frame,
                                std::vector<RecordedPersonDecoder>& persons, bool* cutShort) const {
    Cursor in{bytes_, at};
    bool ok = parseFrame(in, header_, at == framesStart_, frame, persons);
    if (cutShort) *cutShort = in.ranOut;
    if (ok) at = in.at;
    return ok;
}

bool RecordingReader::next(RecordedFrame& frame) {
    if (finished()) return false;
    if (!readFrame(at_, state_, persons_, nullptr)) {
        framesRead_ = frameCount_;  // checked at open; cannot happen
        return false;
    }
    ++framesRead_;
    // The caller gets a copy and may change it freely; state_ must stay as decoded for the next
    // frame to build on.
    frame = state_;
    return true;
}
