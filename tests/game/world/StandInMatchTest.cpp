// A match made and run on stand-in services: no application, no window, no shell library.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "game/platform/InputSystem.h"
#include "game/soldier/Soldier.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WorldCamera.h"
#include "game/world/GameWorld.h"
#include "game/world/KeyCommand.h"
#include "game/world/SoldierInput.h"
#include "game/world/WorldConsoleCommands.h"
#include "tests/game/world/StandInServices.h"
#include "tests/support/TestPaths.h"

namespace {

// A floor from (0, 100) to (400, 120) with spawn points for anybody at (100, 80) and (300, 80).
GameMap floorMap() {
    GameMap map;
    map.addPlatform(0, 100, 400, 120);
    map.spawnPoints().push_back({100, 80, kSpawnAnyTeam});
    map.spawnPoints().push_back({300, 80, kSpawnAnyTeam});
    // The bounds come from the platforms, so this has to follow addPlatform.
    map.recomputeBounds();
    return map;
}

// The controls a test holds for one person; none until it sets some.
class ScriptedInput final : public SoldierInput {
public:
    // An empty optional means the source has no controls to give, while a default HeldActions
    // means it has them and nothing is pressed. Tests use the second to release a key.
    std::optional<HeldActions> held;
    std::optional<HeldActions> heldActions() const override { return held; }
    // Replaces the whole set, so only one action is held at a time: holding MoveLeft after
    // MoveRight also lets go of MoveRight.
    void hold(int action) {
        HeldActions h;
        h.set(action, true);
        held = h;
    }
};

class StandInMatch : public ::testing::Test {
protected:
    // The world makes "Screenshots" in the current folder and reads Data/ from it.
    TempDir dir;
    // Declared after dir because it needs the folder's path, and so destroyed before the folder
    // object is.
    ScopedCurrentDir cd{dir.path()};
    StandInServices services;

