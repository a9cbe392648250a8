// The front-end menus, driven by key presses through the application, drawn into a recording
// renderer.
#include "game/shell/FrontEnd.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>

#include "game/shell/Console.h"
#include "game/world/GameWorld.h"
#include "tests/game/shell/MenuApp.h"
#include "tests/support/RecordingRenderer.h"

namespace {

constexpr int kUp = KeyCode::UpArrow;
constexpr int kDown = KeyCode::DownArrow;
constexpr int kLeft = KeyCode::LeftArrow;
constexpr int kRight = KeyCode::RightArrow;
constexpr int kEnter = KeyCode::Enter;
constexpr int kSpace = KeyCode::Space;
constexpr int kEscape = KeyCode::Escape;

// Heard values are compared whole, so a press that clicked twice, or clicked and selected at once,
// equals none of these three.
constexpr Heard kSilent{0, 0};
constexpr Heard kClick{1, 0};
constexpr Heard kSelect{0, 1};

// Each test starts the application with start(), sends keys, and then reads either the program's
// state or the calls recorded for one frame.
class FrontEndKeys : public MenuApp {
protected:
    // Does not own the renderer: the unique_ptr is handed over in start(). It is unset before the
    // first start(), and a second start() in the same test points it at the new renderer.
    RecordingRenderer* renderer = nullptr;

    // Tests that need maps or a preferences file write them before calling this. The renderer
    // keeps its openGL flag as constructed, unlike the one in the screenshot tests.
    void start() {
        startWith([this](Log& log) {
            auto r = std::make_unique<RecordingRenderer>(log);
            renderer = r.get();
            return r;
        });
    }
    // The calls of one front-end frame.
    void drawFrame() {
        // Dropping the earlier calls first lets the tests index texts, lines and fills from 0 and
        // count them exactly.
        renderer->clear();
        app->frame();
    }
    std::vector<RecordingRenderer::Call> texts() const {
        return renderer->callsOf(RecordingRenderer::Op::TextInRect);
    }
    // The texts drawn in the list's column, top to bottom.
    std::vector<std::string> listTexts() const {
        std::vector<std::string> out;
        // The list's column is told apart by its sides, x 300 and 500, so the title, the credit
        // line and the two setup columns of the map screens stay out.
        for (const auto& c : texts())
            if (c.v[0] == 300 && c.v[2] == 500) out.push_back(c.text);
        return out;
    }
    // Presses Up or Down until a press makes no sound; the value reached and the clicks heard.
    int pressUntilSilent(int code, const std::function<int()>& value, int& clicks) {
        clicks = 0;
        // The silent press that ends the loop is not counted, so clicks equals the number of
        // changes. The cap of 1000 keeps a value that never reaches a limit from hanging the test;
        // the longest run here is 199.
        for (int i = 0; i < 1000 && tapHearing(code) == kClick; ++i) ++clicks;
        return value();
    }
    // Expects the main menu with row 0 selected, since one Down has to land on Team Game. A failed
    // ASSERT leaves only this helper, and the calling test goes on.
    void enterTeamScreen() {
        tap({kDown, kEnter});
        ASSERT_EQ(app->screen(), kMapSelectTeam);
    }
    // Also counts from row 0 of the main menu: three Downs reach row 3, Options.
    void enterOptions() {
        tap({kDown, kDown, kDown, kEnter});
        ASSERT_EQ(app->screen(), kOptions);
    }
};

TEST_F(FrontEndKeys, MainMenuDrawsItsRowsAroundTheSelectionThenHeaderAndFooter) {
    start();
    tap({kDown});  // row 1 selected: row i is centred at 300 - 20 + 20 i
    drawFrame();
    auto drawn = texts();
    ASSERT_EQ(drawn.size(), 7u);  // five rows, the title, the credit line
    const char* rows[] = {"FFA Game", "Team Game", "Map Editor", "Options", "Quit"};
    // The selected row has alpha 230 and each row of distance takes off 15: Quit is three rows
    // from row 1, so 230 - 45 = 185.
    const int alphas[] = {215, 230, 215, 200, 185};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(rows[i]);
        EXPECT_EQ(drawn[i].text, rows[i]);
        // Row 0 sits at 300 - 20 = 280. The 3 units that the screenshot tests add for OpenGL do
        // not apply with this renderer.
        const float centre = 280 + 20 * i;
        EXPECT_EQ(drawn[i].v[1], centre - 10);
        EXPECT_EQ(drawn[i].v[3], centre + 10);
        EXPECT_EQ(drawn[i].colour, makeColour(200, 200, 200, alphas[i]));
        EXPECT_EQ(drawn[i].font, app->console()->font.get());
    }
    EXPECT_EQ(drawn[5].text, "Rudivev 2");
    EXPECT_EQ(drawn[5].v[1], 8);
    EXPECT_EQ(drawn[6].text, FrontEnd::creditLine(0));
    EXPECT_EQ(drawn[6].v[1], 548);
    // The selection frame's top edge, then the header's fill after the body.
    auto lines = renderer->callsOf(RecordingRenderer::Op::Line);
    // Three frames of four edges each: the selection, the header and the footer.
    ASSERT_GE(lines.size(), 12u);
    EXPECT_EQ(std::vector<float>(lines[0].v, lines[0].v + 4), (std::vector<float>{290, 289, 510, 289}));
    EXPECT_EQ(lines[0].colour, makeColour(230, 230, 230, 200));
    auto fills = renderer->callsOf(RecordingRenderer::Op::Fill);
    // The black screen is the frame's clear; only the header and footer are filled.
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_EQ(std::vector<float>(fills[0].v, fills[0].v + 4), (std::vector<float>{0, 0, 800, 60}));
    EXPECT_EQ(std::vector<float>(fills[1].v, fills[1].v + 4), (std::vector<float>{0, 540, 800, 600}));
}

