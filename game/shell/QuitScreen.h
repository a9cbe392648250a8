#pragma once

#include <string>

class Font;
class Renderer;

// The farewell screen shown after Quit on the main menu: five centred lines with the maker's
// web address in red between them, no header or footer. The next key press ends the game; V
// also asks for the web address to be opened once the game has closed.
class QuitScreen final {
public:
    // The tops of the five lines, each 10 units tall and as wide as the screen.
    static constexpr int kLineTops[5] = {210, 270, 290, 310, 370};

    static void draw(Renderer& renderer, const Font* font, const std::string& webAddress);
};
