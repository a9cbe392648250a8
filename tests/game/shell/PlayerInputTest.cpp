// The person at this machine beyond the keyboard, driven through the application: the mouse's
// aim, buttons and wheel, a pad on SDL's virtual joystick, the pause, a panned sound on SDL's
// disk audio driver, and the replay of a match played with the mouse and a pad.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "game/platform/InputSystem.h"
#include "game/platform/Random.h"
#include "game/platform/SoundSystem.h"
#include "game/platform/sdl/SdlAudioDevice.h"
#include "game/platform/sdl/SdlGamepad.h"
#include "game/replay/RecordingReader.h"
#include "game/shell/GameApp.h"
#include "game/shell/ReportWriter.h"
#include "game/soldier/AimRule.h"
#include "game/soldier/Soldier.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WorldCamera.h"
#include "game/world/GameWorld.h"
#include "tests/game/platform/VirtualPad.h"
#include "tests/game/platform/WaveBuilder.h"
#include "tests/game/shell/FloorMap.h"
#include "tests/support/ManualKeyboard.h"
#include "tests/support/RecordingRenderer.h"
#include "tests/support/TestPaths.h"

namespace {

// Drives a whole GameApp through its mouse, pad, keyboard and sound entry points and checks what
// reaches the player's soldier, the screen and the audio output. The fixture writes a small map,
// weapon list and sound into a temporary folder; a test then calls start() to build the
// application and, for most checks, play() to bring the player to a standing start. Input is set
// between calls to frame(), which takes it in and advances the match. The last two tests also
// record what they play, destroy the application and require a new one to reach the same result
// from the recording.
constexpr const char* kWeapons =
    "[Platinum]\nTemplate=Platinum\nName=Pistol\nSprite=pistol\nHand=3,5\nFire=-20,2\nAmmo=8\nROF=5\n[End]\n"
    "[M4]\nTemplate=M4\nName=M4\nSprite=m4\nHand=3,5\nFire=-20,2\nAmmo=50\nROF=4\nRange=100\n[End]\n";

// A pad whose state the test sets between frames.
class HeldPad final : public PadSource {
public:
    // Keeps the pointer and owns nothing: the test's PadState has to live for as long as the
    // application reads the pad.
    explicit HeldPad(PadState* state) : state_(state) {}
    // Returns a copy of the state as it stands at the call, so what a test sets between two frames
    // is seen at the next read.
    PadState read() override { return *state_; }

private:
    PadState* state_;
};

class PlayerInput : public testing::Test {
protected:
    TempDir dir;
    std::unique_ptr<ScopedCurrentDir> cwd;
    std::unique_ptr<GameApp> app;
    ManualKeyboard* keys = nullptr;
    RecordingRenderer* renderer = nullptr;