TEST_F(FrontEndKeys, ListRowsFadeWithDistanceButNotBelowFifty) {
    // Twenty maps named A to T, enough rows for the fade to reach its lower limit.
    for (int i = 0; i < 20; ++i)
        writeMap("m" + std::string(1, char('a' + i)) + ".vtm", std::string(1, char('A' + i)));
    start();
    tap({kEnter});  // the FFA screen starts in the middle of the list, at row 10
    ASSERT_EQ(menu().menuIndex, 10);
    drawFrame();
    std::vector<int> alphas;
    for (const auto& c : texts())
        if (c.v[0] == 300) alphas.push_back(colourAlpha(c.colour));
    ASSERT_EQ(alphas.size(), 20u);
    EXPECT_EQ(alphas[10], 230);
    EXPECT_EQ(alphas[9], 215);
    // Row 0 is ten rows from the selection, 230 - 150 = 80; row 19 is nine away, 230 - 135 = 95.
    // Neither reaches the limit yet.
    EXPECT_EQ(alphas[0], 80);
    EXPECT_EQ(alphas[19], 95);
    // Ten Ups reach row 0 and nineteen Downs then reach row 19, the last.
    tapTimes(kUp, 10);
    tapTimes(kDown, 19);
    drawFrame();
    // Row 0 is now 19 rows away, where 230 - 285 would be negative. It is still drawn, and comes
    // first because the list is drawn before the header and footer.
    EXPECT_EQ(colourAlpha(texts()[0].colour), 50) << "far rows are held at 50";
}

TEST_F(FrontEndKeys, MainMenuUpAndDownClickOnlyInsideTheList) {
    start();
    EXPECT_EQ(tapHearing(kUp), kSilent);
    int clicks = 0;
    EXPECT_EQ(pressUntilSilent(
                  kDown, [&] { return menu().menuIndex; }, clicks),
              4);
    // Five rows, 0 to 4, give four moves; the press at the end neither wraps nor clicks.
    EXPECT_EQ(clicks, 4);
    EXPECT_EQ(tapHearing(kLeft), kSilent);
    EXPECT_EQ(menu().menuIndex, 4);
}

