/*
 * Runs the menus: the main menu, the two map-select screens, the options and the key settings. The
 * member screen says which one is shown and menuIndex which of its rows is selected; keyDown
 * changes both, and draw lays the list out around the selected row. Match settings and preferences
 * are kept in gProgram, so they outlast a change of screen, while starting a match, playing sounds
 * and listing maps go through the GameApp. Drawing also moves the credit line along, so draw is
 * not free of side effects.
 */
#include "game/shell/FrontEnd.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "game/platform/InputSystem.h"
#include "game/platform/Renderer.h"
#include "game/platform/SoundSystem.h"
#include "game/shell/Console.h"
#include "game/shell/GameApp.h"
#include "game/shell/ProgramValues.h"
#include "game/world/GameWorld.h"

namespace {

constexpr int kMainMenuRows = 5;
constexpr int kOptionsRows = 7;
constexpr int kMaxScreenshots = 256;
constexpr int kMaxMaxClients = 32;
constexpr int kMinFragLimit = 5;
constexpr int kMaxFragLimit = 1000;

// Options rows.
constexpr int kRowPlayerName = 0;
constexpr int kRowSound = 1;
constexpr int kRowGraphicsQuality = 2;
constexpr int kRowDynamicEffects = 3;
constexpr int kRowBotChat = 4;
constexpr int kRowGameMode = 5;
constexpr int kRowControls = FrontEnd::kControlsRow;

const char* const kMainMenuTexts[kMainMenuRows] = {"FFA Game", "Team Game", "Map Editor", "Options", "Quit"};
const char* const kQualityNames[3] = {"Low", "Medium", "High"};

const char* onOff(bool on) {
    return on ? "On" : "Off";
}

constexpr Colour kBlack = makeColour(0, 0, 0, 255);
constexpr Colour kLineColour = makeColour(200, 200, 200, 255);
constexpr Colour kTitleColour = makeColour(200, 200, 200, 230);
constexpr Colour kColumnFrameColour = makeColour(200, 200, 200, 200);

}  // namespace

std::string FrontEnd::creditLine(int index) {
    switch (index) {
        case 0:
            return "Vantors II - made by the Vantors II team, who keep every right to it";
        case 1:
            return gProgram.webAddress;
        case 3:
            return "Code and design: the Vantors II team";
        case 4:
            return "Graphics, sounds and maps: grown from the readable sources of the content folder";
        case 6:
            return "No line figure was hurt while this game was made. Well, hardly any.";
        case 8:
            return "Write to us: team@vantors2.example.org";
        case 9:
            return "Our favourite web site: https://www.example.net/";
        default:
            return "";  // the empty lines between the groups
    }
}

const char* FrontEnd::title(int which) {
    switch (which) {
        case kMapSelectFfa:
            return "Select Combat Zone (FFA)";
        case kMapSelectTeam:
            return "Select Combat Zone (Team)";
        case kOptions:
            return "Options";
        case kControls:
            return "Controls";
        default:
            return "Rudivev 2";
    }
}

std::string FrontEnd::optionsRow(int row) const {
    const Preferences& prefs = gProgram.preferences;
    switch (row) {
        case kRowPlayerName:
            return "Player Name: " + app_.playerName();
        case kRowSound:
            return std::string("Sound: ") + onOff(prefs.soundOn);
        case kRowGraphicsQuality:
            // The quality indexes a table of three names, so a stored value outside 0 to 2 is
            // clamped for display.
            return std::string("Graphics Quality: ") + kQualityNames[std::clamp(prefs.graphicsQuality, 0, 2)];
        case kRowDynamicEffects:
            return std::string("Dynamic Effects Scaling: ") + onOff(prefs.dynamicEffectsScaling);
        case kRowBotChat:
            return std::string("Botchat: ") + onOff(prefs.botChat);
        case kRowGameMode:
            return std::string("Game Mode: ") + (prefs.arcadeMode ? "Arcade" : "Normal");
        case kRowControls:
            return "Controls";
        default:
            return "";
    }
}

// The fall-through covers the map-select screens. The key settings keep their own row count and
// never ask here.
int FrontEnd::rowCount() const {
    if (screen == kMainMenu) return kMainMenuRows;
    if (screen == kOptions) return kOptionsRows;
    return int(app_.mapList().size());
}

void FrontEnd::click() {
    app_.playSound("menu1.wav", false);
}

void FrontEnd::select() {
    app_.playSound("menu3.wav", false);
}

