/*
 * Turns keyboard polls into key events and answers which keys and actions are down. Three
 * numberings meet here: an action index leads to a key number, and that to a scan code, which
 * indexes the key states and the press commands. The constructor sets the default bindings,
 * loadBindings and setKeyOfAction change them, and poll or replay refreshes the states before
 * passing events to the listener. Press commands are only stored here, for callers to look up by
 * scan code.
 */
#include "game/platform/InputSystem.h"

#include "game/platform/KeyListener.h"
#include "game/platform/Log.h"
#include "game/platform/TextFile.h"

namespace {

// Scan code of every key number.
constexpr int kScanOfKey[KeyCode::Count] = {
    0,                                            // none
    200, 208, 203, 205,                           // arrows: up, down, left, right
    57,  1,   28,                                 // Space, Escape, Enter
    157, 29,  42,  54,  184, 56,                  // Right/Left Control, Left/Right Shift, Right/Left Alt
    59,  60,  61,  62,  63,  64, 65, 66, 67, 68,  // F1..F10
    87,  88,                                      // F11, F12
    11,  2,   3,   4,   5,   6,  7,  8,  9,  10,  // 0..9
    30,  48,  46,  32,  18,  33, 34, 35, 23, 36, 37, 38, 50,  // A..M
    49,  24,  25,  16,  19,  31, 20, 22, 47, 17, 45, 21, 44,  // N..Z
    15,  52,  78,                                             // Tab, Period, Numpad plus
    82,  79,  80,  81,  75,  76, 77, 71, 72, 73,              // Numpad 0..9
    41,  14,                                                  // grave accent, Backspace
};

struct Named {
    const char* name;
    int value;
};

// Enter stands before Return because nameOfKey takes the first row with a matching value; both
// names still read back as key 7.
constexpr Named kKeyNames[] = {
    {"UpArrow", KeyCode::UpArrow},
    {"DownArrow", KeyCode::DownArrow},
    {"LeftArrow", KeyCode::LeftArrow},
    {"RightArrow", KeyCode::RightArrow},
    {"Space", KeyCode::Space},
    {"Enter", KeyCode::Enter},
    {"Return", KeyCode::Enter},
    {"LeftShift", KeyCode::LeftShift},
    {"RightShift", KeyCode::RightShift},
    {"RightAlt", KeyCode::RightAlt},
    {"LeftAlt", KeyCode::LeftAlt},
    {"A", 36},
    {"B", 37},
    {"C", 38},
    {"D", 39},
    {"E", 40},
    {"F", 41},
    {"G", 42},
    {"H", 43},
    {"I", 44},
    {"J", 45},
    {"K", 46},
    {"L", 47},
    {"M", 48},
    {"N", 49},
    {"O", 50},
    {"P", 51},
    {"Q", 52},
    {"R", 53},
    {"S", 54},
    {"T", 55},
    {"U", 56},
    {"V", 57},
    {"W", 58},
    {"X", 59},
    {"Y", 60},
    {"Z", 61},
    {"Numpad0", 65},
    {"Numpad1", 66},
    {"Numpad2", 67},
    {"Numpad3", 68},
    {"Numpad4", 69},
    {"Numpad5", 70},
    {"Numpad6", 71},
    {"Numpad7", 72},
    {"Numpad8", 73},
    {"Numpad9", 74},
};

// Action::Unnamed has no row, so loadBindings cannot reach it and bindingsText leaves it out;
// setKeyOfAction can still change its key.
constexpr Named kActionNames[] = {
    {"AimUp", Action::AimUp},
    {"AimDown", Action::AimDown},
    {"MoveLeft", Action::MoveLeft},
    {"MoveRight", Action::MoveRight},
    {"Jump", Action::Jump},
    {"FirePrimary", Action::FirePrimary},
    {"FireSecondary", Action::FireSecondary},
    {"NextWeapon", Action::NextWeapon},
    {"PrevWeapon", Action::PrevWeapon},
    {"Jet", Action::Jet},
    {"DropJetpack", Action::DropJetpack},
};

// Indexed by action, so the order must follow the Action constants: entry 4, Jump, is Numpad0.
constexpr int kDefaultKeyOfAction[Action::Count] = {
    KeyCode::UpArrow, KeyCode::DownArrow,    KeyCode::LeftArrow,   KeyCode::RightArrow,
    KeyCode::Numpad0, KeyCode::Space,        KeyCode::RightAlt,    KeyCode::None,
    KeyCode::None,    KeyCode::RightControl, KeyCode::Numpad0 + 1, KeyCode::Enter,
};

// None, key 0, passes as valid, which is what lets setKeyOfAction unbind an action.
bool validKey(int keyCode) {
    return keyCode >= 0 && keyCode < KeyCode::Count;
}
bool validScan(int scanCode) {
    return scanCode >= 0 && scanCode < 256;
}
bool validAction(int action) {
    return action >= 0 && action < Action::Count;
}

}  // namespace

InputSystem::InputSystem(Log& log, std::unique_ptr<KeyboardSource> keyboard)
    : log_(log), keyboard_(std::move(keyboard)) {
    log_.printf("Initializing DirectInput...");
    // The null test comes first, so acquire is called only on a keyboard that exists. The tables
    // below are filled even after a failure, since bindings and replay work without one.
    ready_ = keyboard_ != nullptr && keyboard_->acquire();
    if (!ready_) log_.printf("Error while initializing DirectInput.");

    for (const Named& key : kKeyNames) keyNames_.emplace(key.name, key.value);
    for (const Named& action : kActionNames) actionNames_.emplace(action.name, action.value);
    for (int a = 0; a < Action::Count; ++a) keyOfAction_[a] = kDefaultKeyOfAction[a];
    for (int k = 0; k < KeyCode::Count; ++k) {
        scanOfKey_[k] = kScanOfKey[k];
        // The inverse of the key table: UpArrow is key 1 with scan code 200, so entry 200 becomes
        // 1. Scan codes that no key claims stay 0.
        if (k != KeyCode::None) keyOfScan_[kScanOfKey[k]] = k;
    }
}

