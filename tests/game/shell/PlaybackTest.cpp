// Playback inside the application: what the viewer's keys do while a recording plays.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/platform/AudioDevice.h"
#include "game/platform/InputSystem.h"
#include "game/replay/RecordingReader.h"
#include "game/shell/Console.h"
#include "game/shell/GameApp.h"
#include "game/shell/MatchRecorder.h"
#include "game/world/GameMap.h"
#include "game/world/GameWorld.h"
#include "tests/support/ManualKeyboard.h"
#include "tests/support/RecordingRenderer.h"
#include "tests/support/TestPaths.h"

namespace {

struct Playback : testing::Test {
    TempDir dir;
    std::unique_ptr<ScopedCurrentDir> cwd;
    std::unique_ptr<GameApp> app;
    ManualKeyboard* keys = nullptr;
    RecordingRenderer* renderer = nullptr;
    MatchReport recorded;

    void start() {
        // Not headless: a headless program would end with its playback.
        app = std::make_unique<GameApp>(CommandLine::parse({"--fixed-step", "1", "--seed", "5"}));
        gApp = app.get();
        auto recording = std::make_unique<RecordingRenderer>(app->log());
        renderer = recording.get();
        app->createRenderer(std::move(recording));
        auto keyboard = std::make_unique<ManualKeyboard>();
        keys = keyboard.get();
        app->createInputAndSound(std::move(keyboard), nullptr);
    }
    void stop() {
        app.reset();
        gApp = nullptr;
    }
    // Records 60 frames of a player who walks right and jumps, then starts the program again.
    void SetUp() override {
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
        start();
        ASSERT_TRUE(app->startMatch("floor.vtm", "ffa", 2));
        for (int frame = 0; frame < 60; ++frame) {
            if (frame == 5) keys->press(KeyCode::RightArrow);
            if (frame == 20) keys->press(KeyCode::Numpad0);
            if (frame == 24) keys->release(KeyCode::Numpad0);
            app->frame();
        }
        recorded = *app->matchReport();
        stop();
        ASSERT_TRUE(std::filesystem::exists(dir.file("Demos/last.vtd")));
        start();
    }
    void TearDown() override {
        stop();
        cwd.reset();
    }
    std::int64_t framesPlayed() const { return app->matchReport()->frames; }
    bool overlayShows(const std::string& text) const {
        for (const auto& call : renderer->callsOf(RecordingRenderer::Op::Text))
            if (call.text.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(Playback, TheViewersKeysDoNotReachTheMatch) {
    ASSERT_TRUE(app->startPlayback("Demos/last.vtd"));
    EXPECT_TRUE(app->playingBack());
    keys->press(KeyCode::LeftArrow);
    keys->press(KeyCode::Space);
    for (int frame = 0; frame < 200 && app->playingBack(); ++frame) app->frame();
    EXPECT_FALSE(app->playingBack());
    EXPECT_EQ(app->world(), nullptr);
    MatchReport played = *app->matchReport();
    EXPECT_EQ(played.frames, 60);
    ASSERT_EQ(played.soldiers.size(), recorded.soldiers.size());
    EXPECT_EQ(played.soldiers[0].x, recorded.soldiers[0].x);
    EXPECT_EQ(played.soldiers[0].y, recorded.soldiers[0].y);
    // The viewer's keyboard is the game's again.
    EXPECT_TRUE(app->isKeyDown(KeyCode::LeftArrow));
}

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
        keys->press(step.key);
        keys->release(step.key);
        renderer->clear();
        app->frame();
        EXPECT_EQ(framesPlayed(), step.framesAfter) << step.shown;
        EXPECT_TRUE(overlayShows(step.shown)) << step.shown;
    }
}

TEST_F(Playback, EscapeEndsItAndTheConsoleKeyOpensTheConsoleOnly) {
    ASSERT_TRUE(app->startPlayback("Demos/last.vtd"));
    const bool recordedOpen = app->consoleOpenForPlay();
    keys->press(KeyCode::Grave);
    app->frame();
    EXPECT_NE(app->console()->isOpen(), recordedOpen);
    // The match still sees the recording's console, so its player's keys still count.
    EXPECT_EQ(app->consoleOpenForPlay(), recordedOpen);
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
    EXPECT_EQ(app->playerName(), "Player");
    app->runConsoleCommand({"map", "floor", "2"});
    EXPECT_FALSE(app->playingBack());
    EXPECT_EQ(app->playerName(), "Viewer");
    ASSERT_NE(app->world(), nullptr);
}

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
