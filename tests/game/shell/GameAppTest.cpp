/*
 * Runs whole headless applications in temporary folders and checks them from outside: console
 * lines, recorded drawing calls, playing sounds, the world and the files left on disk. The fixture
 * makes its folder the current one, builds the application and hands it a recording renderer and a
 * keyboard that the tests press. Files read at start-up, such as the preferences and the sound
 * table, have to be written before start(). Console lines act at once, while key presses wait for
 * the next frame(). What the application writes at exit can be read only after it is destroyed.
 */
#include "game/shell/GameApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <sys/stat.h>

#include "game/platform/InputSystem.h"
#include "game/platform/MemoryAudioDevice.h"
#include "game/platform/SoundSystem.h"
#include "game/shell/Console.h"
#include "game/shell/FrameTimer.h"
#include "game/shell/ProgramValues.h"
#include "game/world/GameWorld.h"
#include "tests/game/platform/WaveBuilder.h"
#include "tests/game/shell/FloorMap.h"
#include "tests/support/ManualKeyboard.h"
#include "tests/support/RecordingRenderer.h"
#include "tests/support/TestPaths.h"

namespace fs = std::filesystem;

namespace {

// A headless application in a folder of its own, driven by a keyboard the test presses.
struct HeadlessApp : testing::Test {
    // Declared first and so destroyed last: the folder has to outlive the application and the
    // current-directory guard that use it.
    TempDir dir;
    std::unique_ptr<ScopedCurrentDir> cwd;
    std::unique_ptr<GameApp> app;
    // The application owns the keyboard and the renderer. These two pointers only look at them,
    // are null before start() and dangle after stop().
    ManualKeyboard* keys = nullptr;
    RecordingRenderer* renderer = nullptr;