void FrontEnd::keyDown(int keyCode) {
    ProgramValues& values = gProgram;
    // The key settings take every key, and F12 too unless they wait for one to bind.
    if (screen == kControls) {
        // Read before the key is handed over, because binding a key ends the wait. Read
        // afterwards, F12 pressed as the new key would also take a screenshot.
        const bool waiting = controls.waitingForKey();
        if (!controls.keyDown(keyCode)) {
            screen = kOptions;
            // Returns to the row that opened the key settings.
            menuIndex = kRowControls;
        }
        if (!waiting && keyCode == KeyCode::F12) takeScreenshot();
        return;
    }
    const bool team = screen == kMapSelectTeam;

    // 1. The selected column of a map-select screen.
    if (onMapSelect()) {
        // Column 0 is the client limit, 1 the map list and 2 the frag limit. Up and Down below act
        // on whichever is selected.
        if (keyCode == KeyCode::LeftArrow && values.setupColumn > 0) --values.setupColumn;
        if (keyCode == KeyCode::RightArrow && values.setupColumn < 2) ++values.setupColumn;
    }
    // 2. Up.
    if (keyCode == KeyCode::UpArrow) {
        if (!onMapSelect() || values.setupColumn == 1) {
            if (menuIndex > 0) {
                click();
                --menuIndex;
            }
        } else if (values.setupColumn == 0) {
            if (values.maxClients < kMaxMaxClients) {
                click();
                // Team games count in pairs: 4, 6, 8. An odd 31 would step to 33 and is brought
                // back to 32.
                values.maxClients += team ? 2 : 1;
                // Steps of two stay inside the range whatever value they start from.
                if (values.maxClients > kMaxMaxClients) values.maxClients = kMaxMaxClients;
            }
        } else if (values.fragLimit < kMaxFragLimit) {
            click();
            values.fragLimit += 5;
        }
    }
    // 3. Down.
    if (keyCode == KeyCode::DownArrow) {
        if (!onMapSelect() || values.setupColumn == 1) {
            // An empty map list gives a last row of -1, so the index stays at 0.
            if (menuIndex < rowCount() - 1) {
                click();
                ++menuIndex;
            }
        } else if (values.setupColumn == 0) {
            const int lowest = team ? 2 : 1;
            if (values.maxClients > lowest) {
                click();
                values.maxClients -= team ? 2 : 1;
                // In a team game 3 would step down to 1 and is raised to the lowest value, 2.
                if (values.maxClients < lowest) values.maxClients = lowest;
            }
        } else if (values.fragLimit > kMinFragLimit) {
            click();
            values.fragLimit -= 5;
        }
    }
    // 4. Left and Right change an option.
    if (screen == kOptions && (keyCode == KeyCode::LeftArrow || keyCode == KeyCode::RightArrow))
        changeOption(keyCode);
    // 5. Enter or Space.
    if (keyCode == KeyCode::Enter || keyCode == KeyCode::Space) {
        select();
        if (screen == kMainMenu) {
            // Each choice on the main menu sets the match limits again, so values changed on an
            // earlier visit to map select do not carry over.
            values.maxClients = 4;
            values.fragLimit = 30;
            switch (menuIndex) {
                case 0:
                    enterMapSelect(kMapSelectFfa);
                    break;
                case 1:
                    enterMapSelect(kMapSelectTeam);
                    break;
                case 2:
                    app_.startMatch("new.vtm", "ffa", 8);
                    break;
                case 3:
                    screen = kOptions;
                    menuIndex = 0;
                    break;
                case 4:
                    app_.showQuitScreen();
                    break;
                default:
                    break;
            }
        } else if (onMapSelect()) {
            const auto& maps = app_.mapList();
            // An empty list has no selected entry: nothing starts.
            if (menuIndex >= 0 && std::size_t(menuIndex) < maps.size()) {
                // The name is copied out of the list, so it does not depend on the list staying
                // unchanged while the match starts.
                const std::string fileName = maps[std::size_t(menuIndex)].fileName;
                app_.startMatch(fileName, team ? "team" : "ffa", values.maxClients, values.fragLimit);
            }
        } else if (screen == kOptions && menuIndex == kRowControls) {
            screen = kControls;
            controls.open();
        } else if (screen == kOptions) {
            changeOption(keyCode);
        }
    }
    // 6. Escape back to the main menu, on the row that led here.
    if (keyCode == KeyCode::Escape && screen != kMainMenu) {
        select();
        // The rows match the main menu: 0 is the FFA game, 1 the team game and 3 the options. The
        // key settings never get here, as their Escape is handled at the top.
        menuIndex = screen == kMapSelectFfa ? 0 : screen == kMapSelectTeam ? 1 : 3;
        screen = kMainMenu;
    }
    // 7. The player's name.
    if (screen == kOptions && menuIndex == kRowPlayerName) editName(keyCode);
    // 8. A screenshot of the menu.
    if (keyCode == KeyCode::F12) takeScreenshot();
}