InputSystem::~InputSystem() {
    log_.printf("Shutting down DirectInput...");
}

// Changes only the actions the file names; the others keep their current key, and the last line
// for an action wins. Names must match exactly, so "Jump = W" is skipped because of the space
// after Jump.
void InputSystem::loadBindings(const std::string& path) {
    TextFile file(path);
    if (!file.isOpen())
        log_.printf("Unable to read the key bindings \"%s\": %s", path.c_str(), file.openError().c_str());
    std::string line;
    while (file.readLine(line)) {
        std::size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        // Both views point into line, so they hold only until the next readLine.
        std::string_view actionName = std::string_view(line).substr(0, eq);
        std::string_view keyName = std::string_view(line).substr(eq + 1);
        keyName = keyName.substr(0, keyName.find('='));  // a second "=" ends the line
        auto action = actionNames_.find(actionName);
        if (action == actionNames_.end()) continue;
        auto key = keyNames_.find(keyName);
        // An empty key name is not in the map either, so "Jump=" unbinds Jump.
        keyOfAction_[action->second] = key == keyNames_.end() ? KeyCode::None : key->second;
    }
}

std::string InputSystem::bindingsText() const {
    std::string text;
    for (const Named& action : kActionNames) {
        text += action.name;
        text += '=';
        text += nameOfKey(keyOfAction_[action.value]);
        text += '\n';
    }
    return text;
}

void InputSystem::clearPressBindings() {
    for (int& command : pressCommand_) command = 0;
}

void InputSystem::bindKeyPress(int keyCode, int command) {
    // Commands are kept by scan code, one per key: a later binding on the same key replaces the
    // earlier one.
    if (validKey(keyCode)) pressCommand_[scanOfKey_[keyCode]] = command;
}

// Looks up the key at the time of the call. Rebinding the action later leaves the command on the
// old key until clearPressBindings runs and the command is bound again.
void InputSystem::bindActionPress(int action, int command) {
    if (validAction(action)) bindKeyPress(keyOfAction_[action], command);
}

bool InputSystem::isKeyDown(int keyCode) const {
    // Bit 7 marks a key as down; UpArrow, key 1, is looked up in entry 200.
    return validKey(keyCode) && (keyState_[std::size_t(scanOfKey_[keyCode])] & 0x80) != 0;
}

bool InputSystem::isActionDown(int action) const {
    return validAction(action) && isKeyDown(keyOfAction_[action]);
}

void InputSystem::poll(KeyListener& listener) {
    if (!ready_) return;
    // The states are read before any event goes out, so a listener that calls isKeyDown sees this
    // poll's keys and not the last one's.
    keyboard_->readState(keyState_);
    events_.clear();
    if (!keyboard_->readEvents(events_)) {
        // Lost (another program has the keyboard): no events now, take it back when we can.
        keyboard_->acquire();
        // ready_ stays true, so the next poll tries the keyboard again; whatever readEvents left
        // in events_ is not dispatched.
        return;
    }
    dispatch(events_, listener);
}

void InputSystem::replay(const KeyboardSource::State& state, const std::vector<KeyEvent>& events,
                         KeyListener& listener) {
    keyState_ = state;
    dispatch(events, listener);
}

// Does not take the key away from an action that already has it, so two actions can share one.
void InputSystem::setKeyOfAction(int action, int keyCode) {
    if (validAction(action) && validKey(keyCode)) keyOfAction_[action] = keyCode;
}

void InputSystem::dispatch(const std::vector<KeyEvent>& events, KeyListener& listener) {
    for (const KeyEvent& event : events) {
        if (!validScan(event.scanCode)) continue;
        // Keys without a number are still reported, as key 0 with their scan code.
        int key = keyOfScan_[event.scanCode];
        if (event.down)
            listener.keyDown(key, event.scanCode);
        else
            listener.keyUp(key, event.scanCode);
    }
}

int InputSystem::pressCommandOf(int scanCode) const {
    return validScan(scanCode) ? pressCommand_[scanCode] : 0;
}

// An out-of-range action gives the same 0 as an unbound one.
int InputSystem::keyOfAction(int action) const {
    return validAction(action) ? keyOfAction_[action] : 0;
}

int InputSystem::scanOfKey(int keyCode) const {
    return validKey(keyCode) ? scanOfKey_[keyCode] : 0;
}

int InputSystem::keyOfScan(int scanCode) const {
    return validScan(scanCode) ? keyOfScan_[scanCode] : 0;
}

int InputSystem::scanCodeOfKeyCode(int keyCode) {
    return validKey(keyCode) ? kScanOfKey[keyCode] : 0;
}

int InputSystem::keyCodeOfName(std::string_view name) {
    for (const Named& key : kKeyNames)
        if (name == key.name) return key.value;
    return KeyCode::None;
}

int InputSystem::actionOfName(std::string_view name) {
    for (const Named& action : kActionNames)
        if (name == action.name) return action.value;
    // Not 0, which is the valid index of AimUp.
    return -1;
}

std::string_view InputSystem::nameOfKey(int keyCode) {
    if (keyCode == KeyCode::None) return {};
    for (const Named& key : kKeyNames)
        if (key.value == keyCode) return key.name;
    return {};
}

std::string_view InputSystem::nameOfAction(int action) {
    for (const Named& named : kActionNames)
        if (named.value == action) return named.name;
    return {};
}