    // The fixed step makes a frame's delta 1 however long it really took, so tests can count
    // frames. Tests that listen for sounds pass an audio device; the others leave it null.
    void start(const std::vector<std::string>& words = {"--headless", "--fixed-step", "1", "--seed", "5"},
               std::unique_ptr<AudioDevice> audio = nullptr) {
        // The current folder changes before the application is built, because prelog.txt, Log.txt
        // and Data/ are found relative to it.
        cwd = std::make_unique<ScopedCurrentDir>(dir.path());
        app = std::make_unique<GameApp>(CommandLine::parse(words));
        // The renderer writes to the application's log, so it can be made only once the
        // application exists. Its address is kept before ownership moves away.
        auto recording = std::make_unique<RecordingRenderer>(app->log());
        renderer = recording.get();
        app->createRenderer(std::move(recording));
        auto keyboard = std::make_unique<ManualKeyboard>();
        keys = keyboard.get();
        app->createInputAndSound(std::move(keyboard), std::move(audio));
    }
    // Destroying the application writes the preferences and the shutdown lines of the log, so a
    // test that checks those calls this first. Calling it again does nothing.
    void stop() { app.reset(); }
    // The application goes before the folder guard, so that what it writes at exit still lands in
    // the temporary folder.
    void TearDown() override {
        stop();
        cwd.reset();
    }
    // A sound table holding only a short "MenuMusic.wav", so the music can be seen playing.
    void writeMenuMusic() const {
        // 2000 equal samples make a tone that is still playing when a test counts it.
        WaveBuilder wave;
        wave.data = WaveBuilder::samples16(std::vector<int>(2000, 1000));
        writeFile(dir.file("Data/Sound/MenuMusic.wav"), wave.bytes());
        // The first line of the table is a comment and takes no number, so MenuMusic.wav gets
        // sound id 0.
        writeFile(dir.file("Data/VTsnd.stb"), "; music\nMenuMusic.wav\n");
    }
    // Splits the log at newlines. Empty lines are kept, but the newline at the end adds no extra
    // one: "a\n\nb\n" gives "a", "" and "b".
    std::vector<std::string> logLines() const {
        std::vector<std::string> lines;
        std::string text = readFile(dir.file("Log.txt"));
        for (std::size_t start = 0, end; start < text.size(); start = end + 1) {
            end = text.find('\n', start);
            // A last line without a newline runs to the end of the text; start then passes the
            // size and the loop ends.
            if (end == std::string::npos) end = text.size();
            lines.push_back(text.substr(start, end - start));
        }
        return lines;
    }
};

// An installed game: the shipped data under a prefix, the player's folder current. The player's
// map of the same name as a shipped one is the one listed, started and checked; a saved map
// lands in the player's folder and joins the list.
TEST(InstalledApp, ThePlayersFilesComeBeforeTheShippedOnes) {
    TempDir dir;
    fs::create_directories(dir.path() / "prefix" / "bin");
    fs::create_directories(dir.path() / "player");
    writeFloorMap(dir.file("prefix/share/vantors2/Data/Maps/arena.vtm"), "Shipped Arena");
    writeFloorMap(dir.file("prefix/share/vantors2/Data/Maps/duel.vtm"), "Duel Pit");
    writeFile(dir.file("prefix/share/vantors2/Data/binds.cfg"), "Jump=Q\n");
    writeFloorMap(dir.file("player/Data/Maps/arena.vtm"), "My Arena");
    // The shipped folder is derived from prefix/bin. The player's folder is then set by hand to
    // the one that becomes current below.
    InstallFolders folders = installFoldersFor(dir.file("prefix/bin"), false, dir.file("home"));
    folders.playerFolder = dir.file("player") + "/";
    ScopedCurrentDir cwd(dir.path() / "player");
    auto app = std::make_unique<GameApp>(CommandLine::parse({"--headless", "--fixed-step", "1"}), folders);
    app->createRenderer(std::make_unique<RecordingRenderer>(app->log()));
    app->createInputAndSound(std::make_unique<ManualKeyboard>(), nullptr);
    // Reads the application's list anew at each call, so the same check works before and after the
    // rescan. The comparisons cover the order as well as the titles.
    auto titles = [&] {
        std::vector<std::string> seen;
        for (const MapListEntry& e : app->mapList()) seen.push_back(e.fileName + "=" + e.title);
        return seen;
    };
    // arena.vtm lies in both folders but is listed once, with the player's title. duel.vtm is
    // there only as a shipped map.
    EXPECT_EQ(titles(), (std::vector<std::string>{"arena.vtm=My Arena", "duel.vtm=Duel Pit"}));
    // The player's folder has no binds.cfg, so the search falls through to the shipped one.
    EXPECT_EQ(app->input()->keyOfAction(Action::Jump), letterKey('Q')) << "the shipped bindings are read";

    app->runConsoleCommand({"map", "arena"});
    ASSERT_NE(app->world(), nullptr);
    EXPECT_EQ(app->world()->map().mapTitle(), "My Arena");
    app->runConsoleCommand({"save", "mine"});
    EXPECT_TRUE(fs::is_regular_file(dir.file("player/Data/Maps/mine.vtm")));
    app->runConsoleCommand({"map", "duel"});
    ASSERT_NE(app->world(), nullptr);
    EXPECT_EQ(app->world()->map().mapTitle(), "Duel Pit");
    app->rescanMapList();
    // mine.vtm was saved from the running arena match, so it carries that map's title under its
    // own file name.
    EXPECT_EQ(titles(),
              (std::vector<std::string>{"arena.vtm=My Arena", "duel.vtm=Duel Pit", "mine.vtm=My Arena"}));
    // Exit writes the preferences. They must go to the player's folder, as an installed prefix is
    // usually not writable for a player.
    app.reset();
    EXPECT_TRUE(fs::is_regular_file(dir.file("player/Data/Prefs.dat")));
    EXPECT_TRUE(fs::is_regular_file(dir.file("player/Log.txt")));
    EXPECT_FALSE(fs::exists(dir.file("prefix/share/vantors2/Data/Prefs.dat")));
}

TEST_F(HeadlessApp, StartAndShutdownLeaveTheMarksAndLinesInOrder) {
    // The length of 7 keeps the zero byte that ends the six letters of the name; without it the
    // string would stop before that byte.
    writeFile(dir.file("Data/Prefs.dat"), std::string("Tester\0", 7));
    start();
    EXPECT_EQ(readFile(dir.file("prelog.txt")), "------------1\n2\n3\n");
    EXPECT_EQ(app->playerName(), "Tester");
    app->frame();
    stop();
    // Read after stop(), since the shutdown lines exist only then.
    auto lines = logLines();
    // Gives the index of the first log line equal to the text, or -1. The assertion on the
    // DirectInput start line rules out -1 before that index is compared.
    auto at = [&](const std::string& line) {
        auto it = std::find(lines.begin(), lines.end(), line);
        return it == lines.end() ? -1 : int(it - lines.begin());
    };
    ASSERT_GE(at("Initializing DirectInput..."), 0);
    EXPECT_LT(at("Initializing DirectInput..."), at("Initializing DirectSound..."));
    // Sound is shut down before input, the reverse of the order in which they were started.
    EXPECT_LT(at("Shutting down DirectSound..."), at("Shutting down DirectInput..."));
    // The preferences are written back at exit with the player's name.
    EXPECT_EQ(readFile(dir.file("Data/Prefs.dat")).substr(0, 7), std::string("Tester\0", 7));
}

TEST_F(HeadlessApp, FrontEndFrameStartsWithABlackScreen) {
    start();
    // Start-up itself sets white as the clear colour. at() throws on an empty list, where plain
    // indexing would be undefined.
    ASSERT_EQ(renderer->calls.at(0).op, RecordingRenderer::Op::ClearColour);
    EXPECT_EQ(renderer->calls[0].colour, makeColour(255, 255, 255));
    // Drops the calls of start-up, so that index 0 below is the first call of the frame.
    renderer->clear();
    app->frame();
    // The black screen is the frame's clear colour; no quad covers it.
    ASSERT_GE(renderer->calls.size(), 3u);
    EXPECT_EQ(renderer->calls[0].op, RecordingRenderer::Op::ClearColour);
    EXPECT_EQ(renderer->calls[0].colour, makeColour(0, 0, 0));
    EXPECT_EQ(renderer->calls[1].op, RecordingRenderer::Op::BeginFrame);
    // The four values are left, top, right and bottom, so the differences are a quad's width and
    // height on the 800 by 600 screen.
    for (const auto& fill : renderer->callsOf(RecordingRenderer::Op::Fill))
        EXPECT_FALSE(fill.v[2] - fill.v[0] >= 800 && fill.v[3] - fill.v[1] >= 600)
            << "no quad over the whole screen";
    EXPECT_EQ(renderer->calls.back().op, RecordingRenderer::Op::EndFrame);
    EXPECT_FLOAT_EQ(app->frameDelta(), 1.0f);
    // The clear colour is sent only when it changes: a second front-end frame must begin directly
    // with BeginFrame.
    renderer->clear();
    app->frame();
    EXPECT_EQ(renderer->calls.front().op, RecordingRenderer::Op::BeginFrame) << "set once, not every frame";
    // A match draws on white again.
    writeFloorMap(dir.file("Data/Maps/arena.vtm"));
    ASSERT_TRUE(app->startMatch("arena.vtm", "ffa", 2));
    // Cleared after the match has started, so the change back to white must come from the frame
    // itself.
    renderer->clear();
    app->frame();
    ASSERT_FALSE(renderer->calls.empty());
    EXPECT_EQ(renderer->calls[0].op, RecordingRenderer::Op::ClearColour);
    EXPECT_EQ(renderer->calls[0].colour, makeColour(255, 255, 255));
}

TEST_F(HeadlessApp, ConsoleKeyOpensTheConsoleAndLettersGoToIt) {
    start();
    // Press and release both happen before the frame, which still has to see the press: keys are
    // taken as a sequence of events, not as a state sampled once a frame.
    keys->press(KeyCode::Grave);
    keys->release(KeyCode::Grave);
    app->frame();
    ASSERT_TRUE(app->console()->isOpen());
    keys->press(KeyCode::LeftShift);
    keys->press(letterKey('M'));
    app->frame();
    // Shift is let go before the next letters, so only the M of the frame before is a capital and
    // the line reads "Mute".
    keys->release(KeyCode::LeftShift);
    for (char c : std::string("UTE")) keys->press(letterKey(c));
    keys->press(KeyCode::UpArrow);  // not a typing key: does not reach the console
    app->frame();
    EXPECT_EQ(app->console()->inputLine, "Mute");
}

TEST_F(HeadlessApp, MenuMusicStartsAndTheMuteCommandKeepsItPlaying) {
    writeMenuMusic();
    start({"--headless"}, std::make_unique<MemoryAudioDevice>());
    int music = app->soundId("MenuMusic.wav");
    ASSERT_EQ(music, 0);
    // The music plays as soon as the application has started, before any frame has run.
    EXPECT_EQ(app->sound()->playingCount(music), 1);
    app->executeConsoleLine("Mute");  // commands are case-sensitive: nothing happens
    EXPECT_FALSE(app->sound()->isMuted());
    app->executeConsoleLine("mute");
    EXPECT_TRUE(app->sound()->isMuted());
    EXPECT_EQ(app->console()->lines.back(), "Sound OFF.");
    // Muting does not stop a sound: the music still counts as playing and can be heard again after
    // the second "mute".
    EXPECT_EQ(app->sound()->playingCount(music), 1);
    app->executeConsoleLine("mute");
    EXPECT_EQ(app->console()->lines.back(), "Sound ON.");
    app->stopSound("MenuMusic.wav");
    EXPECT_EQ(app->sound()->playingCount(music), 0);
}

TEST_F(HeadlessApp, HelpListsEveryCommandWithItsLine) {
    start();
    // Lines may already have been printed at start-up, so the help text is counted from here.
    std::size_t before = app->console()->lines.size();
    app->executeConsoleLine("help");
    const auto& lines = app->console()->lines;
    const auto& commands = app->consoleCommands().commands();
    // One line for each command, in the order of the table, and no echo of the typed line itself.
    ASSERT_EQ(lines.size() - before, commands.size());
    for (std::size_t i = 0; i < commands.size(); ++i) {
        EXPECT_EQ(lines[before + i], commands[i].help);
        // rfind with position 0 tests for a prefix. The added space matters: "map " does not match
        // a line that begins with "maplist ".
        EXPECT_EQ(lines[before + i].rfind(commands[i].name + " ", 0), 0u) << lines[before + i];
    }
    // The shell's and the world's commands are both there.
    for (const char* name : {"quit", "mute", "maplist", "map", "save", "maxclients", "help", "mapname",
                             "fraglimit", "god", "give", "editor", "animator"})
        EXPECT_NE(app->consoleCommands().find(name), nullptr) << name;
}

TEST_F(HeadlessApp, QuitCommandEndsTheLoop) {
    start();
    // The spaces around the word must not keep the command from being found.
    app->executeConsoleLine("  quit  ");
    EXPECT_TRUE(app->quitRequested());
}

TEST_F(HeadlessApp, MapsThatDoNotOpenOrReadMakeNoWorld) {
    // The explicit length keeps the zero bytes, at which a plain C string would end. The file
    // breaks off after 7 bytes, so it opens but does not read as a map.
    writeFile(dir.file("Data/Maps/broken.vtm"), std::string("\x05\0\0\0Tit", 7));
    // mkfifo makes no missing folders, so it comes after the file that brings Data/Maps into
    // being.
    ASSERT_EQ(mkfifo(dir.file("Data/Maps/pipe.vtm").c_str(), 0600), 0);
    start();
    // A pipe without a writer would block the game as it opens: it is refused unopened.
    EXPECT_FALSE(app->startMatch("pipe.vtm", "ffa", 4));
    // Each line names the reason after the fixed text.
    EXPECT_EQ(
        app->console()->lines.back(),
        "Unable to open map \"Data/Maps/pipe.vtm\"... (not a regular file (a device, a pipe or a folder))");
    EXPECT_FALSE(app->startMatch("nope.vtm", "ffa", 4));
    EXPECT_EQ(app->console()->lines.back(),
              "Unable to open map \"Data/Maps/nope.vtm\"... (No such file or directory)");
    EXPECT_FALSE(app->startMatch("broken.vtm", "ffa", 4));
    EXPECT_EQ(app->console()->lines.back(),
              "Unable to open map \"Data/Maps/broken.vtm\"... (not a whole map file)");
    EXPECT_EQ(app->world(), nullptr);
    app->frame();  // the front end goes on
    EXPECT_EQ(app->screen(), kMainMenu);
    // No world was made and destroyed on the way: no screenshot folder, no match average.
    EXPECT_FALSE(std::filesystem::exists(dir.file("Screenshots")));
    auto lines = logLines();
    // Counts the log lines that begin with this text; the number and words after it would differ
    // from match to match.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.rfind("Average SF for game", 0) == 0; }),
              0);
}