TEST_F(FrontEndKeys, MapSelectColumnsSetThePlayersTheFragLimitAndTheMap) {
    writeMap("a.vtm", "Alpha");
    writeMap("b.vtm", "Beta");
    writeMap("c.vtm", "Gamma");
    start();
    EXPECT_EQ(tapHearing(kEnter), kSelect);
    ASSERT_EQ(app->screen(), kMapSelectFfa);
    // The screen opens on column 1, the maps; column 0 holds the players and column 2 the frag
    // limit.
    EXPECT_EQ(gProgram.setupColumn, 1);
    EXPECT_EQ(menu().menuIndex, 1) << "the middle of three maps";
    drawFrame();
    EXPECT_EQ(listTexts(), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
    // Left and Right move between the three columns, silently and within them.
    EXPECT_EQ(tapHearing(kLeft), kSilent);
    // Already in column 0, so this second Left must leave the column as it is instead of wrapping
    // to 2.
    EXPECT_EQ(tapHearing(kLeft), kSilent);
    EXPECT_EQ(gProgram.setupColumn, 0);
    drawFrame();
    auto lines = renderer->callsOf(RecordingRenderer::Op::Line);
    EXPECT_EQ(std::vector<float>(lines[0].v, lines[0].v + 4), (std::vector<float>{40, 289, 260, 289}));
    // Free-for-all: one player a step, 1 to 32.
    int clicks = 0;
    EXPECT_EQ(pressUntilSilent(
                  kDown, [] { return gProgram.maxClients; }, clicks),
              1);
    // Three clicks down to 1 also show that the screen opened with 4 players.
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(pressUntilSilent(
                  kUp, [] { return gProgram.maxClients; }, clicks),
              32);
    EXPECT_EQ(clicks, 31);
    drawFrame();
    // The three map rows come first in drawing order, so the two setup texts follow at indices 3
    // and 4.
    EXPECT_EQ(texts().at(3).text, "Maxclients: 32");
    EXPECT_EQ(texts().at(4).text, "Fraglimit: 30");
    // The frag limit: steps of 5 between 5 and 1000, silent at both ends.
    tapTimes(kRight, 3);
    // Two of the three Rights do the work, from column 0 to 2; the third has nowhere to go.
    EXPECT_EQ(gProgram.setupColumn, 2);
    EXPECT_EQ(pressUntilSilent(
                  kDown, [] { return gProgram.fragLimit; }, clicks),
              5);
    // From 30 down to 5 is five steps of 5; from 5 up to 1000 is 995 / 5 = 199.
    EXPECT_EQ(clicks, 5);
    EXPECT_EQ(pressUntilSilent(
                  kUp, [] { return gProgram.fragLimit; }, clicks),
              1000);
    EXPECT_EQ(clicks, 199);
    // The map column moves the selected row.
    tap({kLeft});
    EXPECT_EQ(tapHearing(kUp), kClick);
    EXPECT_EQ(tapHearing(kUp), kSilent);
    EXPECT_EQ(menu().menuIndex, 0);
}

TEST_F(FrontEndKeys, TeamScreenStepsByTwoBetweenTwoAndThirtyTwo) {
    writeMap("a.vtm", "Alpha");
    start();
    // From the free-for-all screen's 4, which entering the team screen sets again, Up gives 6.
    tap({kEnter, kLeft, kUp, kEscape});
    // The free-for-all screen was left with 5 players. Had that been carried over, the Up below
    // would give 7, not 6.
    enterTeamScreen();
    tap({kLeft});
    EXPECT_EQ(tapHearing(kUp), kClick);
    EXPECT_EQ(gProgram.maxClients, 6);
    int clicks = 0;
    EXPECT_EQ(pressUntilSilent(
                  kUp, [] { return gProgram.maxClients; }, clicks),
              32);
    // (32 - 6) / 2 = 13 steps up, then (32 - 2) / 2 = 15 down.
    EXPECT_EQ(clicks, 13);
    EXPECT_EQ(pressUntilSilent(
                  kDown, [] { return gProgram.maxClients; }, clicks),
              2);
    EXPECT_EQ(clicks, 15);
    // Whatever the value it starts from, the steps keep it within 2 and 32.
    for (int startValue : {3, 31, 33, 1}) {
        gProgram.maxClients = startValue;
        pressUntilSilent(
            kUp, [] { return gProgram.maxClients; }, clicks);
        // From an odd start such as 3 the steps pass 31, where a full step would give 33, so the
        // last one has to stop at 32. A start of 33 is already past the limit and Up leaves it
        // alone.
        EXPECT_EQ(gProgram.maxClients, startValue > 32 ? startValue : 32) << startValue;
        gProgram.maxClients = startValue;
        pressUntilSilent(
            kDown, [] { return gProgram.maxClients; }, clicks);
        // The same at the lower end: an odd value must end at 2 and not at 1, while a start of 1
        // is left as it is.
        EXPECT_EQ(gProgram.maxClients, startValue < 2 ? startValue : 2) << startValue;
    }
}

TEST_F(FrontEndKeys, EscapeReturnsToTheRowThatLedThere) {
    writeMap("a.vtm", "Alpha");
    start();
    struct Case {
        int row;
        int screen;
    };
    // Row 2, the Map Editor, is left out because it opens a world instead of a menu screen.
    for (Case c : {Case{0, kMapSelectFfa}, Case{1, kMapSelectTeam}, Case{3, kOptions}}) {
        tapTimes(kDown, c.row);
        // The Down inside the screen moves its own selection where it can: in the options it goes
        // to row 1, so coming back to row 3 cannot be a leftover of that index.
        tap({kEnter, kDown});
        ASSERT_EQ(app->screen(), c.screen);
        EXPECT_EQ(tapHearing(kEscape), kSelect);
        EXPECT_EQ(app->screen(), kMainMenu);
        EXPECT_EQ(menu().menuIndex, c.row);
        // Four Ups reach row 0 from any of the five rows, as the list stops at its top; the next
        // pass counts its Downs from there.
        tapTimes(kUp, 4);
    }
    EXPECT_EQ(tapHearing(kEscape), kSilent) << "Escape on the main menu does nothing";
}

TEST_F(FrontEndKeys, EmptyMapsFolderShowsOnlyHeaderAndFooterAndStartsNothing) {
    start();
    tap({kEnter});
    ASSERT_EQ(app->screen(), kMapSelectFfa);
    EXPECT_EQ(menu().menuIndex, 0);
    drawFrame();
    auto drawn = texts();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].text, "Select Combat Zone (FFA)");
    EXPECT_EQ(drawn[1].text, FrontEnd::creditLine(0));
    // Four edges for the header and four for the footer: with no row to select, no selection frame
    // is drawn.
    EXPECT_EQ(renderer->callsOf(RecordingRenderer::Op::Line).size(), 8u) << "the two frames only";
    // Enter makes its sound even though there is no map to start.
    EXPECT_EQ(tapHearing(kEnter), kSelect);
    EXPECT_EQ(app->world(), nullptr);
    EXPECT_EQ(app->screen(), kMapSelectFfa);
    tapTimes(kDown, 3);
    tapTimes(kUp, 3);
    // With an empty list neither direction may move the index, which would otherwise point at a
    // map that does not exist.
    EXPECT_EQ(menu().menuIndex, 0);
}

