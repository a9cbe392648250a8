// The application object: the subsystems it makes, in order, and deletes, in the reverse order
// (the world first).

#include "game/shell/GameApp.h"

#include <ctime>

#include "game/platform/AudioDevice.h"
#include "game/platform/InputSystem.h"
#include "game/platform/KeyboardSource.h"
#include "game/platform/Random.h"
#include "game/platform/Renderer.h"
#include "game/platform/SoundSystem.h"
#include "game/platform/SpriteTable.h"
#include "game/shell/Console.h"
#include "game/shell/FrameTimer.h"
#include "game/shell/MatchPlayback.h"
#include "game/shell/MatchRecorder.h"
#include "game/shell/NetPlay.h"
#include "game/shell/Prelog.h"
#include "game/shell/ProgramValues.h"
#include "game/world/GameWorld.h"

namespace {

// Wall-clock time in milliseconds, cut to its low 32 bits: 5 s and 250'000'000 ns give 5250. The
// sum is made in 64 bits before the cut, and the result wraps about every 49.7 days, so it suits a
// seed but not measuring time.
std::uint32_t milliseconds() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return std::uint32_t(std::uint64_t(ts.tv_sec) * 1000u + std::uint64_t(ts.tv_nsec) / 1'000'000u);
}

}  // namespace

GameApp* gApp = nullptr;
ProgramValues gProgram;

// folders_ is filled before the body runs, because dataFile() and rescanMapList() look paths up
// through it. The folders parameter has been moved from by then.
GameApp::GameApp(const CommandLine& options, InstallFolders folders) : folders_(std::move(folders)) {
    // "prelog.txt" shows how far a failed start got; it replaces the entry's file.
    writePrelog("------------1\n");
    // Made before the preferences are read, since a failed read is reported through it.
    log_ = std::make_unique<FileLog>("Log.txt");
    // Each call passes all the marks so far. A file that ends at 2 means the log was made but the
    // constructor did not finish.
    writePrelog("------------1\n2\n");
    Preferences& prefs = gProgram.preferences;
    // gProgram is a global that outlives this object, so the defaults are put back before reading.
    // If the read fails, playerName_ stays "Player".
    prefs = Preferences{};
    std::string reason;
    if (prefs.read(dataFile("Data/Prefs.dat"), &reason))
        playerName_ = prefs.name();
    else
        log_->printf("Unable to read the preferences \"Data/Prefs.dat\": %s", reason.c_str());
    // The test is whether a seed was given, not its value, so a seed of 0 is used too.
    gRandom.seed(options.seed ? *options.seed : milliseconds());
    // A cycle needs at least two steps to count. With one or none, the single fixed step decides,
    // and without that the timer runs on its default clock.
    if (options.fixedStepCycle.size() > 1)
        timer_ = std::make_unique<FrameTimer>(fixedStepCounter(options.fixedStepCycle), kFixedStepFrequency);
    else if (options.fixedStep)
        timer_ = std::make_unique<FrameTimer>(fixedStepCounter(*options.fixedStep), kFixedStepFrequency);
    else
        timer_ = std::make_unique<FrameTimer>();
    rescanMapList();
    recordPath_ = options.record;
    hostPort_ = options.host;
    netLoss_ = options.netLoss;
    headless_ = options.headless;
    // The destructor writes savedPlayerName_ back when it is set, so the name for this run does
    // not replace the player's own.
    if (!options.name.empty()) {
        savedPlayerName_ = playerName_;
        playerName_ = options.name;
    }
    quitAfterPlayback_ = options.headless;
    addShellConsoleCommands();
    writePrelog("------------1\n2\n3\n");
}

GameApp::~GameApp() {
    finishRecording();
    stopPlayback();  // the player's own preferences are the ones written
    if (currentWorld_) lastReport_ = reportOfWorld();
    closeNetwork();
    Preferences& prefs = gProgram.preferences;
    prefs.setName(savedPlayerName_.empty() ? playerName_ : savedPlayerName_);
    // A failure to write is only logged.
    std::string reason;
    if (!prefs.write("Data/Prefs.dat", &reason))
        log_->printf("Unable to write the preferences \"Data/Prefs.dat\": %s", reason.c_str());
    stopSound("MenuMusic.wav");
    if (currentWorld_) lastReport_ = reportOfWorld();
    // The order is spelled out because members left to themselves go in reverse order of
    // declaration, which would delete log_ and console_ before the world. The sprite table and
    // console were built on the renderer, so they go before it.
    currentWorld_.reset();
    console_.reset();
    sprites_.reset();
    timer_.reset();
    sound_.reset();
    input_.reset();
    renderer_.reset();
    log_->close();
}

