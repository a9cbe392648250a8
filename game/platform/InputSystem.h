#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/platform/KeyboardSource.h"

class KeyListener;
class Log;

// The game's own key numbers.
namespace KeyCode {
constexpr int None = 0;
constexpr int UpArrow = 1;
constexpr int DownArrow = 2;
constexpr int LeftArrow = 3;
constexpr int RightArrow = 4;
constexpr int Space = 5;
constexpr int Escape = 6;
constexpr int Enter = 7;
constexpr int RightControl = 8;
constexpr int LeftControl = 9;
constexpr int LeftShift = 10;
constexpr int RightShift = 11;
constexpr int RightAlt = 12;
constexpr int LeftAlt = 13;
constexpr int F1 = 14;  // F1..F10 are 14..23
constexpr int F11 = 24;
constexpr int F12 = 25;
constexpr int Digit0 = 26;  // 1..9 are 27..35
constexpr int A = 36;       // A..Z are 36..61
constexpr int V = 57;
constexpr int Tab = 62;
constexpr int Period = 63;
constexpr int NumpadPlus = 64;
constexpr int Numpad0 = 65;  // Numpad 0..9 are 65..74
constexpr int Grave = 75;    // the console key
constexpr int Backspace = 76;
constexpr int Count = 77;
}  // namespace KeyCode

// The key of an upper-case letter: letterKey('G').
constexpr int letterKey(char letter) {
    return KeyCode::A + (letter - 'A');
}
// The key of F1..F12: functionKey(6).
constexpr int functionKey(int number) {
    return number <= 10 ? KeyCode::F1 + number - 1 : KeyCode::F11 + number - 11;
}

// The actions a player binds keys to.
namespace Action {
constexpr int AimUp = 0;
constexpr int AimDown = 1;
constexpr int MoveLeft = 2;
constexpr int MoveRight = 3;
constexpr int Jump = 4;
constexpr int FirePrimary = 5;
constexpr int FireSecondary = 6;
constexpr int NextWeapon = 7;
constexpr int PrevWeapon = 8;
constexpr int Unnamed = 9;  // no name in the bindings file; Right Control
constexpr int Jet = 10;
constexpr int DropJetpack = 11;
constexpr int Count = 12;
}  // namespace Action

// The keyboard: the state of every key as of the frame's poll, the player's action bindings
// and the commands bound to key presses. Key events go to a KeyListener.
class InputSystem final {
public:
    // Takes the keyboard and fills the tables. A null keyboard, or one that cannot be acquired,
    // fails initialisation: the log says so and every key reads as up.
    InputSystem(Log& log, std::unique_ptr<KeyboardSource> keyboard);
    ~InputSystem();
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // Reads "Action=Key" lines; unknown actions are skipped, unknown keys unbind the action.
    void loadBindings(const std::string& path);
    // The bindings file that loadBindings reads back to the same bindings: one "Action=Key" line
    // for every named action in table order, "Action=" for an unbound one.
    std::string bindingsText() const;
    // Takes every command off every key, so the fixed command bindings can be set again after
    // the action keys changed.
    void clearPressBindings();
    // The key's press runs the command.
    void bindKeyPress(int keyCode, int command);
    // The press of the action's current key runs the command.
    void bindActionPress(int action, int command);
    // Whether the key was down at the last poll.
    bool isKeyDown(int keyCode) const;
    bool isActionDown(int action) const;
    // Reads the keyboard and reports every key event since the last poll to the listener.
    void poll(KeyListener& listener);
    // A recorded poll in place of the keyboard: the state of every key, then the events, to the
    // listener as poll would give them. Works without a keyboard.
    void replay(const KeyboardSource::State& state, const std::vector<KeyEvent>& events,
                KeyListener& listener);
    // The state of every key as of the last poll or replay.
    const KeyboardSource::State& keyState() const { return keyState_; }
    // Binds an action to a key number (0 unbinds it); other values are ignored.
    void setKeyOfAction(int action, int keyCode);
    // The command bound to the press of the key with that scan code, 0 for none.
    int pressCommandOf(int scanCode) const;

    // The key bound to an action, 0 for none.
    int keyOfAction(int action) const;
    int scanOfKey(int keyCode) const;
    int keyOfScan(int scanCode) const;
    // Whether the keyboard was initialised.
    bool isReady() const { return ready_; }
    // The keyboard in use, null when there is none.
    KeyboardSource* keyboard() const { return keyboard_.get(); }

    // The scan code of a key number (the fixed key table), 0 for none.
    static int scanCodeOfKeyCode(int keyCode);
    // The key number of a bindings-file key name ("LeftArrow", "Enter", "Return", "A"), 0 for none.
    static int keyCodeOfName(std::string_view name);
    // The action index of a bindings-file action name, -1 for none.
    static int actionOfName(std::string_view name);
    // The first bindings-file name of a key number ("Enter" for 7), empty for keys without one.
    static std::string_view nameOfKey(int keyCode);
    // The bindings-file name of an action, empty for the unnamed one and out-of-range values.
    static std::string_view nameOfAction(int action);

private:
    void dispatch(const std::vector<KeyEvent>& events, KeyListener& listener);

    Log& log_;
    std::unique_ptr<KeyboardSource> keyboard_;
    bool ready_ = false;
    KeyboardSource::State keyState_{};
    int pressCommand_[256] = {};
    int scanOfKey_[KeyCode::Count] = {};
    int keyOfScan_[256] = {};
    int keyOfAction_[Action::Count] = {};
    std::map<std::string, int, std::less<>> keyNames_;
    std::map<std::string, int, std::less<>> actionNames_;
    std::vector<KeyEvent> events_;
};