TEST_F(FrontEndKeys, MapSelectStartsTheMatchAndItsEndReturnsToTheFirstRow) {
    writeMap("a.vtm", "Alpha");
    writeMap("gone.vtm", "Gone");
    start();
    enterTeamScreen();
    // In order: column 2, 30 to 40 in two steps, back two columns to 0, 4 to 6 players, then
    // column 1. The map row is untouched and stays at 2 / 2 = 1, the "Gone" map.
    tap({kRight, kUp, kUp, kLeft, kLeft, kUp, kRight});  // frag limit 40, 6 players, map column
    // A map that went away after the list was made: the console says so, the screen stays.
    ASSERT_EQ(menu().menuIndex, 1);
    // The file must go only after the screen has listed it, or there would be no row left to
    // choose.
    std::filesystem::remove(dir.file("Data/Maps/gone.vtm"));
    tap({kEnter});
    EXPECT_EQ(app->world(), nullptr);
    EXPECT_EQ(app->console()->lines.back(),
              "Unable to open map \"Data/Maps/gone.vtm\"... (No such file or directory)");
    EXPECT_EQ(app->screen(), kMapSelectTeam);
    // The failed start leaves the screen usable, with the frag limit and player count chosen
    // before still in force for the next map.
    tap({kUp, kEnter});
    ASSERT_NE(app->world(), nullptr);
    EXPECT_EQ(app->world()->mapName(), "a.vtm");
    EXPECT_EQ(app->world()->gameType(), kTeamGame);
    EXPECT_EQ(app->world()->maxClients(), 6);
    EXPECT_EQ(app->world()->fragLimit(), 40);
    // Escape, then Y, ends the match: the main menu comes back on its first row.
    tap({kEscape, letter('Y')});
    EXPECT_EQ(app->world(), nullptr);
    EXPECT_EQ(app->screen(), kMainMenu);
    // Escape from the team screen would return to row 1; the end of a match goes to row 0 instead.
    EXPECT_EQ(menu().menuIndex, 0);
    drawFrame();
    EXPECT_EQ(texts().at(5).text, "Rudivev 2");
}

