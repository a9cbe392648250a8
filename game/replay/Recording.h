#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/replay/RecordedEvent.h"
#include "game/replay/RecordedPerson.h"

// A recorded match ("*.vtd"): the set-up the match started with and, for every frame, what the
// frame clock and the player gave it. Playing the frames back on the same map with the same
// seed runs the same match.
//
// The file, little-endian:
//   magic "VTDEMO\x1a\0" (8 bytes), u16 version
//   u32 seed, map name (u8 length + bytes), u32 map size, u64 map hash (mapHash of its bytes)
//   u8 game type (1, 2 or 4), u16 players, i32 frag limit, u8 graphics quality,
//   u8 flags (1 dynamic effects scaling, 2 bot chat, 4 arcade mode, 8 console open at start,
//   16 first frame in the start tick: the match began during its first frame's input, after
//   the clock's tick, so that frame runs with the step of the start tick and has none of its own,
//   32 a network match: its people join and leave by the frames' events, and a person's number
//   is its peer number, any u8)
//   player name (u8 length + bytes)
//   u8 action count (kActionCount), then the key number bound to each action
//   in a network match only: u8 the peer number of the person at the recording machine (255
//   none: a dedicated host's), whose soldier a playback follows
//   f32 speed at start, f32 speed target at start, f32 step of the start tick,
//   f32 x and y of the mouse at start (every mouse position within kMaxMouseCoordinate of 0)
//   u32 frame count, then the frames
// A frame: u8 flags, then in flag order
//   1 step (f32, ticks of 1/80 s before the speed scale; otherwise the previous frame's)
//   2 speed target (f32; otherwise the previous frame's)
//   16 mouse events: count, then per event u8 button (0 for a move), u8 0 up / 1 down, f32 x, f32 y
//   32 console lines not typed on the keyboard: count, then per line u16 length + bytes
//   64 the inputs of the people who play (RecordedPerson.h): count, then per person u8 person
//     number (rising; below the player count but in a network match) and that person's record
//     of the frame; a person without one gave nothing new
//   128 events of a network match's people, before the frame's input applies (a network match
//     only): count (at most kMaxEvents), then each event (RecordedEvent.h), a join's soldier
//     below the player count
// Counts are unsigned LEB128 (at most 5 bytes).
// Version 3 had neither the network flag nor events; its recordings are written the same, so a
// recording of a match without network people is still written as version 3.
// Version 2 had no people's records: its frames carried the player's keys as
//   4 held keys that changed: count, then scan codes (flipped from the frame before)
//   8 key events: count, then per event scan code and 0 up / 1 down
// which read as person 0's keys; it still plays, with none of the controls version 3 added.
namespace RecordingFormat {
inline constexpr char kMagic[8] = {'V', 'T', 'D', 'E', 'M', 'O', 0x1a, 0};
// Raised whenever what a recorded match does changes, so that an older recording is refused
// instead of playing a different match.
inline constexpr int kVersion = 4;
// The version a recording without network people is written as: it holds such a match byte for
// byte, and the games that play version 3 play it.
inline constexpr int kVersionWithoutPeople = 3;
// The oldest version that still plays.
inline constexpr int kOldestVersion = 2;
// A recording of many hours is still far below this; larger files are refused unread.
inline constexpr std::size_t kMaxFileSize = 64u << 20;
inline constexpr int kActionCount = 12;
inline constexpr std::size_t kMaxEvents = RecordedEvent::kMaxInFrame;
inline constexpr std::size_t kMaxLineLength = 1024;
// Mouse positions are logical screen units, a little outside 0..800 x 0..600 over the bars of
// a letterboxed window; a recording with one farther out than this is refused, so a position
// always converts to a whole number.
inline constexpr float kMaxMouseCoordinate = 1.0e6f;

enum FrameFlag : std::uint8_t {
    kNewStep = 1,
    kNewSpeedTarget = 2,
    kHeldChanges = 4,
    kKeyEvents = 8,
    kMouseEvents = 16,
    kConsoleLines = 32,
    kPersonInputs = 64,
    kEvents = 128,
};
}  // namespace RecordingFormat

// The set-up of the recorded match.
struct RecordingHeader {
    int version = RecordingFormat::kVersion;
    std::uint32_t seed = 0;
    std::string mapName;
    std::uint32_t mapSize = 0;
    std::uint64_t mapHash = 0;
    int gameType = 0;
    int players = 0;
    int fragLimit = 0;
    int graphicsQuality = 2;
    bool dynamicEffectsScaling = false;
    bool botChat = false;
    bool arcadeMode = false;
    bool consoleOpen = false;
    bool firstFrameInStartTick = false;
    bool network = false;
    std::string playerName;
    // A network match's: the peer number of the recording machine's person, -1 for none.
    int ownPeer = -1;
    std::array<std::uint8_t, RecordingFormat::kActionCount> keyOfAction{};
    float startSpeed = 1.0f;
    float startSpeedTarget = 1.0f;
    float startStep = 1.0f;
    float startMouseX = 0;
    float startMouseY = 0;
};

struct RecordedMouse {
    int button = 0;
    bool down = false;
    float x = 0;
    float y = 0;
};

// One frame as the game saw it.
struct RecordedFrame {
    float step = 1.0f;
    float speedTarget = 1.0f;
    std::vector<RecordedMouse> mouse;
    std::vector<std::string> lines;
    // The inputs of the people who play, by person number (0 the player at this machine, or in
    // a network match the peer number); a reader gives every person up to the highest one
    // recorded so far.
    std::vector<RecordedPerson> persons;
    // A network match's joins, departures, names and chat lines of this frame, in order.
    std::vector<RecordedEvent> events;
};

// A 64-bit FNV-1a hash of a map file's bytes: a recording plays only on the map it was made on.
inline std::uint64_t mapHash(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}
