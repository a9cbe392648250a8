#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/platform/KeyboardSource.h"

// A keyboard played from a script, for unattended runs. Each poll is one frame, counted from 0.
// A script line is "FRAME down KEY" or "FRAME up KEY"; KEY is a key name of the bindings file
// ("LeftArrow", "Enter", "A", "Numpad0"), one of Escape, LeftControl, RightControl, F1..F12,
// Digit0..Digit9, Tab, Period, NumpadPlus, Grave, Backspace, or a key number 1..76.
// "#" starts a comment; blank lines are ignored. Events of one frame keep their order.
class ScriptKeyboard final : public KeyboardSource {
public:
    static constexpr std::size_t kMaxEvents = 100000;
    // A script is a small text file; anything larger is refused unread.
    static constexpr std::uintmax_t kMaxScriptBytes = 4u << 20;

    // Reads a script file; false when it does not open, is not a regular file or is larger
    // than kMaxScriptBytes, with the reason in *problem when given. Lines that do not parse
    // are skipped.
    bool load(const std::string& path, std::string* problem = nullptr);
    // Adds one script line; false when it is neither empty, a comment nor a valid event.
    bool addLine(std::string_view line);

    bool acquire() override { return true; }
    void readState(State& state) override;
    bool readEvents(std::vector<KeyEvent>& events) override;

    // The frame the last poll played, -1 before the first.
    int frame() const { return frame_; }
    // Whether every event of the script has been played.
    bool finished() const { return next_ >= script_.size(); }
    int skippedLines() const { return skippedLines_; }
    std::size_t eventCount() const { return script_.size(); }

    // The key number of a script key name or number, 0 for none.
    static int keyCodeOfScriptName(std::string_view name);

private:
    struct ScriptEvent {
        int frame;
        KeyEvent event;
    };

    std::vector<ScriptEvent> script_;
    std::size_t next_ = 0;
    bool sorted_ = true;
    int frame_ = -1;
    int skippedLines_ = 0;
    State state_{};
    std::vector<KeyEvent> pending_;
};