TEST_F(FrontEndKeys, MapEditorRowOpensAnEmptyMapForEightPlayers) {
    start();
    tap({kDown, kDown, kEnter});
    ASSERT_NE(app->world(), nullptr);
    EXPECT_EQ(app->world()->maxClients(), 8);
}

TEST_F(FrontEndKeys, OptionsRowsChangeWithTheirKeys) {
    start();
    enterOptions();
    drawFrame();
    EXPECT_EQ(listTexts(), (std::vector<std::string>{"Player Name: Player", "Sound: On",
                                                     "Graphics Quality: High", "Dynamic Effects Scaling: Off",
                                                     "Botchat: Off", "Game Mode: Normal", "Controls"}));
    // The Game Mode row is drawn black, so it does not show; the frame is grey here.
    auto drawn = texts();
    // Five rows from the selection gives 230 - 75 = 155; the alpha follows the same rule as the
    // other rows and only the colour hides the text.
    EXPECT_EQ(drawn[5].colour, makeColour(0, 0, 0, 155));
    EXPECT_EQ(renderer->callsOf(RecordingRenderer::Op::Line).at(0).colour, makeColour(200, 200, 200, 200));
    // A reference, so the checks below see each key press's change without reading the preferences
    // again.
    Preferences& prefs = gProgram.preferences;
    // Player Name ignores Left and Right.
    EXPECT_EQ(tapHearing(kLeft), kSilent);
    EXPECT_EQ(app->playerName(), "Player");
    // Graphics Quality clamps on Left and Right, wraps on Enter.
    tap({kDown, kDown});
    tap({kRight});
    // The quality starts at 2, the highest, so this Right changes nothing.
    EXPECT_EQ(prefs.graphicsQuality, 2);
    tapTimes(kLeft, 3);
    EXPECT_EQ(prefs.graphicsQuality, 0);
    tap({kRight, kRight});
    // From 2, Enter goes round to 0, where Right would have stayed at 2. Space then does the same
    // as Enter and gives 1.
    EXPECT_EQ(tapHearing(kEnter), kSelect);
    EXPECT_EQ(prefs.graphicsQuality, 0);
    tap({kSpace});
    EXPECT_EQ(prefs.graphicsQuality, 1);
    // The three switches, each with Left, Right and Enter.
    struct Switch {
        int row;
        // A pointer to member lets one loop body check all three switches.
        bool Preferences::*field;
    };
    for (Switch s : {Switch{3, &Preferences::dynamicEffectsScaling}, Switch{4, &Preferences::botChat},
                     Switch{5, &Preferences::arcadeMode}}) {
        // The Downs are counted from the current row: one from row 2 to row 3, then one more for
        // each switch.
        tapTimes(kDown, s.row - menu().menuIndex);
        tap({kLeft});
        // Left and Right both flip a switch; neither stands for on or off. Starting from off, the
        // three keys give on, off, on, so every switch ends on.
        EXPECT_TRUE(prefs.*s.field) << s.row;
        tap({kRight});
        EXPECT_FALSE(prefs.*s.field) << s.row;
        tap({kEnter});
        EXPECT_TRUE(prefs.*s.field) << s.row;
    }
    drawFrame();
    EXPECT_EQ(listTexts()[5], "Game Mode: Arcade");
    EXPECT_EQ(tapHearing(kDown), kClick);
    EXPECT_EQ(tapHearing(kDown), kSilent) << "the last row is 6, Controls";
}

