#pragma once

#include <string>

class Font;
class GameApp;
class Renderer;

// The key settings screen of the options: every action the bindings file names, with its key,
// and the two presets below them, in the scrolling list of the menus.
//   Up and Down choose a row (click). Enter on an action waits for a key: Escape cancels, a key
//   with a name in the bindings file binds it, any other is refused with a line and the screen
//   waits on. Backspace unbinds the action. Enter on a preset sets every key of it. Each change
//   sets the fixed command bindings again, so the old key stops firing and the new one fires.
//   Escape writes "Data/binds.cfg" and goes back (the caller returns to the options).
// A key that two actions share (crouch's Right Control included) is drawn in red.
class ControlsScreen final {
public:
    // The eleven named actions, then "Preset: Classic" and "Preset: Keyboard and mouse".
    static constexpr int kActionRows = 11;
    static constexpr int kRowCount = kActionRows + 2;

    explicit ControlsScreen(GameApp& app) : app_(app) {}

    // Starts on the first row with nothing asked.
    void open();
    // One key press; false once Escape has left the screen.
    bool keyDown(int keyCode);
    void draw(Renderer& renderer, const Font* font) const;

    // The action of a row, -1 for the preset rows.
    static int actionOfRow(int row);
    // The text of a row as drawn ("Jump: W", "Jump: none").
    std::string rowText(int row) const;
    // Whether the row's key is bound to another action too.
    bool sharesKey(int row) const;
    int selected() const { return selected_; }
    bool waitingForKey() const { return waiting_; }
    // The line under the list: what the screen asks for or why it refused a key.
    const std::string& message() const { return message_; }

private:
    void bind(int keyCode);
    void commandBindingsChanged();
    void leave();

    GameApp& app_;
    int selected_ = 0;
    bool waiting_ = false;
    std::string message_;
};