TEST_F(HeadlessApp, MapCommandStartsAMatchWithItsWordsAndLimitsThePlayers) {
    writeFloorMap(dir.file("Data/Maps/arena.vtm"));
    start();
    app->executeConsoleLine("map");
    EXPECT_EQ(app->console()->lines.back(), "Not enough parameter thingies...");
    app->executeConsoleLine("map arena 200 team");
    ASSERT_NE(app->world(), nullptr);
    // The 200 asked for is cut to the upper limit of 128 players.
    EXPECT_EQ(app->world()->maxClients(), 128);
    EXPECT_EQ(app->world()->gameType(), kTeamGame);
    EXPECT_EQ(app->world()->mapName(), "arena.vtm");
    auto& lines = app->console()->lines;
    EXPECT_EQ(lines[lines.size() - 2], "Loading map arena.vtm...");
    EXPECT_EQ(lines.back(), "Load successful.");
    app->executeConsoleLine("map arena");
    // Without further words the command falls back to 6 players and free for all; the 128 and
    // "team" of the match before are not carried over.
    EXPECT_EQ(app->world()->maxClients(), 6);
    EXPECT_EQ(app->world()->gameType(), kFreeForAll);
    std::size_t printed = lines.size();
    app->executeConsoleLine("fraglimit 10 20");  // two numbers: nothing changes, nothing prints
    // 30 is the limit the match began with, so neither 10 nor 20 was taken.
    EXPECT_EQ(app->world()->fragLimit(), 30);
    EXPECT_EQ(lines.size(), printed);
    app->executeConsoleLine("fraglimit 5");
    app->executeConsoleLine("fraglimit");
    EXPECT_EQ(lines.back(), "fraglimit: 5");
    app->executeConsoleLine("god");
    EXPECT_EQ(lines.back(), "Godmode ON");
}