TEST_F(FrontEndKeys, SoundRowMutesAndBringsTheMenuMusicBack) {
    start();
    const int music = app->soundId("MenuMusic.wav");
    ASSERT_EQ(app->sound()->playingCount(music), 1);
    enterOptions();
    tap({kDown, kRight});
    EXPECT_FALSE(gProgram.preferences.soundOn);
    EXPECT_TRUE(app->sound()->isMuted());
    // Muting stops the music, it does not merely silence it, so the count drops to 0.
    EXPECT_EQ(app->sound()->playingCount(music), 0);
    // The press still moves the selection to row 0, only unheard. That is why the next keys need a
    // Down to get back to the sound row.
    EXPECT_EQ(tapHearing(kUp), kSilent) << "muted";
    tap({kDown, kEnter});
    EXPECT_TRUE(gProgram.preferences.soundOn);
    EXPECT_FALSE(app->sound()->isMuted());
    // Exactly one copy plays: switching the sound on again must not stack a second one.
    EXPECT_EQ(app->sound()->playingCount(music), 1);
}

TEST_F(FrontEndKeys, PlayerNameTakesFourteenCharactersAndSpaceIntoTheOptionsAddsABlank) {
    start();
    tap({kDown, kDown, kDown});
    // Space opens the options and, as the name row is then selected, types a blank.
    EXPECT_EQ(tapHearing(kSpace), kSelect);
    ASSERT_EQ(app->screen(), kOptions);
    EXPECT_EQ(app->playerName(), "Player ");
    // Seven characters take seven presses; the other three meet an empty name and must do nothing.
    tapTimes(KeyCode::Backspace, 10);
    EXPECT_EQ(app->playerName(), "");
    typeUpper("AB");
    // Adding 7 to Digit0 relies on the digit key codes being consecutive.
    tap({letter('c'), KeyCode::Digit0 + 7, kSpace});
    EXPECT_EQ(app->playerName(), "ABc7 ");
    // The name already has 5 characters, so only 9 of the 12 letters fit: 5 + 9 = 14.
    for (int i = 0; i < 12; ++i) tap({letter('z')});
    EXPECT_EQ(app->playerName(), "ABc7 zzzzzzzzz");
    EXPECT_EQ(tapHearing(kSpace), kSelect) << "Space on the name row still selects";
    EXPECT_EQ(app->playerName(), "ABc7 zzzzzzzzz");
    // Backspace leaves 13 characters, so there is room for one more and Period is refused for what
    // it is, not for lack of space.
    tap({KeyCode::Backspace, KeyCode::Period});
    EXPECT_EQ(app->playerName(), "ABc7 zzzzzzzz") << "a full name takes Backspace; Period adds nothing";
    // Keys reach the name only on its row.
    tap({kDown, letter('q')});
    EXPECT_EQ(app->playerName(), "ABc7 zzzzzzzz");
    drawFrame();
    EXPECT_EQ(listTexts().front(), "Player Name: ABc7 zzzzzzzz");
}

TEST_F(FrontEndKeys, OpenConsoleTakesLettersButArrowsStillReachTheMenu) {
    start();
    tap({KeyCode::Grave, kDown, letter('x')});
    EXPECT_EQ(menu().menuIndex, 1);
    // The Grave that opened the console is not part of its input line.
    EXPECT_EQ(app->console()->inputLine, "x");
}

