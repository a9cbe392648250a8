#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

struct ByteCursor;

// Something that happens to the people of a network match at a frame, on every machine alike
// and in its recording: a person joins, leaves, takes a new name or says a chat line.
struct RecordedEvent {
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
    static constexpr int kActionCount = 12;
    static constexpr std::size_t kMaxNameLength = 14;
    static constexpr std::size_t kMaxChatLength = 120;
    // The highest key number of the game's key table.
    static constexpr unsigned kMaxKeyNumber = 76;
    // Events of one frame; more wait for a later frame.
    static constexpr std::size_t kMaxInFrame = 64;

    Kind kind = kJoin;
    // The person's peer number: 0 the host's own person, 1.. clients in joining order.
    std::uint8_t peer = 0;
    std::uint16_t soldier = 0;
    std::string text;
    // The person's twelve action keys (key numbers), sent at the join.
    std::array<std::uint8_t, kActionCount> keys{};

    bool operator==(const RecordedEvent&) const = default;
};

// The bytes of an event, the same in a recording and in a network frame:
//   u8 kind, u8 peer, then a join's u16 soldier, name and twelve u8 action keys (0..76), a
//   rename's name or a chat line's text; a name or a text is a u8 length and printable ASCII,
//   at most kMaxNameLength or kMaxChatLength long.
namespace RecordedEventCodec {
void write(std::string& out, const RecordedEvent& event);
// False for an event that does not read or is out of its ranges (a soldier of 128 or more).
bool read(ByteCursor& in, RecordedEvent& event);
}  // namespace RecordedEventCodec