    // The map is set before start. Bots do not think, so a soldier without a person's input makes
    // no moves of its own and tests can compare its position exactly. The world refers to the
    // fixture's services, and each test's world is gone before they are.
    std::unique_ptr<GameWorld> makeWorld(int players) {
        auto world = std::make_unique<GameWorld>(services, players, kFreeForAll);
        world->setMap(floorMap());
        world->setBotsThink(false);
        world->start();
        return world;
    }
    static void frames(GameWorld& world, int count) {
        for (int i = 0; i < count; ++i) world.runFrame();
    }
};

// Follows one match through its phases in order: spawning, a kill that reaches the frag limit, the
// fade, the end screen and the world's destruction. The frame total is kept along the way, because
// the report and the drawing calls are checked against it at the end.
TEST_F(StandInMatch, AWholeMatchRunsOnTheServicesAloneFromStartToTheEndScreen) {
    std::unique_ptr<GameWorld> world = makeWorld(2);
    world->setFragLimit(1);
    EXPECT_EQ(services.averageRestarts, 1) << "starting restarts the clock's average";
    EXPECT_EQ(services.sounds, std::vector<std::string>{"+GameMusic01.wav loop"});

    frames(*world, 300);
    ASSERT_TRUE(world->soldier(0).alive && world->soldier(1).alive) << "both spawn after 300 ticks";

    // The person's name comes from the services: the kill message and the report carry it.
    world->soldier(1).damage(*world, 1000, 0, kDeathShot);
    // The damage and the credit are separate calls. With a limit of 1, this single credit is
    // enough to request the end.
    world->soldier(0).creditKill(*world, world->soldier(1));
    ASSERT_FALSE(services.consoleLines.empty());
    EXPECT_NE(services.consoleLines.back().find("fragged by Tester"), std::string::npos)
        << services.consoleLines.back();
    EXPECT_EQ(world->soldier(0).score, 1);
    EXPECT_TRUE(world->gameOverRequested());

    // A slowed speed is set first so that the reset to 1 can be seen.
    services.speedTarget = 0.25f;
    world->runFrame();
    EXPECT_EQ(services.speedTarget, 1.0f) << "the end sets the speed back to normal";
    EXPECT_EQ(world->endTimer(), GameWorld::kEndFadeTime) << "the fade starts with the next frame";
    int fade = 0;
    // The cap of 1000 makes a fade that never ends fail the test instead of hanging it.
    while (!world->gameOver() && fade < 1000) {
        world->runFrame();
        ++fade;
    }
    // From 260, the 260th frame brings the timer to 0, which is not yet over; the 261st takes it
    // below.
    EXPECT_EQ(fade, int(GameWorld::kEndFadeTime) + 1) << "260 ticks at normal speed, then below 0";
    world->gameOverFrame();
    world->keyDown(KeyCode::Escape);
    EXPECT_TRUE(world->finished());

    MatchReport report = world->report();
    // 300 frames to spawn, 1 that began the end, 261 of fade and 1 of end screen make 563. The end
    // screen's frame counts and draws like the others.
    EXPECT_EQ(report.frames, 300 + 1 + fade + 1);
    ASSERT_EQ(report.soldiers.size(), 2u);
    EXPECT_EQ(report.soldiers[0].name, "Tester");
    EXPECT_TRUE(report.endScreenReached);
    EXPECT_EQ(services.drawing.callsOf(RecordingRenderer::Op::BeginFrame).size(), std::size_t(report.frames));
    EXPECT_EQ(services.drawing.callsOf(RecordingRenderer::Op::EndFrame).size(), std::size_t(report.frames));

    // Cleared so that the list below holds only what destroying the world does, in its exact
    // order.
    services.sounds.clear();
    world.reset();
    EXPECT_EQ(services.sounds, (std::vector<std::string>{"-Flamer.wav", "-Jetpack.wav", "-GameMusic01.wav",
                                                         "+GameMusicEnd.wav"}));
    EXPECT_TRUE(services.logLines.contains("Average SF for game: 1.000000"));
}

TEST_F(StandInMatch, EachSoldierAPersonDrivesReadsItsOwnInputSource) {
    std::unique_ptr<GameWorld> world = makeWorld(3);
    ScriptedInput first, third;
    // The world is given a pointer, so later changes to held take effect without setting the
    // source again.
    world->setPersonInput(0, &first);
    world->setPersonInput(2, &third);
    EXPECT_EQ(world->personInput(1), nullptr) << "soldier 1 is a bot's";
    frames(*world, 300);
    const float x0 = world->soldier(0).x, x1 = world->soldier(1).x, x2 = world->soldier(2).x;

    // Opposite directions show a mix-up: if the two sources were swapped, both checks below would
    // fail.
    first.hold(Action::MoveRight);
    third.hold(Action::MoveLeft);
    frames(*world, 20);
    EXPECT_GT(world->soldier(0).x, x0);
    EXPECT_LT(world->soldier(2).x, x2);
    EXPECT_EQ(world->soldier(1).x, x1) << "nobody's controls reach the bot";

    // Keys typed into an open console are held keys too: the sources are not read, and the
    // soldier goes on as it was.
    services.consoleShown = true;
    // Left is now held while the soldier was moving right. If the source were still read, it would
    // turn back, so a growing x shows that it is not.
    first.hold(Action::MoveLeft);
    const float before = world->soldier(0).x;
    frames(*world, 10);
    EXPECT_GT(world->soldier(0).x, before);

    world->setPersonInput(2, nullptr);
    EXPECT_EQ(world->personInput(2), nullptr);
}

TEST_F(StandInMatch, TheMatchCommandsAreAddedThroughTheServicesAndPrintThroughTheWorld) {
    std::unique_ptr<GameWorld> world = makeWorld(1);
    // The callback looks the world up when it is called, through the test's own pointer.
    addWorldConsoleCommands(services, [&] { return world.get(); });
    for (const char* name : {"mapname", "fraglimit", "god", "give", "editor", "animator", "import"})
        EXPECT_EQ(services.commands.count(name), 1u) << name;

    // The first word is the command's own name. Alone, fraglimit prints the current limit, 30
    // here; with a number after it, it sets the limit.
    services.commands["fraglimit"].run({"fraglimit"});
    services.commands["god"].run({"god"});
    EXPECT_EQ(services.consoleLines, (std::vector<std::string>{"fraglimit: 30", "Godmode ON"}));
    services.commands["fraglimit"].run({"fraglimit", "12"});
    EXPECT_EQ(world->fragLimit(), 12);
}

// The blaster, the rocket launcher, the C4 and the sapper play the fire sound their section
// names, at the shooter; the blaster's loops while the beam is held. The listener follows the
// camera's centre.
TEST_F(StandInMatch, TheBeamsRocketsAndChargesPlayTheirSectionsFireSoundsWhereTheyAreFired) {
    // Written before the world is made, since the world reads Data/ from the current folder, which
    // is the test's temporary one.
    writeFile(
        dir.file("Data/VTwep.wtb"),
        "[Blaster]\nTemplate=Blaster\nName=Blaster\nHand=4,1\nFire=-11,-2\nFireSound=Beam.wav\n[End]\n"
        "[RL]\nTemplate=RL\nName=RL\nHand=6,3\nFire=-19,-3\nAmmo=6\nROF=100\nFireSound=Rocket.wav\n[End]\n"
        "[C4]\nTemplate=C4\nName=C4\nHand=0,2\nFire=-6,-2\nAmmo=5\nROF=40\nFireSound=C4Throw.wav\n[End]\n"
        "[Sapper]\nTemplate=Sapper\nName=Sapper\nHand=5,1\nFire=-13,-2\nAmmo=400\nFireSound=Sapper.wav\n[End]"
        "\n");
    std::unique_ptr<GameWorld> world = makeWorld(1);
    ScriptedInput input;
    world->setPersonInput(0, &input);
    frames(*world, 320);
    Soldier& human = world->soldier(0);
    ASSERT_TRUE(human.alive);
    world->soldier(0).give(*world, "all");
    // Counts exact entries: "+" marks a start, "-" a stop, and " loop" a looping start, so
    // "+Beam.wav" would not match the looped one.
    auto count = [this](const std::string& entry) {
        return std::count(services.sounds.begin(), services.sounds.end(), entry);
    };
    // Selects a weapon by its section name. If none matches, the old weapon stays and the
    // assertion fails, but that leaves only this lambda, not the test.
    auto choose = [&](const char* section) {
        for (std::size_t i = 0; i < human.weapons.size(); ++i)
            if (human.weapons[i]->sectionName == section) human.currentWeapon = int(i);
        ASSERT_EQ(human.currentWeaponPtr()->sectionName, section);
    };

    choose("Blaster");
    input.hold(Action::FirePrimary);
    frames(*world, 30);
    input.held = HeldActions{};
    frames(*world, 2);
    // 30 frames of holding must start the loop once, not once a frame.
    EXPECT_EQ(count("+Beam.wav loop"), 1) << "one loop while held";
    EXPECT_EQ(count("-Beam.wav"), 1) << "stopped once released";

    for (const char* section : {"RL", "Sapper"}) {
        choose(section);
        input.hold(Action::FirePrimary);
        frames(*world, 2);
        input.held = HeldActions{};
        frames(*world, 1);
    }
    choose("C4");
    // The C4 is fired by a single key command instead of a held action, so no release is needed.
    world->command(KeyCommand::FirePrimary);
    for (const char* sound : {"Rocket.wav", "Sapper.wav", "C4Throw.wav"}) {
        EXPECT_EQ(count(std::string("+") + sound), 1) << sound;
        // Checked before the lookup below, because indexing a map with a missing key would add an
        // entry at a default position.
        ASSERT_TRUE(services.placedAt.count(sound)) << sound;
        EXPECT_NEAR(services.placedAt[sound].x, human.x, 1) << sound;
    }
    // A frame is run after the last shot so that the listener and the camera are compared as the
    // same frame left them. toWorld then changes the screen point in place.
    frames(*world, 1);
    Vec2 centre{400, 300};
    world->camera().toWorld(centre);
    EXPECT_EQ(services.listener.x, centre.x);
    EXPECT_EQ(services.listener.y, centre.y);
}

}  // namespace
