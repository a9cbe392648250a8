#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct RecordedKey {
    std::uint8_t scanCode = 0;
    bool down = false;
};

// What one person gave the match in one frame: the keys held and the key events, the aim angle
// the mouse or the pad set, the mouse buttons held and the wheel turned in the match, and the
// pad's buttons and axes. Recordings carry one for every person who plays; a message between
// two machines can carry the same.
struct RecordedPerson {
    static constexpr int kPadAxes = 6;
    static constexpr float kMaxAim = 60;
    static constexpr int kMaxWheel = 127;

    // By scan code, bit 7 set while the key is held (0x80 or 0).
    std::array<std::uint8_t, 256> held{};
    std::vector<RecordedKey> keys;
    // Degrees, -60..60, on frames the mouse moved or the pad's right stick pointed.
    std::optional<float> aimAngle;
    // Bit 0 the left button (FirePrimary), bit 1 the right (FireSecondary).
    std::uint8_t mouseButtons = 0;
    // Notches turned this frame, away from the player positive (NextWeapon), -127..127.
    int wheel = 0;
    // The pad's buttons (15 bits) and axes as they stand this frame.
    std::uint16_t padButtons = 0;
    std::array<std::int16_t, kPadAxes> padAxes{};
};

// A person's inputs of successive frames, each encoded against the one before:
//   u8 flags, then in flag order
//   1 held keys that changed: count, then scan codes (flipped from the frame before)
//   2 key events: count, then per event scan code and 0 up / 1 down
//   4 aim angle: f32 in -60..60
//   8 mouse buttons held: u8 (0..3)
//   16 wheel: i8, not 0
//   32 pad buttons: u16 (below 1 << 15)
//   64 pad axes that changed: u8 mask of the six axes (not 0), then i16 each, in axis order
// Counts are unsigned LEB128. A frame where nothing changed and nothing happened has no record.
class RecordedPersonEncoder final {
public:
    // Appends the record of the frame; false, with nothing written, when it would be empty.
    bool encode(const RecordedPerson& input, std::string& out);

private:
    RecordedPerson last_;
};

class RecordedPersonDecoder final {
public:
    // Reads one record at bytes[at] into the person's state (events and aim of the previous
    // frame are cleared first) and moves at past it; false for a record that does not read, with
    // *cutShort set when bytes ran out. The state is undefined after a failure.
    bool decode(std::string_view bytes, std::size_t& at, bool* cutShort = nullptr);
    // A frame without a record: the held state stays, the frame's events and aim go.
    void quietFrame();
    const RecordedPerson& input() const { return input_; }
    RecordedPerson& input() { return input_; }

private:
    RecordedPerson input_;
};
