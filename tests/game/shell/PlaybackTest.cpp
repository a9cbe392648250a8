// Playback inside the application: what the viewer's keys do while a recording plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "game/platform/AudioDevice.h"
#include "game/platform/InputSystem.h"
#include "game/platform/SoundSystem.h"
#include "game/replay/RecordingReader.h"
#include "game/replay/RecordingWriter.h"
#include "game/shell/Console.h"
#include "game/shell/GameApp.h"
#include "game/shell/MatchRecorder.h"
#include "game/world/GameMap.h"
#include "game/world/GameWorld.h"
#include "tests/support/ManualKeyboard.h"
#include "tests/support/RecordingRenderer.h"
#include "tests/support/TestPaths.h"

namespace {

// Records a short match with a scripted keyboard, then plays the file back in a fresh GameApp and
// compares the two match reports. The fixture owns the working folder and the application, while
// the keyboard and renderer pointers look into objects the application owns, so they hold good
// from one start() to the next stop(). SetUp leaves a finished recording at Demos/last.vtd and an
// application with no match running, which is where the Playback tests begin. They press keys,
// call frame() to let the program poll them, and then read the report, the console or the drawn
// text. The last test needs no application: it feeds mouse events to a MatchRecorder and reads the
// bytes back.
struct Playback : testing::Test {
    TempDir dir;
    std::unique_ptr<ScopedCurrentDir> cwd;
    std::unique_ptr<GameApp> app;
    ManualKeyboard* keys = nullptr;
    RecordingRenderer* renderer = nullptr;
    MatchReport recorded;