TEST_F(FrontEndKeys, CreditTickerFadesAndCyclesThroughElevenLines) {
    start();
    struct Case {
        float position;
        int alpha;
    };
    for (Case c :
         {Case{800, 230}, Case{500, 230}, Case{100, 200}, Case{4, 8}, Case{900, 130}, Case{1030, 0}}) {
        menu().tickerPosition = c.position;
        drawFrame();
        // The credit line is the last text of the frame. Its alpha belongs to the position before
        // the move: at 4 it is 8, although the frame leaves the position at 0.
        EXPECT_EQ(colourAlpha(texts().back().colour), c.alpha) << c.position;
        EXPECT_FLOAT_EQ(menu().tickerPosition, c.position - 4) << "four units a tick";
    }
    // Each line runs from 1030 down past 0, then the next one starts; after 11 the first again.
    menu().tickerPosition = 2;
    menu().tickerLine = 10;
    drawFrame();
    // 2 - 4 falls below 0, so the line after 10, the last, is 0 again. The position restarts at
    // exactly 1030, without carrying over the missing 2.
    EXPECT_EQ(menu().tickerLine, 0);
    EXPECT_EQ(menu().tickerPosition, 1030);
    std::set<std::string> credits;
    int empty = 0;
    for (int i = 0; i < FrontEnd::kCreditLineCount; ++i) {
        credits.insert(FrontEnd::creditLine(i));
        // Empty lines are counted apart because the set would merge them into a single entry.
        empty += FrontEnd::creditLine(i).empty();
    }
    EXPECT_TRUE(credits.count(gProgram.webAddress)) << "the web address is one of the lines";
    EXPECT_GE(empty, 2) << "empty lines between the groups";
}

TEST_F(FrontEndKeys, QuitShowsTheFarewellScreenAndTheNextKeyEndsTheGame) {
    start();
    tapTimes(kDown, 4);
    tap({kEnter});
    ASSERT_TRUE(app->quitScreenShown());
    // Choosing Quit only brings up the farewell screen; the request to quit waits for the next
    // key.
    EXPECT_FALSE(app->quitRequested());
    drawFrame();
    auto drawn = texts();
    ASSERT_EQ(drawn.size(), 5u) << "no header or footer";
    const char* lines[] = {"We hope you enjoyed playing Vantors II",
                           "Visit our website:", gProgram.webAddress,
                           "for news, updates, maps, forums and more!",
                           "Press V to visit our website, or any other key to quit..."};
    const float tops[] = {210, 270, 290, 310, 370};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(drawn[i].text, lines[i]);
        EXPECT_EQ(std::vector<float>(drawn[i].v, drawn[i].v + 4),
                  (std::vector<float>{0, tops[i], 800, tops[i] + 10}));
        EXPECT_EQ(drawn[i].colour, i == 2 ? makeColour(255, 0, 0, 200) : makeColour(200, 200, 200, 200));
    }
    EXPECT_TRUE(renderer->callsOf(RecordingRenderer::Op::Fill).empty()) << "the clear is the black screen";
    tap({KeyCode::V});
    EXPECT_TRUE(app->quitRequested());
    EXPECT_TRUE(app->openWebSiteOnExit());
}

TEST_F(FrontEndKeys, AnyOtherKeyOnTheFarewellScreenQuitsWithoutTheWebSite) {
    start();
    tapTimes(kDown, 4);
    // Space chooses Quit as Enter does, and the Up that follows is the other key.
    tap({kSpace, kUp});
    EXPECT_TRUE(app->quitRequested());
    EXPECT_FALSE(app->openWebSiteOnExit());
}

