/*
 * Draws the farewell text line by line at the heights in kLineTops.
 */
#include "game/shell/QuitScreen.h"

#include "game/platform/Renderer.h"

void QuitScreen::draw(Renderer& renderer, const Font* font, const std::string& webAddress) {
    const Colour grey = makeColour(200, 200, 200, 200);
    const Colour red = makeColour(255, 0, 0, 200);
    const char* lines[5] = {"We hope you enjoyed playing Vantors II",
                            "Visit our website:", webAddress.c_str(),
                            "for news, updates, maps, forums and more!",
                            "Press V to visit our website, or any other key to quit..."};
    // The text goes through "%s", so a percent sign in the web address is not read as a format.
    // Index 2 is the address, drawn in red.
    for (int i = 0; i < 5; ++i)
        renderer.drawTextInRect(font, 0, kLineTops[i], 800, kLineTops[i] + 10, i == 2 ? red : grey, "%s",
                                lines[i]);
}