// Console lines with absurd numbers, format directives, 10,000 characters or control bytes, run
// one after another in a match with frames in between: each gives its defined answer.
TEST_F(HeadlessApp, HostileConsoleLinesGiveTheirDefinedAnswers) {
    writeFloorMap(dir.file("Data/Maps/arena.vtm"));
    start();
    // Longer than file systems allow for a name, so map and save get the system's "File name too
    // long" as their reason.
    const std::string longWord(10000, 'x');
    struct Case {
        std::string line;
        std::string answer;  // the console's last line afterwards; empty: the line prints nothing
        int soldiers;        // soldiers in the match afterwards; -1 for no match
    };
    // The order matters, as each case runs in the match the earlier ones left. A bare "fraglimit"
    // shows what the line before it stored: 99999999999 is held at 2147483647, and the huge
    // negative number at -2147483647. Player counts are held between 1 and 128, and the 128
    // soldiers of the last cases belong to the match that the failed "map" lines leave running.
    const Case cases[] = {
        {"map arena 4", "Load successful.", 4},
        {"fraglimit 99999999999", "", 4},
        {"fraglimit", "fraglimit: 2147483647", 4},
        {"fraglimit -99999999999999999999", "", 4},
        {"fraglimit", "fraglimit: -2147483647", 4},
        {"maxclients 2147483647", "That don't work.", 4},
        {"mapname %s%n%s%n", "", 4},
        {"mapname", "\"%s%n%s%n\"", 4},
        {"give %s%n", "", 4},
        {"give " + longWord, "", 4},
        {std::string("\x01\x02 \x1b[2J \x7f"), "", 4},
        {"%s%n%s%n", "", 4},
        {"save " + longWord,
         "Could not open \"Data/Maps/" + longWord + ".vtm\". (cannot replace it: File name too long)", 4},
        {"map arena -2147483648", "Load successful.", 1},
        {"map arena 2147483647 team", "Load successful.", 128},
        {"map arena 99999999999999999999 %s%n", "Load successful.", 128},
        // A map that does not read leaves the match that runs.
        {"map " + longWord, "Unable to open map \"Data/Maps/" + longWord + ".vtm\"... (File name too long)",
         128},
        {"map %s%n", "Unable to open map \"Data/Maps/%s%n.vtm\"... (No such file or directory)", 128},
    };
    for (const Case& c : cases) {
        const std::size_t printed = app->console()->lines.size();
        app->executeConsoleLine(c.line);
        const auto& lines = app->console()->lines;
        // An empty answer is checked by the number of lines, since the last line would still be
        // the one of an earlier case.
        if (c.answer.empty())
            EXPECT_EQ(lines.size(), printed) << c.line.substr(0, 40);
        else
            EXPECT_EQ(lines.back(), c.answer) << c.line.substr(0, 40);
        // The line is cut to 40 characters in the failure message because some cases are 10,000
        // long.
        EXPECT_EQ(app->world() == nullptr ? -1 : app->world()->soldierCount(), c.soldiers)
            << c.line.substr(0, 40);
        // Lets the match run on with the values just set, so that a bad one would show in play and
        // not only in the command.
        for (int i = 0; i < 20; ++i) app->frame();
    }
}