TEST_F(FrontEndKeys, MissingPreferencesGiveTheDefaultsAndExitWritesThem) {
    start();
    EXPECT_EQ(app->playerName(), "Player");
    const Preferences& prefs = gProgram.preferences;
    EXPECT_EQ(prefs.graphicsQuality, 2);
    EXPECT_TRUE(prefs.soundOn && prefs.musicOn);
    EXPECT_FALSE(prefs.dynamicEffectsScaling || prefs.botChat || prefs.arcadeMode);
    // The file is written when the application stops, so it can be read only after this.
    stop();
    // A 24-byte name field padded with zeros, then 12 bytes: the quality in the first, the five
    // switches in bytes 4 to 8, and zeros in the rest. The explicit length 12 is needed because a
    // plain literal would end at its first zero byte.
    std::string expected =
        std::string("Player") + std::string(18, '\0') + std::string("\2\0\0\0\0\1\1\0\0\0\0\0", 12);
    EXPECT_EQ(readFile(dir.file("Data/Prefs.dat")), expected);
}

TEST_F(FrontEndKeys, EveryOptionAndTheNameAreKeptForTheNextStart) {
    start();
    enterOptions();
    tapTimes(KeyCode::Backspace, 6);
    typeUpper("Z");
    // The letters finish the name; then, row by row, Right turns the sound off, Left lowers the
    // quality from 2 to 1, and Enter turns on the three switches of rows 3 to 5.
    tap({letter('e'), letter('d'), kDown, kRight, kDown, kLeft, kDown, kEnter, kDown, kEnter, kDown, kEnter});
    stop();
    start();
    const Preferences& prefs = gProgram.preferences;
    EXPECT_EQ(app->playerName(), "Zed");
    EXPECT_FALSE(prefs.soundOn);
    EXPECT_TRUE(app->sound()->isMuted()) << "sound off at start mutes";
    EXPECT_EQ(prefs.graphicsQuality, 1);
    EXPECT_TRUE(prefs.dynamicEffectsScaling && prefs.botChat && prefs.arcadeMode);
    // Turning the sound off leaves the separate music setting alone.
    EXPECT_TRUE(prefs.musicOn);
    enterOptions();
    drawFrame();
    EXPECT_EQ(listTexts(),
              (std::vector<std::string>{"Player Name: Zed", "Sound: Off", "Graphics Quality: Medium",
                                        "Dynamic Effects Scaling: On", "Botchat: On", "Game Mode: Arcade",
                                        "Controls"}));
}

TEST_F(FrontEndKeys, ANameFromTheFileIsShownWithoutItsControlBytesAndNeverAsAFormat) {
    // 39 bytes in all: the 24-byte name field takes the first 9 and 15 of the letters, and the
    // letters after it land in the quality and the switches, giving values out of range.
    writeFile(dir.file("Data/Prefs.dat"), std::string("%s%n\x07%x\x1b|", 9) + std::string(30, 'q'));
    start();
    // Without the two control bytes the name starts with 7 characters, and 7 letters fill it up to
    // 14.
    EXPECT_EQ(app->playerName(), "%s%n%x|qqqqqqq");
    enterOptions();
    drawFrame();
    EXPECT_EQ(listTexts().front(), "Player Name: %s%n%x|qqqqqqq");
    stop();
    std::string bytes = readFile(dir.file("Data/Prefs.dat"));
    // 24 bytes of name and 12 of settings; the 3 surplus bytes of the file that was read are not
    // written back.
    ASSERT_EQ(bytes.size(), 36u);
    // The cleaned name is what gets saved, ended by a zero byte after its 14 characters.
    EXPECT_EQ(bytes.substr(0, 15), std::string("%s%n%x|qqqqqqq\0", 15));
    // The rest as read: the quality held to High, every switch on.
    EXPECT_EQ(bytes.substr(24), std::string("\2\0\0\0\1\1\1\1\1\0\0\0", 12));
}

TEST_F(FrontEndKeys, F12SavesTheMenuUnderTheFirstFreeScreenshotNumber) {
    start();
    // Only the file's presence matters: its content is no picture, yet number 0 counts as used.
    writeFile(dir.file("Screenshots/Screen0.tga"), "taken");
    tap({KeyCode::F12});
    // The recording renderer notes the requested path, which is enough to check the number chosen.
    auto shots = renderer->callsOf(RecordingRenderer::Op::Screenshot);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].text, "Screenshots/Screen1.tga");
    EXPECT_EQ(app->screen(), kMainMenu);
}

}  // namespace
