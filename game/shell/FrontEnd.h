#pragma once

#include <string>

#include "game/shell/ControlsScreen.h"

class Font;
class GameApp;
class Renderer;

// Front-end screens.
enum FrontEndScreen : int {
    kMainMenu = 0,
    kMapSelectFfa = 1,
    kMapSelectTeam = 2,
    kOptions = 3,
    kControls = 4
};

// The menus shown while no match runs: the main menu, the two map-select screens that set up
// a free-for-all or team match, and the options. It draws the current screen with its header
// and footer, and handles the keys the application does not take first.
//
// Key rules, in the order they run for every key press ("click" plays "menu1.wav", "select"
// plays "menu3.wav"); a step sees what the steps before it changed:
//   1. Left/Right on a map-select screen move the selected column (0 Maxclients, 1 the map
//      list, 2 Fraglimit) between 0 and 2, silently.
//   2. Up: in the map list and on the other screens the row above (click); Maxclients +1
//      (+2 on the team screen) up to 32, Fraglimit +5 up to 1000, each with a click.
//   3. Down: the row below (click); Maxclients -1 (-2 on the team screen) down to 1 (2),
//      Fraglimit -5 down to 5. At a limit nothing happens and nothing sounds.
//   4. Left/Right on the options change the selected option (Graphics Quality clamps).
//   5. Enter/Space select: the main menu's rows open their screens (setting Maxclients 4 and
//      Fraglimit 30), start the map editor or show the farewell screen; a map-select screen
//      starts the match; the options change the selected option (Graphics Quality wraps).
//   6. Escape on a map-select screen or the options goes back to the main menu with the row
//      that led there selected.
//   7. While the options show the Player Name row: Backspace, then letters, digits and Space
//      up to 14 characters.
//   8. F12 saves a screenshot of the menu, as it does in a match.
// The options' last row, "Controls", opens the key settings screen (ControlsScreen), which
// takes every key while it shows and returns to that row.
class FrontEnd final {
public:
    static constexpr int kCreditLineCount = 11;
    static constexpr int kMaxNameLength = 14;

    explicit FrontEnd(GameApp& app) : controls(app), app_(app) {}

    // Draws the current screen, then its header and footer, and moves the credit ticker on.
    void draw(Renderer& renderer);
    // One key press, by the rules above.
    void keyDown(int keyCode);

    // The footer's credit lines, 0..kCreditLineCount-1.
    static std::string creditLine(int index);
    // The title of a screen.
    static const char* title(int screen);
    // The options row that opens the key settings.
    static constexpr int kControlsRow = 6;
    // The text of an options row, 0..6, as it is drawn.
    std::string optionsRow(int row) const;

    int menuIndex = 0;
    float tickerPosition = 800;
    int tickerLine = 0;
    int screen = kMainMenu;
    ControlsScreen controls;

private:
    bool onMapSelect() const { return screen == kMapSelectFfa || screen == kMapSelectTeam; }
    int rowCount() const;
    void click();
    void select();
    void enterMapSelect(int which);
    void changeOption(int keyCode);
    void editName(int keyCode);
    void takeScreenshot();

    void drawList(Renderer& renderer, const Font* font, int count, bool options) const;
    void drawMapSelect(Renderer& renderer, const Font* font) const;
    void drawHeaderAndFooter(Renderer& renderer, const Font* font);

    GameApp& app_;
};
