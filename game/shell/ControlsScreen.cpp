/*
 * Lets the player rebind keys in a scrolling list and writes the result to disk when the screen is
 * left. Key presses enter at keyDown, which has two states: while waiting_ is set, a key goes to
 * bind or cancels; otherwise keys move the selection, start a wait, unbind or apply a preset. The
 * keys themselves live in the InputSystem, so drawing reads them afresh, and each change is
 * followed by commandBindingsChanged to keep the command bindings in step.
 */
#include "game/shell/ControlsScreen.h"

#include <cstdlib>

#include "common/FileReplace.h"
#include "game/platform/BindingPresets.h"
#include "game/platform/InputSystem.h"
#include "game/platform/Renderer.h"
#include "game/shell/GameApp.h"

namespace {

// The actions in the bindings file's order.
constexpr int kRowActions[ControlsScreen::kActionRows] = {
    Action::AimUp,      Action::AimDown,     Action::MoveLeft,      Action::MoveRight,
    Action::Jump,       Action::FirePrimary, Action::FireSecondary, Action::NextWeapon,
    Action::PrevWeapon, Action::Jet,         Action::DropJetpack,
};
// The preset rows follow the action rows directly, so they take the indexes 11 and 12.
constexpr int kRowClassic = ControlsScreen::kActionRows;
constexpr int kRowKeyboardAndMouse = ControlsScreen::kActionRows + 1;

constexpr Colour kHintColour = makeColour(200, 200, 200, 160);
constexpr Colour kMessageColour = makeColour(230, 230, 230, 230);

}  // namespace

void ControlsScreen::open() {
    selected_ = 0;
    waiting_ = false;
    message_.clear();
}

// Preset rows and out-of-range rows give -1, which the callers test before they touch a binding.
int ControlsScreen::actionOfRow(int row) {
    return row >= 0 && row < kActionRows ? kRowActions[row] : -1;
}

std::string ControlsScreen::rowText(int row) const {
    if (row == kRowClassic) return "Preset: Classic";
    if (row == kRowKeyboardAndMouse) return "Preset: Keyboard and mouse";
    const int action = actionOfRow(row);
    if (action < 0) return "";
    const InputSystem* input = app_.input();
    const int key = input ? input->keyOfAction(action) : KeyCode::None;
    std::string_view name = InputSystem::nameOfKey(key);
    return std::string(InputSystem::nameOfAction(action)) + ": " +
           (name.empty() ? "none" : std::string(name));
}

bool ControlsScreen::sharesKey(int row) const {
    const int action = actionOfRow(row);
    const InputSystem* input = app_.input();
    if (action < 0 || input == nullptr) return false;
    const int key = input->keyOfAction(action);
    // Unbound actions all hold None; without this check two of them would count as sharing a key.
    if (key == KeyCode::None) return false;
    // The search runs over every action rather than over the rows, so a clash with an action that
    // has no row here shows too.
    for (int other = 0; other < Action::Count; ++other)
        if (other != action && input->keyOfAction(other) == key) return true;
    return false;
}

bool ControlsScreen::keyDown(int keyCode) {
    InputSystem* input = app_.input();
    // While waiting, every key ends in this branch. The arrows and Enter are therefore offered to
    // bind instead of moving the list, and the selected row cannot change before bind uses it.
    // Escape cancels first, so it can never be bound here.
    if (waiting_) {
        if (keyCode == KeyCode::Escape) {
            waiting_ = false;
            message_.clear();
        } else {
            bind(keyCode);
        }
        return true;
    }
    if (keyCode == KeyCode::UpArrow && selected_ > 0) {
        app_.playSound("menu1.wav", false);
        --selected_;
    } else if (keyCode == KeyCode::DownArrow && selected_ < kRowCount - 1) {
        app_.playSound("menu1.wav", false);
        ++selected_;
    } else if (keyCode == KeyCode::Enter || keyCode == KeyCode::Space) {
        app_.playSound("menu3.wav", false);
        // Without an input system no wait starts, so waiting_ implies that an action row is
        // selected.
        if (input == nullptr) return true;
        if (selected_ == kRowClassic || selected_ == kRowKeyboardAndMouse) {
            const BindingPresets::Keys& keys =
                selected_ == kRowClassic ? BindingPresets::kClassic : BindingPresets::kKeyboardAndMouse;
            // A preset is indexed by action number, not by row, so actions without a row get their
            // preset key as well.
            for (int action = 0; action < Action::Count; ++action)
                input->setKeyOfAction(action, keys[std::size_t(action)]);
            commandBindingsChanged();
            message_ = selected_ == kRowClassic ? "The classic keys are set."
                                                : "The keyboard and mouse keys are set.";
        } else {
            waiting_ = true;
            message_ = "Press a key for " + std::string(InputSystem::nameOfAction(actionOfRow(selected_))) +
                       " (Escape cancels).";
        }
    } else if (keyCode == KeyCode::Backspace && input != nullptr && actionOfRow(selected_) >= 0) {
        input->setKeyOfAction(actionOfRow(selected_), KeyCode::None);
        commandBindingsChanged();
        message_.clear();
    } else if (keyCode == KeyCode::Escape) {
        leave();
        // False tells the caller to close the screen; the bindings have been written by then.
        return false;
    }
    return true;
}