    // The application has to exist before the renderer, which is built on its log, and both raw
    // pointers are taken before ownership moves into the application. The steps text goes to
    // --fixed-step, either one number or a comma-separated list.
    void start(const std::string& steps = "1") {
        // Not headless: a headless program would end with its playback.
        app = std::make_unique<GameApp>(CommandLine::parse({"--fixed-step", steps, "--seed", "5"}));
        auto recording = std::make_unique<RecordingRenderer>(app->log());
        renderer = recording.get();
        app->createRenderer(std::move(recording));
        auto keyboard = std::make_unique<ManualKeyboard>();
        keys = keyboard.get();
        app->createInputAndSound(std::move(keyboard), nullptr);
    }
    // Leaves keys and renderer pointing at destroyed objects until start() sets them again.
    void stop() { app.reset(); }
    // Records 250 frames of two ticks (the player spawns after 150) of a player who walks right
    // and jumps, then starts the program again.
    void SetUp() override {
        // From here on relative paths such as Demos/last.vtd resolve inside the temporary folder,
        // so the map has to be written below it before a match can load it.
        cwd = std::make_unique<ScopedCurrentDir>(dir.path());
        GameMap map;
        map.setMapTitle("Floor");
        map.addPlatform(0, 100, 800, 120);
        map.spawnPoints().push_back({100, 80, 0});
        map.spawnPoints().push_back({300, 80, 0});
        map.recomputeBounds();
        std::string bytes;
        map.writeMap(bytes);
        writeFile(dir.file("Data/Maps/floor.vtm"), bytes);
        // Recorded at step 2 but played back by a program started at step 1, so a playback that
        // took its step from the viewer's command line would end somewhere else.
        start("2");
        ASSERT_TRUE(app->startMatch("floor.vtm", "ffa", 2));
        for (int frame = 0; frame < 250; ++frame) {
            if (frame == 5) keys->press(KeyCode::RightArrow);
            if (frame == 600) keys->press(KeyCode::Numpad0);
            if (frame == 204) keys->release(KeyCode::Numpad0);
            app->frame();
        }
        // A copy, because the application that holds the report is destroyed two lines further on.
        recorded = *app->matchReport();
        ASSERT_TRUE(recorded.soldiers[0].alive);
        stop();
        ASSERT_TRUE(std::filesystem::exists(dir.file("Demos/last.vtd")));
        start();
    }
    // The application goes first, while the temporary folder is still the current one; the old
    // current folder comes back after that.
    void TearDown() override {
        stop();
        cwd.reset();
    }
    // Needs a report to be present: the pointer is followed without a check. The report outlives
    // the playback, so it can still be read once the world is gone.
    std::int64_t framesPlayed() const { return app->matchReport()->frames; }
    // Looks for the text as a part of any string drawn since the renderer was last cleared. Clear
    // it before the frame in question, or a label from an earlier frame can satisfy the search.
    bool overlayShows(const std::string& text) const {
        for (const auto& call : renderer->callsOf(RecordingRenderer::Op::Text))
            if (call.text.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(Playback, TheViewersKeysDoNotReachTheMatch) {
    ASSERT_TRUE(app->startPlayback("Demos/last.vtd"));
    EXPECT_TRUE(app->playingBack());
    // Neither key is released during the playback. The recorded player holds the right arrow, so a
    // left arrow that got through would show up in the final position.
    keys->press(KeyCode::LeftArrow);
    keys->press(KeyCode::Space);
    // The recording has 250 frames; the limit of 400 makes a playback that never ends fail the
    // next check instead of hanging the test.
    for (int frame = 0; frame < 400 && app->playingBack(); ++frame) app->frame();
    EXPECT_FALSE(app->playingBack());
    EXPECT_EQ(app->world(), nullptr);
    MatchReport played = *app->matchReport();
    EXPECT_EQ(played.frames, 250);
    ASSERT_EQ(played.soldiers.size(), recorded.soldiers.size());
    // Compared without a tolerance: playback has to repeat the simulation exactly, not come close
    // to it.
    EXPECT_EQ(played.soldiers[0].x, recorded.soldiers[0].x);
    EXPECT_EQ(played.soldiers[0].y, recorded.soldiers[0].y);
    // The viewer's keyboard is the game's again.
    EXPECT_TRUE(app->isKeyDown(KeyCode::LeftArrow));
}

// Each program frame plays as many recorded frames as the speed says, and the counts add up over
// the loop: 1 at first, then 1 + 4 = 5, 5 + 2 = 7, 7 + 2 = 9 and 9 + 1 = 10. The 3 key selects no
// speed of its own, so the playback stays at 2x.
TEST_F(Playback, SpeedKeysPlaySeveralFramesAndShowOnScreen) {
    ASSERT_TRUE(app->startPlayback("Demos/last.vtd"));
    app->frame();
    EXPECT_EQ(framesPlayed(), 1);
    EXPECT_TRUE(overlayShows("REPLAY 1x"));
    struct Step {
        int key;
        std::int64_t framesAfter;
        const char* shown;
    };
    for (Step step :
         {Step{KeyCode::Digit0 + 4, 5, "REPLAY 4x"}, Step{KeyCode::Digit0 + 2, 7, "REPLAY 2x"},
          Step{KeyCode::Digit0 + 3, 9, "REPLAY 2x"}, Step{KeyCode::Digit0 + 1, 10, "REPLAY 1x"}}) {
        // The key goes down and up again before the frame polls it, so a tap shorter than a frame
        // has to count too.
        keys->press(step.key);
        keys->release(step.key);
        // Drops the previous label, so the overlay check sees this frame's text alone.
        renderer->clear();
        app->frame();
        EXPECT_EQ(framesPlayed(), step.framesAfter) << step.shown;
        EXPECT_TRUE(overlayShows(step.shown)) << step.shown;
    }
}

TEST_F(Playback, EscapeEndsItAndTheConsoleKeyOpensTheConsoleOnly) {
    ASSERT_TRUE(app->startPlayback("Demos/last.vtd"));
    // The console state the match sees comes from the recording and is separate from the viewer's
    // console. The key below must flip the viewer's and leave this one as it was.
    const bool recordedOpen = app->consoleOpenForPlay();
    keys->press(KeyCode::Grave);
    app->frame();
    EXPECT_NE(app->console()->isOpen(), recordedOpen);
    // The match still sees the recording's console, so its player's keys still count.
    EXPECT_EQ(app->consoleOpenForPlay(), recordedOpen);
    // The playback went on by one frame although the viewer's console changed in it.
    EXPECT_EQ(framesPlayed(), 1);
    keys->press(KeyCode::Escape);
    app->frame();
    EXPECT_FALSE(app->playingBack());
    EXPECT_EQ(app->world(), nullptr);
    EXPECT_EQ(app->screen(), kMainMenu);
    EXPECT_FALSE(app->quitRequested()) << "only a headless program ends with its playback";
}

TEST_F(Playback, ThePlayersOwnPreferencesAndNameComeBack) {
    app->setPlayerName("Viewer");
    ASSERT_TRUE(app->startPlayback("Demos/last.vtd"));
    // The match was recorded by a program whose name was never set, so its player's name stands in
    // for the viewer's while the playback lasts.
    EXPECT_EQ(app->playerName(), "Player");
    // Starting a match of one's own ends the playback, and the viewer's name has to be back by
    // then.
    app->runConsoleCommand({"map", "floor", "2"});
    EXPECT_FALSE(app->playingBack());
    EXPECT_EQ(app->playerName(), "Viewer");
    ASSERT_NE(app->world(), nullptr);
}

// A match started by a line typed in the console begins inside a frame's key poll, with the
// console open: the most common start, and the one whose first frame has no tick of its own.
TEST_F(Playback, AMatchTypedIntoTheConsolePlaysBackTheSame) {
    stop();
    // Uneven steps, so that a playback using one constant step, or the steps shifted by a frame,
    // would drift away from the live match.
    start("1,2.5,0.5,1.75");
    keys->press(KeyCode::Grave);
    keys->release(KeyCode::Grave);
    // Turns each character into its key: letters go through letterKey, which is given capitals
    // here, and a digit is counted on from Digit0, so '2' becomes Digit0 + 2.
    for (char c : std::string("MAP FLOOR 2")) {
        int key = c == ' '               ? KeyCode::Space
                  : c >= 'A' && c <= 'Z' ? letterKey(c)
                                         : KeyCode::Digit0 + (c - '0');
        keys->press(key);
        keys->release(key);
    }
    keys->press(KeyCode::Enter);
    keys->release(KeyCode::Enter);
    keys->press(KeyCode::RightArrow);  // held from the poll that starts the match
    // Makes the game speed change during the recorded frames, which the playback has to reproduce
    // as well.
    app->setSpeedTarget(0.5f);
    app->frame();
    ASSERT_NE(app->world(), nullptr);
    // The player spawns after 300 ticks, some 400 of these frames while the speed slows.
    for (int frame = 0; frame < 700; ++frame) {
        // Closes the console three frames into the loop, so the recording holds a match that
        // begins with the console open and goes on with it closed.
        if (frame == 3) {
            keys->press(KeyCode::Grave);
            keys->release(KeyCode::Grave);
        }
        if (frame == 200) keys->press(KeyCode::Numpad0);
        app->frame();
    }
    keys->release(KeyCode::RightArrow);
    keys->release(KeyCode::Numpad0);
    MatchReport live = *app->matchReport();
    ASSERT_TRUE(live.soldiers[0].alive);
    app->runConsoleCommand({"map", "floor", "2"});  // ends the recorded match, starts another
    // The viewer's speed target now differs from the 0.5 of the recorded match; equal results then
    // depend on the speed that was recorded.
    app->setSpeedTarget(1.0f);
    ASSERT_TRUE(app->startPlayback("Demos/last.vtd"));
    EXPECT_TRUE(app->consoleOpenForPlay()) << "the console was open when the match began";
    for (int frame = 0; frame < 1000 && app->playingBack(); ++frame) app->frame();
    MatchReport played = *app->matchReport();
    EXPECT_EQ(played.frames, live.frames);
    // Equal frame counts alone would not show that the uneven steps and the slowdown were
    // repeated; the average step does.
    EXPECT_EQ(played.averageFrameStep, live.averageFrameStep);
    ASSERT_EQ(played.soldiers.size(), live.soldiers.size());
    for (std::size_t i = 0; i < live.soldiers.size(); ++i) {
        EXPECT_EQ(played.soldiers[i].x, live.soldiers[i].x) << i;
        EXPECT_EQ(played.soldiers[i].y, live.soldiers[i].y) << i;
    }
}

// A recording is a file people share. Its console lines run again only where they change the
// match: none reads or writes the viewer's files, starts or ends a match, or changes the
// viewer's settings.
TEST_F(Playback, ARecordingsConsoleLinesRunOnlyWhereTheyChangeTheMatch) {
    RecordingReader reader;
    ASSERT_TRUE(reader.open(readFile(dir.file("Demos/last.vtd"))));
    // Copies the recording frame by frame under its own header, so the shared file differs from
    // the original in the console lines of one frame.
    RecordingWriter writer(reader.header());
    RecordedFrame frame;
    for (std::uint32_t i = 0; reader.next(frame); ++i) {
        // Counted from 0, this is the eleventh frame; the twelve frames played below go past it.
        if (i == 10)
            frame.lines = {"mapname ../../x",  "fraglimit 7", "god",         "mute",        "save",
                           "save stolen",      "maplist",     "replay last", "map floor 2", "quit",
                           "import floor.vtm", "help"};
        writer.addFrame(frame);
    }
    writeFile(dir.file("Demos/shared.vtd"), writer.bytes());
    ASSERT_TRUE(app->startPlayback("Demos/shared.vtd"));
    // Kept to compare addresses later: a match started by one of the lines would put another world
    // in its place.
    const GameWorld* world = app->world();
    const std::string map = readFile(dir.file("Data/Maps/floor.vtm"));
    for (int i = 0; i < 12; ++i) app->frame();
    ASSERT_TRUE(app->playingBack());
    ASSERT_EQ(app->world(), world) << "no other match started";
    EXPECT_EQ(framesPlayed(), 12);
    // The frag limit and god mode belong to the match, so these two lines do take effect; the
    // checks after them cover lines that must not.
    EXPECT_EQ(app->world()->fragLimit(), 7);
    EXPECT_TRUE(app->world()->soldier(0).godMode);
    EXPECT_EQ(app->world()->mapName(), "floor.vtm");
    EXPECT_FALSE(app->sound()->isMuted());
    EXPECT_FALSE(app->quitRequested());
    EXPECT_FALSE(std::filesystem::exists(dir.file("Data/Maps/stolen.vtm")));
    EXPECT_EQ(readFile(dir.file("Data/Maps/floor.vtm")), map);
    const auto& lines = app->console()->lines;
    // Exactly one, so the line ran and ran once.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Godmode ON"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "floor"), 0) << "maplist did not run";
    // The viewer's own save writes the map the match was played on, in Data/Maps.
    app->executeConsoleLine("save");
    EXPECT_EQ(lines.back(), "Saved map to \"Data/Maps/floor.vtm\".");
    // Had the recorded mapname line been obeyed, saving to Data/Maps/../../x would have climbed
    // two folders and written x in the temporary folder itself.
    EXPECT_FALSE(std::filesystem::exists(dir.file("x")));
}

// The viewer's typing slip in "map" leaves the playback running.
TEST_F(Playback, AMapThatDoesNotReadLeavesThePlaybackRunning) {
    ASSERT_TRUE(app->startPlayback("Demos/last.vtd"));
    for (int i = 0; i < 5; ++i) app->frame();
    // Checked after the failed command: the map has to be found readable before the running
    // playback is given up.
    const GameWorld* world = app->world();
    app->executeConsoleLine("map floorr 2");
    EXPECT_EQ(app->console()->lines.back(),
              "Unable to open map \"Data/Maps/floorr.vtm\"... (No such file or directory)");
    EXPECT_TRUE(app->playingBack());
    EXPECT_EQ(app->world(), world);
    // 245 recorded frames are left after the first five, well inside the limit.
    for (int frame = 0; frame < 400 && app->playingBack(); ++frame) app->frame();
    EXPECT_EQ(app->matchReport()->frames, 250);
    EXPECT_EQ(app->matchReport()->soldiers[0].x, recorded.soldiers[0].x);
}

// A move has button 0. Of the moves (1,1) and (2,2) the second stays, the press at (3,3) ends that
// run, and (4,4) and (5,6) leave (5,6), so five events become three. Folding moves across the
// press would lose where the mouse stood before it.
TEST(MatchRecorder, MovesInARowKeepTheLastAndButtonsKeepTheirPlace) {
    RecordingHeader header;
    header.mapName = "m.vtm";
    header.gameType = 1;
    header.players = 1;
    MatchRecorder recorder{header};
    recorder.addMouse(0, false, 1, 1);
    recorder.addMouse(0, false, 2, 2);
    recorder.addMouse(1, true, 3, 3);
    recorder.addMouse(0, false, 4, 4);
    recorder.addMouse(0, false, 5, 6);
    recorder.endFrame(1, 1, {});
    RecordingReader reader;
    ASSERT_TRUE(reader.open(recorder.bytes()));
    RecordedFrame frame;
    ASSERT_TRUE(reader.next(frame));
    ASSERT_EQ(frame.mouse.size(), 3u);
    EXPECT_EQ(frame.mouse[0].x, 2);
    EXPECT_EQ(frame.mouse[1].button, 1);
    EXPECT_EQ(frame.mouse[2].x, 5);
    EXPECT_EQ(frame.mouse[2].y, 6);
}

}  // namespace
