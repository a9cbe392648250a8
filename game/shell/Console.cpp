/*
 * Keeps the console's printed lines and the line being typed. Keys build up inputLine in
 * typeKey(); Enter sends it through submit(), which prints it and calls onCommand. Printing works
 * with the panel closed as well, so messages from that time are there when it opens.
 */
#include "game/shell/Console.h"

#include "game/platform/InputSystem.h"

#include <cstdarg>
#include <cstdio>

#include "game/platform/Format.h"
#include "game/platform/Renderer.h"

Console::Console(Renderer& renderer)
    : font(renderer.createFont("System", 16, kFontBold)), lines{" *** Vantors II Console System *** "} {}

// A half-typed line is dropped on opening and on closing.
void Console::toggle() {
    open = !open;
    inputLine.clear();
}

void Console::typeKey(int keyCode, bool shift) {
    // Letter codes run in order from 36, so 38 gives 'a' + 2, a "c", or "C" with shift.
    if (keyCode >= 36 && keyCode <= 61) {
        inputLine.push_back(char((shift ? 'A' : 'a') + (keyCode - 36)));
    } else if (keyCode >= 26 && keyCode <= 35) {
        inputLine.push_back(char('0' + (keyCode - 26)));
    } else if (keyCode == 5) {
        inputLine.push_back(' ');
    } else if (keyCode == 63) {
        inputLine.push_back('.');
    } else if (keyCode == 76) {
        if (!inputLine.empty()) inputLine.pop_back();
    } else if (keyCode == 7) {
        // The handler gets a copy, since a command that toggles the console clears inputLine while
        // it runs.
        std::string line = inputLine;
        submit(line);
        inputLine.clear();
    }
}

void Console::submit(const std::string& line) {
    // Printed first, so what the command prints comes below it.
    printText(">" + line);
    if (onCommand) onCommand(line);
}

void Console::print(const char* format, ...) {
    if (format == nullptr || format[0] == '\0') return;
    va_list args;
    va_start(args, format);
    std::string text = formatV(format, args);
    va_end(args);
    printText(text);
}

void Console::printText(std::string_view text) {
    lines.emplace_back(text);
    // One step per added line keeps the newest in view: the 16th line moves firstVisible from 0 to
    // 1.
    if (firstVisible + kVisibleLines < int(lines.size())) firstVisible += 1;
}

void Console::draw(Renderer& renderer) const {
    if (!open) return;
    renderer.fillRect(0, top, 800, top + 300, makeColour(0, 0, 0, 200));
    Colour red = makeColour(255, 0, 0, 255);
    for (int i = firstVisible; i < int(lines.size()) && i < firstVisible + kVisibleLines; ++i)
        renderer.drawText(font.get(), 5, int(top + 5 + 18 * (i - firstVisible)), red, "%s",
                          lines[std::size_t(i)].c_str());
    // Text goes in as an argument of "%s", so a percent sign in it is drawn as it is.
    renderer.drawText(font.get(), 5, int(top + 280), red, ">%s", inputLine.c_str());
}

std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ') ++i;
        // Blanks at the end leave start at the end of the line, and no empty word is added.
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// A key added here needs a branch in typeKey() too, which ignores codes it doesn't know.
bool Console::isTypingKey(int code) {
    return (code >= letterKey('A') && code <= letterKey('Z')) ||
           (code >= KeyCode::Digit0 && code <= KeyCode::Digit0 + 9) || code == KeyCode::Space ||
           code == KeyCode::Enter || code == KeyCode::Period || code == KeyCode::Backspace;
}