TEST_F(HeadlessApp, SaveCommandWritesTheMapUnderANewName) {
    writeFloorMap(dir.file("Data/Maps/arena.vtm"));
    start();
    app->executeConsoleLine("save");
    EXPECT_EQ(app->console()->lines.back(), "No map loaded.");
    app->executeConsoleLine("map arena 2");
    app->executeConsoleLine("save copy");
    EXPECT_EQ(app->console()->lines.back(), "Saved map to \"Data/Maps/copy.vtm\".");
    // The running map takes the new name, so a later "save" without a word would write copy.vtm.
    EXPECT_EQ(app->world()->mapName(), "copy.vtm");
    // Reading a map and saving it unchanged gives the same bytes.
    EXPECT_EQ(readFile(dir.file("Data/Maps/copy.vtm")), readFile(dir.file("Data/Maps/arena.vtm")));
    // Saving does not create a missing folder; it fails and names the reason.
    app->executeConsoleLine("save nofolder/x");
    EXPECT_EQ(
        app->console()->lines.back(),
        "Could not open \"Data/Maps/nofolder/x.vtm\". (cannot create a temporary file beside it: No such "
        "file or directory)");
}

TEST_F(HeadlessApp, FailedSaveKeepsTheOldMap) {
    writeFloorMap(dir.file("Data/Maps/arena.vtm"));
    const std::string old = readFile(dir.file("Data/Maps/arena.vtm"));
    start();
    app->executeConsoleLine("map arena 2");
    ASSERT_NE(app->world(), nullptr);
    // Forty platforms, each 5 wide and 10 apart: the first spans x 0 to 5, the last 390 to 395.
    for (int i = 0; i < 40; ++i) app->world()->map().addPlatform(float(i * 10), 200, float(i * 10 + 5), 210);
    // The new map is larger than the file may grow: the write fails part-way.
    underFileSizeLimit(256, [&] {
        app->executeConsoleLine("save");
        return true;
    });
    EXPECT_EQ(app->console()->lines.back(),
              "Could not open \"Data/Maps/arena.vtm\". (cannot write it: File too large)");
    // The failed write must not have touched the old file; a save that wrote straight into it
    // would have left it cut short.
    EXPECT_EQ(readFile(dir.file("Data/Maps/arena.vtm")), old);
    // With the limit gone the same command succeeds, so the failure cost neither the map in memory
    // nor its name.
    app->executeConsoleLine("save");
    EXPECT_EQ(app->console()->lines.back(), "Saved map to \"Data/Maps/arena.vtm\".");
    // 40 times 24 is 960 bytes, well above the 256 allowed before, which shows that the added
    // platforms are in the file.
    EXPECT_GT(readFile(dir.file("Data/Maps/arena.vtm")).size(), 40u * 24u);
}

