/*
 * Runs the game application without a window for tests: it writes the data files into a temporary
 * directory, starts the application there with a fixed step and a seed, and plugs in a recording
 * renderer and a keyboard driven by the test. The constructor takes a match up to its start; after
 * that each frame ticks the timer, polls the keys and runs the world. Key events come back through
 * keyDown and keyUp, which pass them on to the world.
 */
#include "tests/game/world/HeadlessMatch.h"

#include <gtest/gtest.h>

#include "game/anim/AnimationFile.h"
#include "game/platform/AudioDevice.h"
#include "game/platform/InputSystem.h"
#include "game/shell/CommandLine.h"
#include "game/shell/FrameTimer.h"
#include "game/shell/ProgramValues.h"

GameMap floorMap() {
    GameMap map;
    map.addPlatform(0, 100, 400, 120);
    map.spawnPoints().push_back({100, 80, kSpawnAnyTeam});
    map.spawnPoints().push_back({300, 80, kSpawnAnyTeam});
    map.recomputeBounds();
    return map;
}

// The match gets its map in file form, so a map built in a test goes through the same reader as a
// saved one.
std::string mapBytes(const GameMap& map) {
    std::string bytes;
    map.writeMap(bytes);
    return bytes;
}

HeadlessMatch::HeadlessMatch(const GameMap& map, Setup setup) {
    std::filesystem::create_directories(dir_.path() / "Data");
    writeSet(LowerAnimationSet{}, dir_.file("Data/LDefault.vtv"));
    writeSet(UpperAnimationSet{}, dir_.file("Data/UDefault.vtv"));
    // An empty setup text leaves its file out altogether instead of writing an empty one.
    if (!setup.weaponTable.empty()) writeFile(dir_.file("Data/VTwep.wtb"), setup.weaponTable);
    std::filesystem::create_directories(dir_.path() / "Data/BotFiles");
    if (!setup.chatFile.empty()) writeFile(dir_.file("Data/BotFiles/Chat.cfg"), setup.chatFile);
    if (!setup.responseFile.empty()) writeFile(dir_.file("Data/BotFiles/Response.cfg"), setup.responseFile);
    if (!setup.botFile.empty()) writeFile(dir_.file("Data/BotFiles/Bots.cfg"), setup.botFile);
    cd_ = std::make_unique<ScopedCurrentDir>(dir_.path());

    app_ = std::make_unique<GameApp>(
        CommandLine::parse({"--headless", "--fixed-step", "1", "--seed", std::to_string(setup.seed)}));
    auto renderer = std::make_unique<RecordingRenderer>(app_->log());
    // The application takes ownership below; this plain pointer, like keys_, is valid only as long
    // as app_ lives.
    recorder_ = renderer.get();
    app_->createRenderer(std::move(renderer));
    auto keyboard = std::make_unique<ManualKeyboard>();
    keys_ = keyboard.get();
    app_->createInputAndSound(std::move(keyboard), nullptr);

    // What starting a match does: construct, read the map, name it, tick once, start.
    previousBotChat_ = gProgram.preferences.botChat;
    // The preference is global and outlives the match, so the old value is kept for the destructor
    // to put back.
    gProgram.preferences.botChat = setup.botChat;
    world_ = std::make_unique<GameWorld>(*app_, setup.players, setup.gameType);
    world_->setPersonInput(0, &app_->keyboardInput());
    world_->setBotsThink(setup.botsThink);
    EXPECT_TRUE(world_->readMap(mapBytes(map)));
    world_->setMapName("test.vtm");
    app_->timer()->tick();
    world_->start();
}

HeadlessMatch::~HeadlessMatch() {
    // The world was built on a reference to the application and has to go first.
    world_.reset();
    app_.reset();
    gProgram.preferences.botChat = previousBotChat_;
}

void HeadlessMatch::frame() {
    app_->timer()->tick();
    runWorldFrame();
}

void HeadlessMatch::frames(int count) {
    for (int i = 0; i < count; ++i) frame();
}

void HeadlessMatch::frameOfTicks(float ticks) {
    app_->timer()->tick();
    // Set after the tick, so that this value and not the timer's own step applies to the frame.
    app_->timer()->factor = ticks;
    runWorldFrame();
}

void HeadlessMatch::runWorldFrame() {
    // Cleared first, so the recorder holds the calls of the latest frame only.
    recorder_->clear();
    app_->input()->poll(*this);
    if (world_->gameOver())
        world_->gameOverFrame();
    else
        world_->runFrame();
}

std::vector<std::string> HeadlessMatch::textsDrawn() const {
    std::vector<std::string> texts;
    for (const auto& call : recorder_->calls)
        if (call.op == RecordingRenderer::Op::Text || call.op == RecordingRenderer::Op::TextInRect)
            texts.push_back(call.text);
    return texts;
}

// Keys reach the world as the application routes them: a bound command while the world takes
// commands, otherwise the world's own key handler.
void HeadlessMatch::keyDown(int keyCode, int scanCode) {
    // Bindings are looked up by scan code, while the world's handler gets the key code; 0 means
    // the key is bound to nothing.
    int command = app_->input()->pressCommandOf(scanCode);
    if (command != 0 && world_->acceptsCommands())
        world_->command(command);
    else
        world_->keyDown(keyCode);
}

void HeadlessMatch::keyUp(int keyCode, int) {
    // Releases go to the world even when the press was turned into a command.
    world_->keyUp(keyCode);
}