// The list is scanned again on each visit, and the selection starts in its middle: with 7 maps it
// is index 3, with none it is 0. The scan has to come first, since the index is taken from the new
// size.
void FrontEnd::enterMapSelect(int which) {
    gProgram.setupColumn = 1;
    screen = which;
    app_.rescanMapList();
    menuIndex = int(app_.mapList().size() / 2);
}

// Acts on the row in menuIndex. The on/off rows and the game mode flip on either arrow as well as
// on Enter or Space; only the graphics quality tells the keys apart.
void FrontEnd::changeOption(int keyCode) {
    Preferences& prefs = gProgram.preferences;
    switch (menuIndex) {
        case kRowSound:
            prefs.soundOn = !prefs.soundOn;
            // The mute follows the new setting before the music is started, so switching sound on
            // unmutes first.
            if (SoundSystem* sound = app_.sound()) sound->setMuted(!prefs.soundOn);
            if (prefs.soundOn && prefs.musicOn) app_.playSound("MenuMusic.wav", true);
            break;
        case kRowGraphicsQuality:
            // The arrows stop at the ends, while Enter and Space go round: Low, Medium, High, then
            // Low again.
            if (keyCode == KeyCode::RightArrow && prefs.graphicsQuality < 2) ++prefs.graphicsQuality;
            if (keyCode == KeyCode::LeftArrow && prefs.graphicsQuality > 0) --prefs.graphicsQuality;
            if (keyCode == KeyCode::Enter || keyCode == KeyCode::Space)
                prefs.graphicsQuality = prefs.graphicsQuality >= 2 ? 0 : prefs.graphicsQuality + 1;
            break;
        case kRowDynamicEffects:
            prefs.dynamicEffectsScaling = !prefs.dynamicEffectsScaling;
            break;
        case kRowBotChat:
            prefs.botChat = !prefs.botChat;
            break;
        case kRowGameMode:
            prefs.arcadeMode = !prefs.arcadeMode;
            break;
        default:
            break;  // the Player Name row is edited by typing
    }
}

// Edits a copy of the name and hands it back only if it changed, so keys that type nothing do not
// set the name again. Backspace works at full length too, because only adding is limited.
void FrontEnd::editName(int keyCode) {
    std::string name = app_.playerName();
    if (keyCode == KeyCode::Backspace && !name.empty()) name.pop_back();
    if (int(name.size()) < kMaxNameLength) {
        if (keyCode >= KeyCode::A && keyCode < KeyCode::A + 26) {
            // The key code carries no case, so the state of the Shift keys at this moment decides
            // it.
            const bool shift = app_.isKeyDown(KeyCode::LeftShift) || app_.isKeyDown(KeyCode::RightShift);
            name.push_back(char((shift ? 'A' : 'a') + (keyCode - KeyCode::A)));
        } else if (keyCode >= KeyCode::Digit0 && keyCode < KeyCode::Digit0 + 10) {
            name.push_back(char('0' + (keyCode - KeyCode::Digit0)));
        } else if (keyCode == KeyCode::Space) {
            name.push_back(' ');
        }
    }
    if (name != app_.playerName()) app_.setPlayerName(name);
}

// Uses the first free number from 0 to 255, so existing pictures are kept. Once all 256 names are
// taken, nothing is saved.
void FrontEnd::takeScreenshot() {
    if (!app_.hasRenderer()) return;
    Renderer* renderer = &app_.renderer();
    std::error_code ignored;
    std::filesystem::create_directory("Screenshots", ignored);
    for (int number = 0; number < kMaxScreenshots; ++number) {
        std::string path = "Screenshots/Screen" + std::to_string(number) + ".tga";
        if (!std::filesystem::exists(path, ignored)) {
            renderer->saveScreenshot(path);
            return;
        }
    }
}

// The header and footer come last: their black bars cover list rows that scroll under them.
void FrontEnd::draw(Renderer& renderer) {
    const Console* console = app_.console();
    const Font* font = console ? console->font.get() : nullptr;
    if (screen == kControls) {
        controls.draw(renderer, font);
    } else if (screen == kMainMenu || screen == kOptions) {
        drawList(renderer, font, rowCount(), screen == kOptions);
        // The frame around the centre row, where the selected row always is.
        renderer.drawFrame(
            290, 289, 510, 311,
            screen == kMainMenu ? makeColour(230, 230, 230, 200) : makeColour(200, 200, 200, 200));
    } else {
        drawMapSelect(renderer, font);
    }
    drawHeaderAndFooter(renderer, font);
}