    // Writes the data files before any application exists; a test that needs other command line
    // words can then still pass them to start().
    void SetUp() override {
        cwd = std::make_unique<ScopedCurrentDir>(dir.path());
        writeFloorMap(dir.file("Data/Maps/floor.vtm"));
        writeFile(dir.file("Data/VTwep.wtb"), kWeapons);
        WaveBuilder wave;
        // A tone of constant value instead of a wave, so the effect of the volume can be read from
        // any single sample: 12000 at full volume, 6000 at half.
        wave.data = WaveBuilder::samples16(std::vector<int>(22050, 12000));
        writeFile(dir.file("Data/Sound/tone.wav"), wave.bytes());
        writeFile(dir.file("Data/VTsnd.stb"), "tone.wav 2\n");
    }
    // Destroys the application while the temporary folder is still current, then restores the old
    // folder.
    void TearDown() override {
        app.reset();
        cwd.reset();
    }
    // The extra words follow the fixed ones on the command line. With no audio device given the
    // application gets a null one. The keys and renderer pointers belong to the application and
    // are replaced by the next call.
    void start(std::unique_ptr<AudioDevice> audio = nullptr, std::vector<std::string> more = {}) {
        std::vector<std::string> words = {"--fixed-step", "1", "--seed", "9"};
        words.insert(words.end(), more.begin(), more.end());
        app = std::make_unique<GameApp>(CommandLine::parse(words));
        auto r = std::make_unique<RecordingRenderer>(app->log());
        renderer = r.get();
        app->createRenderer(std::move(r));
        auto keyboard = std::make_unique<ManualKeyboard>();
        keys = keyboard.get();
        app->createInputAndSound(std::move(keyboard), std::move(audio));
    }
    // A match until the player has spawned and stands.
    Soldier& play(int players = 1) {
        // EXPECT rather than ASSERT, since an ASSERT returns without a value and cannot stand in a
        // function that returns a reference.
        EXPECT_TRUE(app->startMatch("floor.vtm", "ffa", players));
        // Stops early once the soldier is alive; the 400 frames are a limit, so a player that
        // never spawns fails a later check and does not hang the test.
        for (int i = 0; i < 400 && !app->world()->soldier(0).alive; ++i) app->frame();
        // Gives the soldier time to drop from its spawn point and come to rest, so later movement
        // comes from the input under test.
        for (int i = 0; i < 60; ++i) app->frame();
        return app->world()->soldier(0);
    }
    // The screen point of a map point, as the camera shows it now.
    Vec2 onScreen(Vec2 map) {
        // toWorld changes its argument in place, turning the screen's corner into the map point
        // shown there. Subtracting it reverses the conversion: with the corner at (100, 50), map
        // point (250, 80) is on screen at (150, 30). This relies on the camera shifting without
        // scaling, and the answer is out of date once a frame moves the camera.
        Vec2 origin{0, 0};
        app->world()->camera().toWorld(origin);
        return {map.x - origin.x, map.y - origin.y};
    }
    // No weapon gives -1, which keeps it apart from an empty weapon's 0.
    int ammo(const Soldier& s) const { return s.currentWeaponPtr() ? s.currentWeaponPtr()->ammo : -1; }
};

// The report's soldiers, from the opening bracket of their list to its closing one.
std::string soldiersOf(const std::string& report) {
    const std::size_t start = report.find("\"soldiers\": [");
    // When the list is missing, start is npos and this search finds nothing either. Both are
    // tested before substr, which throws for a start beyond the end of the text.
    const std::size_t end = report.find("\n  ],", start);
    return start == std::string::npos || end == std::string::npos ? "" : report.substr(start, end - start);
}

TEST_F(PlayerInput, TheMouseAimsAtItsPointOnItsOwnSideAndTheKeysTurnTheAimOnFramesItStaysStill) {
    start();
    Soldier& human = play();
    ASSERT_TRUE(human.alive);
    struct Point {
        float dx, dy;  // from the hand, in map units
    };
    // The offsets lie on both sides of the soldier, above and below the hand; negative dy is up.
    for (Point p : {Point{120, -120}, Point{-200, -60}, Point{150, 90}, Point{10, -400}}) {
        const int facing = human.facing;
        // Hand and camera are read before the frame, because the frame aims from where they stand
        // now and may move them.
        const Vec2 hand = human.handPoint();
        const Vec2 screen = onScreen({hand.x + p.dx, hand.y + p.dy});
        app->mouseMoved(screen.x, screen.y);
        // The expected angle from the whole-unit point the mouse stands on.
        Vec2 target = app->mousePosition();
        app->world()->camera().toWorld(target);
        const float expected = aimAngleToward(hand, target);
        app->frame();
        EXPECT_NEAR(human.aimAngle, expected, 1e-4f) << p.dx << " " << p.dy;
        EXPECT_EQ(human.facing, facing) << "only moving turns the soldier";
    }
    // The mouse holds still: the aim keys turn the aim as before.
    const float before = human.aimAngle;
    // Asks for the key bound to the action, so the test does not depend on the default bindings.
    keys->press(app->input()->keyOfAction(Action::AimDown));
    for (int i = 0; i < 10; ++i) app->frame();
    keys->release(app->input()->keyOfAction(Action::AimDown));
    // Without a new mouse event the pointer must not pull the aim back to itself; if it did, ten
    // frames of the key would leave the angle almost unchanged.
    EXPECT_LT(human.aimAngle, before - 5);
}

TEST_F(PlayerInput, TheLeftButtonFiresWhileHeldAndTheWheelChangesWeapon) {
    start();
    Soldier& human = play();
    const int full = ammo(human);
    const Vec2 at = app->mousePosition();
    app->mouseButton(1, true, at.x, at.y);
    // Long enough for at least two shots, which tells a held button from a single click.
    for (int i = 0; i < 12; ++i) app->frame();
    app->mouseButton(1, false, at.x, at.y);
    // One frame to take in the release before the ammunition is counted.
    app->frame();
    const int afterHold = ammo(human);
    EXPECT_LE(afterHold, full - 2) << "held, it fires again at the rate of fire";
    for (int i = 0; i < 20; ++i) app->frame();
    EXPECT_EQ(ammo(human), afterHold) << "released, it stops";

    // The wheel needs more than one weapon to choose from.
    app->runConsoleCommand({"give", "all"});
    const int weapon = human.currentWeapon;
    app->mouseWheel(1);
    app->frame();
    EXPECT_NE(human.currentWeapon, weapon);
    // One notch each way has to lead back to the weapon it started from.
    app->mouseWheel(-1);
    app->frame();
    EXPECT_EQ(human.currentWeapon, weapon);
}

TEST_F(PlayerInput, AVirtualPadMovesFiresAndAnswersTheQuestion) {
    start();
    // The reader is set up before the virtual pad exists, so the pad has to be noticed as a new
    // device during the match.
    auto owned = std::make_unique<SdlGamepad>();
    ASSERT_TRUE(owned->ready());
    app->setPad(std::move(owned));
    Soldier& human = play();
    // Plugged in while the match runs.
    VirtualPad pad;
    ASSERT_TRUE(pad.attached());
    app->frame();
    // A trigger axis runs from -32768, let go, to 32767, fully pulled. Left at 0 it would stand
    // halfway, so both are let go before anything is measured.
    pad.setAxis(PadAxis::LeftTrigger, -32768);
    pad.setAxis(PadAxis::RightTrigger, -32768);
    app->frame();

    const float x = human.x;
    pad.setAxis(PadAxis::LeftX, 30000);
    for (int i = 0; i < 30; ++i) app->frame();
    pad.setAxis(PadAxis::LeftX, 0);
    EXPECT_GT(human.x, x + 10) << "the stick moves";
    // Lets the soldier come to rest after the stick is centred.
    for (int i = 0; i < 30; ++i) app->frame();

    // The right stick up and to the left: 45 degrees up, on its own side.
    pad.setAxis(PadAxis::RightX, -20000);
    // Equal deflection on both axes gives the 45 degrees checked below; negative Y is up.
    pad.setAxis(PadAxis::RightY, -20000);
    app->frame();
    EXPECT_NEAR(human.aimAngle, 45, 1e-3f);
    pad.setAxis(PadAxis::RightX, 0);
    pad.setAxis(PadAxis::RightY, 0);

    const int full = ammo(human);
    pad.setAxis(PadAxis::RightTrigger, 32767);
    // Three frames are enough for one shot and too few for a second, so exactly one round must be
    // gone.
    for (int i = 0; i < 3; ++i) app->frame();
    pad.setAxis(PadAxis::RightTrigger, -32768);
    app->frame();
    EXPECT_EQ(ammo(human), full - 1) << "the trigger fires";

    // Press and release each get a frame of their own: the pad is read as a state, so a button
    // pressed and let go between two reads would go unseen.
    auto tap = [&](int button) {
        pad.setButton(button, true);
        app->frame();
        pad.setButton(button, false);
        app->frame();
    };
    tap(PadButton::Start);
    EXPECT_FALSE(app->world()->acceptsCommands()) << "Start is Escape: the question";
    tap(PadButton::B);
    // Has to stop the test on failure, as the next line follows the pointer.
    ASSERT_NE(app->world(), nullptr);
    EXPECT_TRUE(app->world()->acceptsCommands()) << "B answers no";
    tap(PadButton::Start);
    tap(PadButton::A);
    // The match is over here, so the soldier reference taken above must not be used any more.
    EXPECT_EQ(app->world(), nullptr) << "A answers yes";
    EXPECT_EQ(app->screen(), kMainMenu);
    // In the menus the pad works as the arrows and Enter.
    tap(PadButton::DpadDown);
    EXPECT_EQ(app->frontEnd().menuIndex, 1);
}

TEST_F(PlayerInput, APausedMatchDoesNotAdvanceAndShowsPaused) {
    start();
    // Three bots besides the player, so there is something that would move by itself if the pause
    // let the match run on.
    play(4);
    const auto tapP = [this] {
        keys->press(letterKey('P'));
        keys->release(letterKey('P'));
        app->frame();
    };
    tapP();
    ASSERT_TRUE(app->paused());
    const std::string report = reportJson(app->matchReport());
    // The state of the random generator shows even a single number drawn during the pause, which
    // the report might not.
    const std::uint32_t random = gRandom.state();
    for (int i = 0; i < 500; ++i) {
        // Cleared before each frame, so the drawing checks below look at the last paused frame
        // alone.
        renderer->clear();
        app->frame();
    }
    EXPECT_EQ(reportJson(app->matchReport()), report);
    EXPECT_EQ(gRandom.state(), random);
    bool paused = false;
    for (const auto& call : renderer->callsOf(RecordingRenderer::Op::TextInRect))
        paused |= call.text == "Paused";
    EXPECT_TRUE(paused);
    // The soldiers are drawn as they stand.
    EXPECT_FALSE(renderer->callsOf(RecordingRenderer::Op::Line).empty());
    tapP();
    EXPECT_FALSE(app->paused());
    // One frame is enough to change the report, which proves the comparison above could have
    // failed.
    app->frame();
    EXPECT_NE(reportJson(app->matchReport()), report);
}

TEST_F(PlayerInput, ASoundAtAMapPointIsLouderOnItsSideOfTheScreen) {
    const std::string output = dir.file("output.raw");
    // SDL reads both variables when its audio is opened, so they must be set before the device is
    // created. The disk driver writes the mixed sound to the named file instead of playing it.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    start(std::make_unique<SdlAudioDevice>());
    ASSERT_TRUE(app->sound()->isDeviceOpen());
    play();
    // Half way from the middle of the screen to its left edge.
    Vec2 at{200, 300};
    // Turns the screen point into the map point playSoundAt takes. With the middle at x 400, x 200
    // is half way to the left edge: the left channel keeps its 12000 and the right drops by half
    // to 6000.
    app->world()->camera().toWorld(at);
    app->playSoundAt("tone.wav", false, at);
    // Real time, not frames: the audio device takes its samples on its own thread while the test
    // sleeps.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // Closes the device before the file is read, so no more sound is being written to it.
    app.reset();
    const std::string raw = readFile(output);
    int left = 0, right = 0;
    // Four bytes make one stereo sample, left then right, 16 bits each with the low byte first. An
    // incomplete group at the end is left out.
    for (std::size_t i = 0; i + 3 < raw.size(); i += 4) {
        // Through uint8_t first: a negative char would be sign-extended and overwrite the high
        // byte in the OR.
        const auto l = std::int16_t(std::uint8_t(raw[i]) | std::uint8_t(raw[i + 1]) << 8);
        const auto r = std::int16_t(std::uint8_t(raw[i + 2]) | std::uint8_t(raw[i + 3]) << 8);
        if (l == 12000 && r == 6000) ++left;
        if (r > l) ++right;
    }
    EXPECT_GT(left, 1000);
    // Holds for the whole output, silence included, where both channels are equal.
    EXPECT_EQ(right, 0);
}

// A match played with the mouse (moves, both buttons, the wheel) and a pad (stick, triggers,
// buttons) against bots plays back to the same report.
TEST_F(PlayerInput, AMatchPlayedWithTheMouseAndAPadPlaysBackTheSame) {
    start();
    PadState pad;
    app->setPad(std::make_unique<HeldPad>(&pad));
    ASSERT_TRUE(app->startMatch("floor.vtm", "ffa", 4));
    app->runConsoleCommand({"give", "all"});
    for (int frame = 0; frame < 1500; ++frame) {
        const float t = float(frame);
        // The pointer circles between 100 and 700 across and 100 and 500 down, with different
        // periods, so it moves on and the aim keeps changing.
        app->mouseMoved(400 + 300 * std::sin(t / 37), 300 + 200 * std::cos(t / 23));
        // Down at 10 and up at 50 of every 90 frames, so the button is held for 40 at a time.
        if (frame % 90 == 10) app->mouseButton(1, true, 420, 250);
        if (frame % 90 == 50) app->mouseButton(1, false, 420, 250);
        if (frame % 200 == 120) app->mouseButton(3, true, 420, 250);
        if (frame % 200 == 125) app->mouseButton(3, false, 420, 250);
        // A notch every 150 frames in alternating directions: forward at 77, back at 227, forward
        // at 377. The 1,500 frames hold ten of them.
        if (frame % 150 == 77) app->mouseWheel(frame % 300 == 77 ? 1 : -1);
        pad.axes[PadAxis::LeftX] = std::int16_t(frame % 240 < 120 ? 30000 : -30000);
        pad.axes[PadAxis::LeftTrigger] = std::int16_t(frame % 100 < 20 ? 32767 : 0);
        pad.axes[PadAxis::RightTrigger] = std::int16_t(frame % 70 < 30 ? 32767 : 0);
        // The right stick is pushed in frames 401 to 499 of each 500 and centred otherwise, so
        // mouse and stick compete for the aim during part of the match.
        pad.axes[PadAxis::RightX] = std::int16_t(frame % 500 > 400 ? 25000 : 0);
        pad.axes[PadAxis::RightY] = std::int16_t(frame % 500 > 400 ? -15000 : 0);
        pad.set(PadButton::A, frame % 130 < 5);
        pad.set(PadButton::RightShoulder, frame % 333 == 3);
        app->frame();
        ASSERT_NE(app->world(), nullptr);
    }
    // Taken as text before the application is destroyed; the whole report is compared after the
    // playback.
    const std::string recorded = reportJson(app->matchReport());
    app.reset();
    // No pad is set and no mouse event is sent this time, so the recording has to supply the
    // input.
    start();
    ASSERT_TRUE(app->startPlayback("Demos/last.vtd"));
    for (int frame = 0; frame < 2000 && app->playingBack(); ++frame) app->frame();
    EXPECT_EQ(reportJson(app->matchReport()), recorded);
    // The recording holds the mouse's and the pad's aims, buttons and axes.
    RecordingReader reader;
    ASSERT_TRUE(reader.open(readFile(dir.file("Demos/last.vtd"))));
    RecordedFrame frame;
    int aimed = 0, buttons = 0, wheel = 0, padAxes = 0;
    while (reader.next(frame)) {
        // Person 0 is the player at this machine; at() throws if a frame holds nobody.
        const RecordedPerson& p = frame.persons.at(0);
        aimed += p.aimAngle.has_value();
        buttons += p.mouseButtons != 0;
        wheel += p.wheel != 0;
        padAxes += p.padAxes[PadAxis::RightTrigger] != 0;
    }
    EXPECT_GT(aimed, 1000);
    EXPECT_GT(buttons, 100);
    EXPECT_GE(wheel, 5);
    // The trigger is pulled in 30 of each 70 frames, 660 of the 1,500, so the limit leaves ample
    // room while still ruling out a recording without the pad.
    EXPECT_GT(padAxes, 300);
}

// A hosted network match: the host's own mouse and pad drive its soldier through the frames of
// the lockstep, as every client runs them, and the pause stays off. The match's recording plays
// back to the same soldiers, their peers included.
TEST_F(PlayerInput, AHostedMatchTakesTheMouseAndThePadAndItsRecordingPlaysBackTheSame) {
    // Port 0 lets the system pick a free one, so tests running side by side do not collide.
    start(nullptr, {"--host", "0"});
    PadState pad;
    app->setPad(std::make_unique<HeldPad>(&pad));
    Soldier& human = play(2);
    ASSERT_TRUE(app->inNetworkMatch());
    ASSERT_TRUE(human.alive);

    const Vec2 hand = human.handPoint();
    const Vec2 screen = onScreen({hand.x - 150, hand.y - 90});
    app->mouseMoved(screen.x, screen.y);
    // Read back from the application, since it keeps the pointer in whole units and the expected
    // angle has to start from the same point.
    Vec2 target = app->mousePosition();
    app->world()->camera().toWorld(target);
    const float expected = aimAngleToward(hand, target);
    app->frame();
    EXPECT_NEAR(human.aimAngle, expected, 1e-4f) << "the mouse aims";
    const int full = ammo(human);
    app->mouseButton(1, true, screen.x, screen.y);
    // A click of one frame has to be enough for a shot.
    app->frame();
    app->mouseButton(1, false, screen.x, screen.y);
    app->frame();
    EXPECT_LT(ammo(human), full) << "the left button fires";
    // The mouse does not move in this frame, so the stick decides the aim.
    pad.axes[PadAxis::RightX] = -20000;
    pad.axes[PadAxis::RightY] = -20000;
    app->frame();
    EXPECT_NEAR(human.aimAngle, 45, 1e-3f) << "the right stick aims";
    keys->press(letterKey('P'));
    app->frame();
    keys->release(letterKey('P'));
    EXPECT_FALSE(app->paused());

    for (int frame = 0; frame < 240; ++frame) {
        const float t = float(frame);
        app->mouseMoved(400 + 300 * std::sin(t / 17), 300 + 200 * std::cos(t / 13));
        if (frame % 40 == 10) app->mouseButton(1, true, 420, 250);
        if (frame % 40 == 30) app->mouseButton(1, false, 420, 250);
        if (frame % 60 == 7) app->mouseWheel(1);
        pad.axes[PadAxis::LeftX] = std::int16_t(frame % 120 < 60 ? 30000 : -30000);
        pad.axes[PadAxis::RightX] = std::int16_t(frame % 100 > 70 ? 25000 : 0);
        pad.set(PadButton::A, frame % 50 < 5);
        app->frame();
        ASSERT_NE(app->world(), nullptr);
    }
    const std::string recorded = soldiersOf(reportJson(app->matchReport()));
    // Also makes sure the list is not empty; otherwise two missing lists would pass as equal
    // below.
    EXPECT_NE(recorded.find("\"peer\": 0"), std::string::npos) << recorded;
    app.reset();
    // Started without --host: playing the match back needs no network, which the role in the new
    // report confirms.
    start();
    ASSERT_TRUE(app->startPlayback("Demos/last.vtd"));
    for (int frame = 0; frame < 2000 && app->playingBack(); ++frame) app->frame();
    const std::string replayed = reportJson(app->matchReport());
    // The soldiers alone are compared, because the network part of the two reports differs by
    // design: the playback's role is none.
    EXPECT_EQ(soldiersOf(replayed), recorded);
    EXPECT_NE(replayed.find("\"role\": \"none\""), std::string::npos);
}

}  // namespace