TEST_F(HeadlessApp, BoundKeysReachTheWorldAndAFinishedWorldGoesOnTheSameFrame) {
    writeMenuMusic();
    writeFloorMap(dir.file("Data/Maps/arena.vtm"));
    start({"--headless", "--fixed-step", "1"}, std::make_unique<MemoryAudioDevice>());
    int music = app->soundId("MenuMusic.wav");
    ASSERT_TRUE(app->startMatch("arena.vtm", "ffa", 2));
    EXPECT_EQ(app->sound()->playingCount(music), 0) << "the menu music stops for the match";
    // F12 is bound to the screenshot command.
    renderer->clear();
    // A key bound to a console command runs it in the frame that sees the press, and one press
    // takes one screenshot.
    keys->press(KeyCode::F12);
    app->frame();
    keys->release(KeyCode::F12);
    EXPECT_EQ(renderer->callsOf(RecordingRenderer::Op::Screenshot).size(), 1u);
    // Escape asks, Y ends the match: the world is deleted on that frame.
    keys->press(KeyCode::Escape);
    app->frame();
    keys->release(KeyCode::Escape);
    keys->press(letterKey('Y'));
    app->frame();
    EXPECT_EQ(app->world(), nullptr);
    EXPECT_EQ(app->screen(), kMainMenu);
    EXPECT_EQ(app->sound()->playingCount(music), 1) << "the menu music is back";
    // The report outlives the world it describes, so the front end can still show it after the
    // world is deleted.
    ASSERT_TRUE(app->matchReport().has_value());
    EXPECT_EQ(app->matchReport()->map, "arena.vtm");
}

