#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/platform/Font.h"

class Renderer;

// The drop-down text panel over the top half of the screen: the player types commands into
// it and the game prints its messages to it.
class Console {
public:
    static constexpr int kVisibleLines = 15;

    explicit Console(Renderer& renderer);

    // Whether a key goes to the open console's line: letters, digits, Space, Enter, Period and
    // Backspace.
    static bool isTypingKey(int keyCode);

    void toggle();
    bool isOpen() const { return open; }
    // Line editing with a typed key; shift says whether a shift key is held. Enter prints the
    // line and hands it to the command handler.
    void typeKey(int keyCode, bool shift);
    // What Enter does with a line: prints ">" and the line, then hands it to the command handler.
    void submit(const std::string& line);
    // Formats a line with printf rules and appends it; an empty format prints nothing.
    void print(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Appends the text as it stands as one line.
    void printText(std::string_view text);
    // Draws the panel when it is open.
    void draw(Renderer& renderer) const;

    // Runs a submitted command line; set by the application.
    std::function<void(const std::string&)> onCommand;

    std::unique_ptr<Font> font;
    std::string inputLine;
    float top = 0;
    bool open = false;
    int firstVisible = 0;
    std::vector<std::string> lines;
};

// Splits a command line into words at runs of blanks.
std::vector<std::string> splitWords(const std::string& line);