void GameApp::createRenderer(std::unique_ptr<Renderer> renderer) {
    renderer_ = std::move(renderer);
    // White matches blackClear_, which starts false.
    renderer_->setClearColour(255, 255, 255);
    sprites_ = std::make_unique<SpriteTable>(*renderer_, *log_);
    // The player's pictures come first: of two with the same name, sprites use the first.
    for (const char* folder : {"Data", "Data/MapObjects"})
        for (const std::string& path : dataFolders(folders_, folder)) sprites_->addImageFolder(path);
    sprites_->loadTable(dataFile("Data/VTgfx.gtb"));
    console_ = std::make_unique<Console>(*renderer_);
    // The console keeps a pointer to this object. The destructor deletes the console in its body,
    // while that pointer is still good.
    console_->onCommand = [this](const std::string& line) { executeConsoleLine(line); };
}

void GameApp::createInputAndSound(std::unique_ptr<KeyboardSource> keyboard,
                                  std::unique_ptr<AudioDevice> audio) {
    input_ = std::make_unique<InputSystem>(*log_, std::move(keyboard));
    input_->loadBindings(dataFile("Data/binds.cfg"));
    // Comes after loadBindings(), because the action commands go on the keys the actions have at
    // this moment.
    bindCommandKeys(*input_);

    sound_ = std::make_unique<SoundSystem>(*log_, std::move(audio));
    // Sound files are found through dataFile() as well, so a player's copy replaces a shipped one.
    sound_->loadSoundTable(dataFile("Data/VTsnd.stb"),
                           [this](const std::string& path) { return dataFile(path); });
    if (!preferences().soundOn) sound_->setMuted(true);
    if (preferences().musicOn) playSound("MenuMusic.wav", true);
}

// bindKeyPress ties a command to a fixed key, bindActionPress to the key an action has now. A
// later change of that key needs resetCommandBindings().
void GameApp::bindCommandKeys(InputSystem& in) {
    in.bindKeyPress(KeyCode::F12, KeyCommand::Screenshot);
    in.bindKeyPress(KeyCode::V, KeyCommand::AnimatorPlay);
    in.bindKeyPress(letterKey('U'), KeyCommand::AnimatorUpperBody);
    in.bindActionPress(Action::FirePrimary, KeyCommand::FirePrimary);
    in.bindActionPress(Action::FireSecondary, KeyCommand::FireSecondary);
    in.bindActionPress(Action::NextWeapon, KeyCommand::NextWeapon);
    in.bindActionPress(Action::PrevWeapon, KeyCommand::PrevWeapon);
    in.bindActionPress(Action::Unnamed, KeyCommand::Crouch);
    in.bindKeyPress(functionKey(6), KeyCommand::F6Key);
    in.bindKeyPress(KeyCode::Period, KeyCommand::PeriodKey);
    in.bindKeyPress(KeyCode::NumpadPlus, KeyCommand::NumpadPlusKey);
}

void GameApp::resetCommandBindings() {
    if (!input_) return;
    // Without this, a command would also stay on the key its action had before.
    input_->clearPressBindings();
    bindCommandKeys(*input_);
}

void GameApp::endMatchForNext() {
    finishRecording();
    stopPlayback();
    if (!currentWorld_) return;
    // The old match is only deleted: the next one starts at once, so the menu music is not
    // started in between. A slow motion it was in must not carry over, though.
    lastReport_ = reportOfWorld();
    // Follows the report, which takes the role, people and peers from the network match dropped
    // here.
    closeNetwork();
    currentWorld_.reset();
    paused_ = false;
    setSpeedTarget(1.0f);
}

const Preferences& GameApp::preferences() const {
    return gProgram.preferences;
}

// Replaces the whole list, so references and row numbers taken from mapList() earlier no longer
// hold.
void GameApp::rescanMapList() {
    mapList_ = scanMapFolders(dataFolders(folders_, "Data/Maps"));
}