// A typing slip in "map" must not end the match, nor an unsaved map in the in-game editor.
TEST_F(HeadlessApp, MapCommandEndsTheOldMatchOnlyOnceTheNewMapReads) {
    writeMenuMusic();
    writeFloorMap(dir.file("Data/Maps/arena.vtm"));
    writeFile(dir.file("Data/Maps/broken.vtm"), std::string("\x05\0\0\0Tit", 7));
    start({"--headless", "--fixed-step", "1"}, std::make_unique<MemoryAudioDevice>());
    int music = app->soundId("MenuMusic.wav");
    // No file new.vtm is written here, yet a match starts on that name, with the in-game editor
    // open. The second round also starts while the match of the first is still running.
    for (const char* startOn : {"arena.vtm", "new.vtm"}) {
        SCOPED_TRACE(startOn);
        ASSERT_TRUE(app->startMatch(startOn, "ffa", 2));
        // Kept to tell by address whether the world was replaced; it dangles once "map arena 3"
        // has run.
        GameWorld* running = app->world();
        running->map().addPlatform(500, 500, 520, 510);  // not saved anywhere
        const std::size_t platforms = running->map().platforms().size();
        for (int i = 0; i < 5; ++i) app->frame();
        // Slow motion is a second thing a failed "map" must leave alone, and a successful one must
        // reset to 1.
        app->setSpeedTarget(0.25f);
        const std::pair<const char*, const char*> slips[] = {
            {"map arenaa", "Unable to open map \"Data/Maps/arenaa.vtm\"... (No such file or directory)"},
            {"map broken", "Unable to open map \"Data/Maps/broken.vtm\"... (not a whole map file)"},
        };
        for (const auto& [slip, line] : slips) {
            app->executeConsoleLine(slip);
            EXPECT_EQ(app->world(), running) << slip;
            EXPECT_EQ(app->console()->lines.back(), line);
        }
        EXPECT_EQ(running->map().platforms().size(), platforms);
        EXPECT_EQ(running->editor() != nullptr, std::string(startOn) == "new.vtm");
        EXPECT_FLOAT_EQ(app->timer()->speedTarget, 0.25f);
        // One more frame, in case the end of the match had only been put off until then.
        app->frame();
        EXPECT_EQ(app->world(), running);
        // A map that reads ends the old match; the next starts at once, without the menu music
        // and the old slow motion in between.
        app->executeConsoleLine("map arena 3");
        ASSERT_NE(app->world(), nullptr);
        // Three soldiers instead of two prove that this is the new match. Comparing addresses
        // would not, as a new world may be placed where the old one was.
        EXPECT_EQ(app->world()->soldierCount(), 3);
        EXPECT_EQ(app->sound()->playingCount(music), 0);
        EXPECT_FLOAT_EQ(app->timer()->speedTarget, 1.0f);
    }
}

// The console typed on the end screen takes the keys there, so it is drawn there as well.
TEST_F(HeadlessApp, TheConsoleShowsOnTheEndScreen) {
    writeFloorMap(dir.file("Data/Maps/arena.vtm"));
    start();
    ASSERT_TRUE(app->startMatch("arena.vtm", "ffa", 2));
    app->world()->requestGameOver();
    // The request does not end the game at once, so frames run until it does. The bound of 300
    // keeps a failure from looping for ever.
    for (int i = 0; i < 300 && !app->world()->gameOver(); ++i) app->frame();
    ASSERT_TRUE(app->world()->gameOver());
    // The key that opens the console and the letters for it arrive in one frame, so the letters
    // count only if the events are handled in order.
    keys->press(KeyCode::Grave);
    keys->release(KeyCode::Grave);
    for (char c : std::string("GOD")) {
        keys->press(letterKey(c));
        keys->release(letterKey(c));
    }
    renderer->clear();
    app->frame();
    // The typed keys went to the console and did not dismiss the end screen.
    ASSERT_TRUE(app->world()->gameOver());
    auto texts = renderer->callsOf(RecordingRenderer::Op::Text);
    // The input line is drawn behind a ">" prompt, in small letters because shift was not held.
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const auto& c) { return c.text == ">god"; }));
    auto fills = renderer->callsOf(RecordingRenderer::Op::Fill);
    // The panel covers the upper half of the 800 by 600 screen.
    EXPECT_TRUE(std::any_of(fills.begin(), fills.end(), [](const auto& c) {
        return c.v[0] == 0 && c.v[1] == 0 && c.v[2] == 800 && c.v[3] == 300;
    })) << "the console's panel";
    // Drawn over the end screen: after its last line, before the frame ends.
    ASSERT_GE(renderer->calls.size(), 2u);
    EXPECT_EQ(renderer->calls.back().op, RecordingRenderer::Op::EndFrame);
}

