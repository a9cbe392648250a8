/*
 * Plays timed key events from a text script as if they came from a keyboard. load feeds the lines
 * of a file to addLine, which parses them and appends events to script_. A readState call advances
 * one frame, applies the events now due to state_ and queues them in pending_, which readEvents
 * hands over and empties. So readState must run before readEvents for events to arrive in their
 * own frame. Events before next_ are already played and stay where they are.
 */
#include "game/platform/ScriptKeyboard.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <filesystem>

#include "game/platform/InputSystem.h"
#include "game/platform/TextFile.h"

namespace {

struct Named {
    const char* name;
    int keyCode;
};

// Keys the bindings file has no name for.
constexpr Named kExtraNames[] = {
    {"Escape", KeyCode::Escape},
    {"RightControl", KeyCode::RightControl},
    {"LeftControl", KeyCode::LeftControl},
    {"F11", KeyCode::F11},
    {"F12", KeyCode::F12},
    {"Tab", KeyCode::Tab},
    {"Period", KeyCode::Period},
    {"NumpadPlus", KeyCode::NumpadPlus},
    {"Grave", KeyCode::Grave},
    {"Backspace", KeyCode::Backspace},
};

// A non-negative decimal number that fits in an int; the whole text must be digits.
bool parseNumber(std::string_view text, int& value) {
    // Ten digits make at most 9,999,999,999, which a long long holds, so the range check can wait
    // until after the loop. Leading zeros count toward the ten.
    if (text.empty() || text.size() > 10) return false;
    long long v = 0;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        v = v * 10 + (c - '0');
    }
    if (v > INT_MAX) return false;
    value = int(v);
    return true;
}

// Splits off the next blank-separated word.
std::string_view nextWord(std::string_view& text) {
    std::size_t start = 0;
    while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
    std::size_t end = start;
    while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end]))) ++end;
    std::string_view word = text.substr(start, end - start);
    // What is left starts right after the word. Once only blanks remain, the word is empty and so
    // is the text, so further calls keep returning empty words.
    text.remove_prefix(end);
    return word;
}

}  // namespace

int ScriptKeyboard::keyCodeOfScriptName(std::string_view name) {
    int number = 0;
    // A name that parses as a number is settled here and never looked up as a name: "7" is key
    // number 7, while the digit key is written "Digit7".
    if (parseNumber(name, number)) return number > 0 && number < KeyCode::Count ? number : KeyCode::None;
    if (int key = InputSystem::keyCodeOfName(name); key != KeyCode::None) return key;
    for (const Named& extra : kExtraNames)
        if (name == extra.name) return extra.keyCode;
    if (name.size() == 6 && name.substr(0, 5) == "Digit" && std::isdigit(static_cast<unsigned char>(name[5])))
        return KeyCode::Digit0 + (name[5] - '0');
    // F1 to F10 are computed as a run, so "F10" gives F1 + 9; F11 and F12 were already matched in
    // the table above.
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F' && parseNumber(name.substr(1), number) &&
        number >= 1 && number <= 10)
        return KeyCode::F1 + number - 1;
    return KeyCode::None;
}

bool ScriptKeyboard::load(const std::string& path, std::string* problem) {
    auto refuse = [problem](const char* why) {
        if (problem != nullptr) *problem = why;
        return false;
    };
    // A device or a pipe (/dev/zero, a FIFO) could be read forever: only regular files of a
    // sane size are read.
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) return refuse("it does not exist");
    if (!std::filesystem::is_regular_file(status)) return refuse("it is not a regular file");
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec || size > kMaxScriptBytes) return refuse("it is larger than 4 MiB");
    TextFile file(path);
    if (!file.isOpen()) return refuse("it does not open");
    std::string line;
    std::uintmax_t read = 0;
    // The cap holds even for a file that grows while it is read.
    while (read <= kMaxScriptBytes && file.readLine(line)) {
        // The extra 1 stands for the line's end, so empty lines also use up the cap and a file of
        // nothing else cannot keep the loop running.
        read += line.size() + 1;
        if (!addLine(line)) ++skippedLines_;
    }
    return true;
}

bool ScriptKeyboard::addLine(std::string_view line) {
    // Without a "#" find returns npos, and substr then keeps the whole line.
    line = line.substr(0, line.find('#'));
    std::string_view frameWord = nextWord(line);
    if (frameWord.empty()) return true;
    std::string_view direction = nextWord(line);
    std::string_view keyName = nextWord(line);
    if (!nextWord(line).empty()) return false;
    int frame = 0;
    if (!parseNumber(frameWord, frame) || (direction != "down" && direction != "up")) return false;
    int key = keyCodeOfScriptName(keyName);
    if (key == KeyCode::None || script_.size() >= kMaxEvents) return false;
    // Only a step back in time calls for a sort, so a script written in order is never sorted.
    if (!script_.empty() && frame < script_.back().frame) sorted_ = false;
    script_.push_back({frame, {InputSystem::scanCodeOfKeyCode(key), direction == "down"}});
    return true;
}

void ScriptKeyboard::readState(State& state) {
    if (!sorted_) {
        // Sorting starts at next_, so played events are not moved and cannot play twice. The sort
        // is stable because a down and an up of one key in the same frame would otherwise be able
        // to swap and leave the key held.
        std::stable_sort(script_.begin() + std::ptrdiff_t(next_), script_.end(),
                         [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
        sorted_ = true;
    }
    // The count stops at INT_MAX, since going past it would overflow.
    if (frame_ < INT_MAX) ++frame_;
    // Events written for frames already played (lines added late) play now rather than never.
    while (next_ < script_.size() && script_[next_].frame <= frame_) {
        const KeyEvent& event = script_[next_++].event;
        // state_ lasts from poll to poll, so a key stays down until its "up" event plays.
        state_[std::size_t(event.scanCode)] = event.down ? 0x80 : 0;
        pending_.push_back(event);
    }
    state = state_;
}

bool ScriptKeyboard::readEvents(std::vector<KeyEvent>& events) {
    // Events are added after whatever the caller's list already holds.
    events.insert(events.end(), pending_.begin(), pending_.end());
    pending_.clear();
    return true;
}