void ControlsScreen::bind(int keyCode) {
    InputSystem* input = app_.input();
    // The bindings file names only some keys: a key it cannot name could not be kept.
    if (InputSystem::nameOfKey(keyCode).empty()) {
        message_ = "That key has no name in the bindings file; press another (Escape cancels).";
        return;
    }
    // Only a key with a name ends the wait. A refused one returns above with waiting_ still set,
    // so the next press comes here again.
    waiting_ = false;
    message_.clear();
    if (input == nullptr) return;
    input->setKeyOfAction(actionOfRow(selected_), keyCode);
    commandBindingsChanged();
    app_.playSound("menu3.wav", false);
}

void ControlsScreen::commandBindingsChanged() {
    app_.resetCommandBindings();
}

// Writes the bindings even if nothing changed. A failed write is only reported on the console; the
// keys held by the input system are left as they are.
void ControlsScreen::leave() {
    app_.playSound("menu3.wav", false);
    waiting_ = false;
    message_.clear();
    const InputSystem* input = app_.input();
    if (input == nullptr) return;
    // Beside Prefs.dat, replacing the old file only once the new one is whole.
    const std::string text = input->bindingsText();
    std::string error;
    if (!replaceFileContents("Data/binds.cfg", text.data(), text.size(), &error))
        app_.printToConsole("Could not write Data/binds.cfg: %s", error.c_str());
}

void ControlsScreen::draw(Renderer& renderer, const Font* font) const {
    const int shift = renderer.isOpenGL() ? 3 : 0;
    for (int i = 0; i < kRowCount; ++i) {
        // The menus' scrolling list: the selected row sits at y 300.
        const int centre = 300 - 20 * selected_ + 20 * i;
        // With row 0 selected, row 8 is centred at 460 and drawn, while row 9 at 480 would reach
        // 490 and is skipped.
        if (centre - 10 < 60 || centre + 10 > 480) continue;  // clear of the header and the lines below
        // Rows fade by 15 per step from the selected one: 230, 215, 200 and so on.
        int alpha = 230 - 15 * std::abs(i - selected_);
        if (alpha < 50) alpha = 50;
        const Colour colour = sharesKey(i) ? makeColour(230, 40, 40, std::uint8_t(alpha))
                                           : makeColour(200, 200, 200, std::uint8_t(alpha));
        const std::string text = rowText(i);
        renderer.drawTextInRect(font, 250, centre - 10 + shift, 550, centre + 10 + shift, colour, "%s",
                                text.c_str());
    }
    renderer.drawFrame(240, 289, 560, 311,
                       waiting_ ? makeColour(255, 255, 255, 255) : makeColour(200, 200, 200, 200));
    if (!message_.empty())
        renderer.drawTextInRect(font, 0, 486 + shift, 800, 506 + shift, kMessageColour, "%s",
                                message_.c_str());
    renderer.drawTextInRect(font, 0, 512 + shift, 800, 532 + shift, kHintColour, "%s",
                            "Up/Down: choose   Enter: bind   Backspace: unbind   Escape: back");
}