void FrontEnd::drawList(Renderer& renderer, const Font* font, int count, bool options) const {
    const int shift = renderer.isOpenGL() ? 3 : 0;
    const auto& maps = app_.mapList();
    for (int i = 0; i < count; ++i) {
        // Row i is centred 20 units per row from the selected one, which sits at y 300.
        const int centre = 300 - 20 * menuIndex + 20 * i;
        if (centre + 10 < 0 || centre - 10 > 600) continue;  // off the screen
        int alpha = 230 - 15 * std::abs(i - menuIndex);
        // The floor keeps far rows readable and the value in range for the byte cast below. At a
        // distance of 13 rows the sum is 35 and becomes 50; at 16 it would be -10 and wrap to 246.
        if (alpha < 50) alpha = 50;
        // The Game Mode row is drawn in black: it cannot be seen, though it can be changed.
        const bool black = options && i == kRowGameMode;
        const Colour colour =
            black ? makeColour(0, 0, 0, std::uint8_t(alpha)) : makeColour(200, 200, 200, std::uint8_t(alpha));
        std::string text;
        if (screen == kMainMenu)
            text = kMainMenuTexts[i];
        else if (options)
            text = optionsRow(i);
        else
            text = maps[std::size_t(i)].title;
        // Player names and map titles come from files: they are text, never a format.
        renderer.drawTextInRect(font, 300, centre - 10 + shift, 500, centre + 10 + shift, colour, "%s",
                                text.c_str());
    }
}

void FrontEnd::drawMapSelect(Renderer& renderer, const Font* font) const {
    const auto& maps = app_.mapList();
    if (maps.empty()) return;  // only the header and footer
    drawList(renderer, font, int(maps.size()), false);
    const int shift = renderer.isOpenGL() ? 3 : 0;
    renderer.drawTextInRect(font, 0, 290 + shift, 300, 310 + shift, kTitleColour, "Maxclients: %d",
                            gProgram.maxClients);
    renderer.drawTextInRect(font, 500, 290 + shift, 800, 310 + shift, kTitleColour, "Fraglimit: %d",
                            gProgram.fragLimit);
    const float left[3] = {40, 290, 540};
    // Clamped because it indexes the table of left edges.
    const int column = gProgram.setupColumn < 0 ? 0 : gProgram.setupColumn > 2 ? 2 : gProgram.setupColumn;
    // Each frame is 220 wide and centred on its column's text: 40 to 260 lies around 150, the
    // middle of the 0 to 300 client text.
    renderer.drawFrame(left[column], 289, left[column] + 220, 311, kColumnFrameColour);
}

void FrontEnd::drawHeaderAndFooter(Renderer& renderer, const Font* font) {
    renderer.fillRect(0, 0, 800, 60, kBlack);
    renderer.drawFrame(0, 1, 799, 60, kLineColour);
    renderer.drawTextInRect(font, 0, 8, 800, 60, kTitleColour, "%s", title(screen));

    renderer.fillRect(0, 540, 800, 600, kBlack);
    // The credit line fades in as it starts and out as it ends.
    const float p = tickerPosition;
    // The position runs from 1030 down to 0. At 1030 the alpha is 230 - 230 = 0, at 900 it is 130,
    // from 800 to 115 it holds at 230, and at 50 it has fallen to 100.
    float alpha = 230;
    if (p < 115) alpha = 2 * p;
    if (p > 800) alpha = 230 - (p - 800);
    if (alpha < 0) alpha = 0;
    if (alpha > 255) alpha = 255;
    const std::string line = creditLine(tickerLine);
    renderer.drawTextInRect(font, 0, 548, 800, 600, makeColour(200, 200, 200, std::uint8_t(alpha)), "%s",
                            line.c_str());
    // Scaled by the frame length, so the pace does not depend on the frame rate. With a delta of 1
    // a line takes about 258 frames.
    tickerPosition -= app_.frameDelta() * 4;
    if (tickerPosition < 0) {
        tickerPosition = 1030;
        // Moves on only when the position has run out, where the alpha is 0, so the text changes
        // unseen. After the last line the first one follows.
        tickerLine = (tickerLine + 1) % kCreditLineCount;
    }
    renderer.drawFrame(0, 540, 799, 599, kLineColour);
}