// A console line and whether the name in it is accepted.
struct MapNameCase {
    const char* line;
    bool taken;
};

// "mapname" names the file a later "save" writes in Data/Maps: a file name, never a path.
TEST_F(HeadlessApp, MapNameTakesAFileNameOnly) {
    writeFloorMap(dir.file("Data/Maps/arena.vtm"));
    start();
    ASSERT_TRUE(app->startMatch("arena.vtm", "ffa", 2));
    // Either kind of slash is refused, and so are the bare names "." and "..". Two dots inside a
    // name, as in a..b.vtm, are harmless and pass, as do spaces.
    const MapNameCase cases[] = {
        {"mapname ../../../x", false}, {"mapname sub/x.vtm", false}, {"mapname ..", false},
        {"mapname .", false},          {"mapname a\\b.vtm", false},  {"mapname /tmp/x.vtm", false},
        {"mapname my map.vtm", true},  {"mapname a..b.vtm", true},
    };
    for (const MapNameCase& c : cases) {
        // Taken anew for each case, because an accepted name becomes the one a later refusal must
        // leave in place.
        const std::string before = app->world()->mapName();
        app->executeConsoleLine(c.line);
        // Drops "mapname " with its space, 8 characters, so "mapname my map.vtm" must give the
        // whole "my map.vtm" and not just its first word.
        const std::string given = std::string(c.line).substr(8);
        if (c.taken) {
            EXPECT_EQ(app->world()->mapName(), given) << c.line;
        } else {
            EXPECT_EQ(app->world()->mapName(), before) << c.line;
            EXPECT_EQ(app->console()->lines.back(), "Give the map a file name in Data/Maps/, not a path.")
                << c.line;
        }
    }
    // The last accepted case left another name, so arena.vtm is set again before the refused one.
    app->executeConsoleLine("mapname arena.vtm");
    app->executeConsoleLine("mapname ../escaped.vtm");
    app->executeConsoleLine("save");
    EXPECT_EQ(app->console()->lines.back(), "Saved map to \"Data/Maps/arena.vtm\".");
    // From Data/Maps the refused "../escaped.vtm" would have led to this place.
    EXPECT_FALSE(std::filesystem::exists(dir.file("Data/escaped.vtm")));
}

// The settings and frame rate of one case, with the answer expected for effect levels 0, 1 and 2.
struct EffectsCase {
    bool dynamic;
    int quality;
    float fps;
    bool allowed[3];
};

TEST_F(HeadlessApp, EffectsAllowedByQualityOrFrameRate) {
    start();
    // Without dynamic scaling a level is allowed up to the quality, whatever the frame rate:
    // quality 0 gives level 0 only, even at 100. With it the quality is ignored and the frame rate
    // decides: level 2 needs 60, level 1 needs 30 and level 0 needs 10. The bounds are inclusive,
    // so 60 allows level 2 and 59.9 does not.
    const EffectsCase cases[] = {
        {false, 0, 100, {true, false, false}}, {false, 2, 5, {true, true, true}},
        {true, 0, 60, {true, true, true}},     {true, 0, 59.9f, {true, true, false}},
        {true, 2, 30, {true, true, false}},    {true, 2, 29, {true, false, false}},
        {true, 2, 10, {true, false, false}},   {true, 2, 9.9f, {false, false, false}},
    };
    for (const EffectsCase& c : cases) {
        gProgram.preferences.dynamicEffectsScaling = c.dynamic;
        gProgram.preferences.graphicsQuality = c.quality;
        // Set directly, with no frame run before the check, so the value tested is exactly the one
        // in the table.
        app->timer()->fps = c.fps;
        for (int level = 0; level < 3; ++level)
            EXPECT_EQ(app->effectsAllowed(level), c.allowed[level])
                << c.dynamic << " " << c.fps << " " << level;
    }
    // The preferences are program-wide and outlive this application, so the defaults are put back
    // for the tests that follow in the same process.
    gProgram.preferences = Preferences{};
}

}  // namespace
