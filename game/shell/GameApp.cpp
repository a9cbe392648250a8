#include "game/shell/GameApp.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "common/FileRead.h"
#include "common/FileReplace.h"
#include "game/platform/AudioDevice.h"
#include "game/platform/Format.h"
#include "game/platform/InputSystem.h"
#include "game/platform/KeyboardSource.h"
#include "game/platform/Random.h"
#include "game/platform/Renderer.h"
#include "game/platform/SoundSystem.h"
#include "game/platform/SpriteTable.h"
#include "game/replay/RecordingReader.h"
#include "game/shell/Console.h"
#include "game/shell/ConsoleCommandTable.h"
#include "game/shell/FrameTimer.h"
#include "game/shell/MatchPlayback.h"
#include "game/shell/MatchRecorder.h"
#include "game/shell/Prelog.h"
#include "game/shell/ProgramValues.h"
#include "game/shell/QuitScreen.h"
#include "game/soldier/Soldier.h"
#include "game/world/GameWorld.h"
#include "game/world/WorldConsoleCommands.h"

GameApp* gApp = nullptr;
ProgramValues gProgram;

namespace {

// Letters, digits, Space, Enter, Period and Backspace go to the open console.
bool isConsoleTypingKey(int code) {
    return (code >= letterKey('A') && code <= letterKey('Z')) ||
           (code >= KeyCode::Digit0 && code <= KeyCode::Digit0 + 9) || code == KeyCode::Space ||
           code == KeyCode::Enter || code == KeyCode::Period || code == KeyCode::Backspace;
}

// The console commands a recording's lines run again while it plays back: those that change the
// match. The others read or write the viewer's files ("mapname" names the file a later "save"
// writes), start or end matches, or change the viewer's own settings.
bool runsInPlayback(const std::string& command) {
    static constexpr const char* kReplayed[] = {"fraglimit", "god",      "give",
                                                "editor",    "animator", "maxclients"};
    for (const char* name : kReplayed)
        if (command == name) return true;
    return false;
}

std::uint32_t milliseconds() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return std::uint32_t(std::uint64_t(ts.tv_sec) * 1000u + std::uint64_t(ts.tv_nsec) / 1'000'000u);
}

}  // namespace

GameApp::GameApp(const CommandLine& options, InstallFolders folders) : folders_(std::move(folders)) {
    // "prelog.txt" shows how far a failed start got; it replaces the entry's file.
    writePrelog("------------1\n");
    log_ = std::make_unique<FileLog>("Log.txt");
    writePrelog("------------1\n2\n");
    Preferences& prefs = gProgram.preferences;
    prefs = Preferences{};
    std::string reason;
    if (prefs.read(dataFile("Data/Prefs.dat"), &reason))
        playerName_ = prefs.name();
    else
        log_->printf("Unable to read the preferences \"Data/Prefs.dat\": %s", reason.c_str());
    gRandom.seed(options.seed ? *options.seed : milliseconds());
    if (options.fixedStepCycle.size() > 1)
        timer_ = std::make_unique<FrameTimer>(fixedStepCounter(options.fixedStepCycle), kFixedStepFrequency);
    else if (options.fixedStep)
        timer_ = std::make_unique<FrameTimer>(fixedStepCounter(*options.fixedStep), kFixedStepFrequency);
    else
        timer_ = std::make_unique<FrameTimer>();
    mapList_ = scanMapFolders(dataFolders(folders_, "Data/Maps"));
    recordPath_ = options.record;
    quitAfterPlayback_ = options.headless;
    addShellConsoleCommands();
    writePrelog("------------1\n2\n3\n");
}

GameApp::~GameApp() {
    finishRecording();
    stopPlayback();  // the player's own preferences are the ones written
    Preferences& prefs = gProgram.preferences;
    prefs.setName(playerName_);
    // A failure to write is only logged.
    std::string reason;
    if (!prefs.write("Data/Prefs.dat", &reason))
        log_->printf("Unable to write the preferences \"Data/Prefs.dat\": %s", reason.c_str());
    stopSound("MenuMusic.wav");
    if (currentWorld_) lastReport_ = currentWorld_->report();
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
    renderer_->setClearColour(255, 255, 255);
    sprites_ = std::make_unique<SpriteTable>(*renderer_, *log_);
    // The player's pictures come first: of two with the same name, sprites use the first.
    for (const char* folder : {"Data", "Data/MapObjects"})
        for (const std::string& path : dataFolders(folders_, folder)) sprites_->addImageFolder(path);
    sprites_->loadTable(dataFile("Data/VTgfx.gtb"));
    console_ = std::make_unique<Console>(*renderer_);
    console_->onCommand = [this](const std::string& line) { executeConsoleLine(line); };
}

void GameApp::createInputAndSound(std::unique_ptr<KeyboardSource> keyboard,
                                  std::unique_ptr<AudioDevice> audio) {
    input_ = std::make_unique<InputSystem>(*log_, std::move(keyboard));
    input_->loadBindings(dataFile("Data/binds.cfg"));
    bindCommandKeys(*input_);

    sound_ = std::make_unique<SoundSystem>(*log_, std::move(audio));
    sound_->loadSoundTable(dataFile("Data/VTsnd.stb"),
                           [this](const std::string& path) { return dataFile(path); });
    if (!preferences().soundOn) sound_->setMuted(true);
    if (preferences().musicOn) playSound("MenuMusic.wav", true);
}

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

void GameApp::frame() {
    retiredPlaybacks_.clear();
    if (playback_) {
        playbackFrame();
        return;
    }
    tickSpeedTarget_ = timer_->speedTarget;
    timer_->tick();
    inFrameInput_ = true;
    if (input_) input_->poll(*this);
    inFrameInput_ = false;
    // A playback started by this frame's keys plays from the next frame on.
    if (playback_) return;
    if (currentWorld_) {
        if (recorder_)
            recorder_->endFrame(timer_->factor, tickSpeedTarget_,
                                input_ ? input_->keyState() : KeyboardSource::State{});
        runWorldFrame();
        return;
    }
    if (renderer_ == nullptr) return;
    // The front end's black screen is the frame's clear, not a quad over the whole screen.
    useBlackClear(true);
    renderer_->beginFrame();
    if (quitScreenShown_)
        QuitScreen::draw(*renderer_, console_ ? console_->font.get() : nullptr, gProgram.webAddress);
    else
        frontEnd_.draw(*renderer_);
    drawConsole();
    renderer_->endFrame();
}

void GameApp::runWorldFrame() {
    // The world's frame operations begin and end the renderer's frame themselves, on white.
    useBlackClear(false);
    if (currentWorld_->gameOver())
        currentWorld_->gameOverFrame();
    else
        currentWorld_->runFrame();
    if (currentWorld_->finished()) endWorld();
}

void GameApp::playbackFrame() {
    MatchPlayback* playback = playback_.get();
    // The viewer's keys: speed, Escape and the console.
    if (playback->input()) playback->input()->poll(*playback);
    if (playback_.get() != playback) return;
    if (playback->stopRequested()) {
        if (currentWorld_)
            endWorld();
        else
            stopPlayback();
        return;
    }
    RecordedFrame frame;
    std::vector<KeyEvent> events;
    for (int run = 0; run < playback->speed(); ++run) {
        const bool first = playback->reader().framesRead() == 0;
        if (!playback->reader().next(frame)) {
            logLine("Playback of %s finished.", playback->path().c_str());
            if (currentWorld_)
                endWorld();
            else
                stopPlayback();
            return;
        }
        // In the order the recorded match had them: console lines after the last frame, the
        // mouse before this one, the clock, then the keyboard's state and events.
        dispatchingRecorded_ = true;
        if (!frame.lines.empty()) runConsoleLines(frame.lines);
        for (const RecordedMouse& m : frame.mouse) {
            if (m.button == 0)
                mouseMoved(m.x, m.y);
            else
                mouseButton(m.button, m.down, m.x, m.y);
        }
        if (!(first && playback->header().firstFrameInStartTick)) {
            timer_->speedTarget = frame.speedTarget;
            timer_->step(frame.step);
        }
        events.clear();
        for (const RecordedKey& key : frame.keys) events.push_back({key.scanCode, key.down});
        if (input_) input_->replay(frame.held, events, *this);
        dispatchingRecorded_ = false;
        if (playback_.get() != playback) return;
        if (!currentWorld_) {
            stopPlayback();
            return;
        }
        runWorldFrame();
        if (playback_.get() != playback) return;
    }
}

void GameApp::useBlackClear(bool black) {
    if (renderer_ == nullptr || black == blackClear_) return;
    blackClear_ = black;
    if (black)
        renderer_->setClearColour(0, 0, 0);
    else
        renderer_->setClearColour(255, 255, 255);
}

void GameApp::endWorld() {
    finishRecording();
    lastReport_ = currentWorld_->report();
    currentWorld_.reset();
    if (preferences().musicOn) playSound("MenuMusic.wav", true);
    frontEnd_.menuIndex = 0;
    frontEnd_.screen = kMainMenu;
    setSpeedTarget(1.0f);
    if (playback_) {
        stopPlayback();
        if (quitAfterPlayback_) quitRequested_ = true;
    }
}

void GameApp::finishRecording() {
    if (!recorder_) return;
    std::unique_ptr<MatchRecorder> recorder = std::move(recorder_);
    if (recorder->frameCount() > 0) recorder->save(recordPath_, *log_);
}

void GameApp::stopPlayback() {
    if (!playback_) return;
    MatchPlayback& playback = *playback_;
    std::swap(input_, playback.input());
    gProgram.preferences = playback.savedPreferences;
    playerName_ = playback.savedPlayerName;
    // The playback may be listening to the keyboard poll that ended it.
    retiredPlaybacks_.push_back(std::move(playback_));
    // The clock goes on from now, not from the last frame it measured before the playback.
    timer_->tick();
}

bool GameApp::startPlayback(const std::string& path) {
    auto refuse = [&](const std::string& why) {
        std::string line = "Cannot play back \"" + path + "\": " + why + ".";
        if (console_) console_->printText(line);
        log_->write(line);
        return false;
    };
    if (!console_) return refuse("the game has no console yet");
    std::string bytes;
    std::string error;
    if (!readWholeFile(path, RecordingFormat::kMaxFileSize, bytes, &error)) return refuse(error);
    RecordingReader reader;
    if (!reader.open(std::move(bytes), &error)) return refuse(error);
    const RecordingHeader& header = reader.header();
    std::string mapBytes;
    if (!readWholeFile(dataFile("Data/Maps/" + header.mapName), GameMap::kMaxFileSize, mapBytes, &error))
        return refuse("its map " + header.mapName + " is missing (" + error + ")");
    if (mapBytes.size() != header.mapSize || mapHash(mapBytes) != header.mapHash)
        return refuse("its map " + header.mapName + " has changed since it was recorded");

    finishRecording();
    stopPlayback();
    if (currentWorld_) {
        lastReport_ = currentWorld_->report();
        currentWorld_.reset();
    }
    auto viewerKey = [this](int keyCode) {
        if (!console_) return false;
        if (keyCode == KeyCode::Grave) {
            console_->toggle();
            return true;
        }
        if (!console_->isOpen() || !isConsoleTypingKey(keyCode)) return false;
        InputSystem* viewer = playback_ ? playback_->input().get() : nullptr;
        bool shift =
            viewer && (viewer->isKeyDown(KeyCode::LeftShift) || viewer->isKeyDown(KeyCode::RightShift));
        console_->typeKey(keyCode, shift);
        return true;
    };
    auto playback = std::make_unique<MatchPlayback>(std::move(reader), path, viewerKey);
    const RecordingHeader& h = playback->header();
    playback->savedPreferences = gProgram.preferences;
    playback->savedPlayerName = playerName_;
    Preferences& prefs = gProgram.preferences;
    prefs.graphicsQuality = h.graphicsQuality;
    prefs.dynamicEffectsScaling = h.dynamicEffectsScaling;
    prefs.botChat = h.botChat;
    prefs.arcadeMode = h.arcadeMode;
    playerName_ = h.playerName;
    bindCommandKeys(*playback->input());
    std::swap(input_, playback->input());
    if (console_->isOpen() != h.consoleOpen) console_->toggle();
    playback_ = std::move(playback);
    logLine("Playing back %s.", path.c_str());
    if (!startMatchOfType(h.mapName, h.gameType, h.players, h.fragLimit, &h)) {
        stopPlayback();
        return false;
    }
    return true;
}

int GameApp::playbackSpeed() const {
    return playback_ ? playback_->speed() : 1;
}

bool GameApp::consoleOpenForPlay() const {
    if (playback_) return playback_->consoleOpen;
    return console_ && console_->isOpen();
}

bool GameApp::startMatch(const std::string& mapName, const std::string& typeWord, int maxClients,
                         std::optional<int> fragLimit) {
    int type = kFreeForAll;
    if (typeWord == "team") type = kTeamGame;
    if (typeWord == "ctf") type = kCaptureTheFlag;
    return startMatchOfType(mapName, type, maxClients, fragLimit, nullptr);
}

void GameApp::endMatchForNext() {
    finishRecording();
    stopPlayback();
    if (!currentWorld_) return;
    // The old match is only deleted: the next one starts at once, so the menu music is not
    // started in between. A slow motion it was in must not carry over, though.
    lastReport_ = currentWorld_->report();
    currentWorld_.reset();
    setSpeedTarget(1.0f);
}

bool GameApp::startMatchOfType(const std::string& mapName, int type, int maxClients,
                               std::optional<int> fragLimit, const RecordingHeader* playback) {
    // A match needs its human player; a count below one would leave the world without soldier 0.
    if (maxClients < 1) maxClients = 1;
    // The map is read before anything of the running match ends: a file that does not open, is
    // no regular file (a pipe would block the game) or is not a whole, sane map leaves the match
    // (or the playback, or the menu) as it was.
    GameMap map;
    std::string bytes;
    if (mapName != "new.vtm") {
        console_->print("Loading map %s...", mapName.c_str());
        std::string path = dataFile("Data/Maps/" + mapName);
        std::string reason = "not a whole map file";
        if (!readWholeFile(path, GameMap::kMaxFileSize, bytes, &reason) ||
            !map.readMap(std::string_view(bytes))) {
            console_->print("Unable to open map \"%s\"... (%s)", path.c_str(), reason.c_str());
            return false;
        }
    }
    // A playback has set itself up for its match; anything else ends what runs now.
    if (!playback) endMatchForNext();
    if (mapName == "new.vtm") {
        stopSound("MenuMusic.wav");
        currentWorld_ = std::make_unique<GameWorld>(maxClients, kFreeForAll);
        currentWorld_->command(KeyCommand::Editor);
        timer_->tick();
        currentWorld_->start();
        return true;
    }
    // The match's random numbers start here: a recording keeps the seed, and its playback
    // seeds the shared generator with it. A match that is not played back goes on with the
    // generator as it stands.
    if (playback) {
        gRandom.seed(playback->seed);
        timer_->speed = playback->startSpeed;
        timer_->speedTarget = playback->startSpeedTarget;
        mouse_ = {playback->startMouseX, playback->startMouseY};
    }
    RecordingHeader header;
    header.seed = gRandom.state();
    header.startSpeed = timer_->speed;
    header.startSpeedTarget = timer_->speedTarget;
    header.startMouseX = mouse_.x;
    header.startMouseY = mouse_.y;
    header.mapName = mapName;
    header.mapSize = std::uint32_t(bytes.size());
    header.mapHash = mapHash(bytes);
    stopSound("MenuMusic.wav");
    currentWorld_ = std::make_unique<GameWorld>(maxClients, type);
    currentWorld_->setMap(std::move(map));
    currentWorld_->setMapName(mapName);
    if (fragLimit) currentWorld_->setFragLimit(*fragLimit);
    console_->print("Load successful.");
    if (playback)
        timer_->step(playback->startStep);
    else
        timer_->tick();
    currentWorld_->start();
    if (playback) return true;

    const Preferences& prefs = gProgram.preferences;
    header.gameType = type;
    header.players = maxClients > 128 ? 128 : maxClients;
    // The limit the match runs with: the menu's, or the world's own for the other starts.
    header.fragLimit = currentWorld_->fragLimit();
    header.graphicsQuality = prefs.graphicsQuality;
    header.dynamicEffectsScaling = prefs.dynamicEffectsScaling;
    header.botChat = prefs.botChat;
    header.arcadeMode = prefs.arcadeMode;
    header.consoleOpen = console_->isOpen();
    header.firstFrameInStartTick = inFrameInput_;
    header.playerName = playerName_;
    if (input_)
        for (int action = 0; action < RecordingFormat::kActionCount; ++action)
            header.keyOfAction[std::size_t(action)] = std::uint8_t(input_->keyOfAction(action));
    header.startStep = timer_->factor;
    recorder_ = std::make_unique<MatchRecorder>(std::move(header));
    return true;
}

void GameApp::mouseButton(int button, bool down, float x, float y) {
    // While a recording plays, only its own mouse reaches the match.
    if (playback_ && !dispatchingRecorded_) return;
    if (recorder_) recorder_->addMouse(button, down, x, y);
    placeMouse(x, y);
    if (!currentWorld_) return;
    const int mx = int(mouse_.x), my = int(mouse_.y);
    if (button == 1 && down) currentWorld_->leftButtonDown(mx, my);
    if (button == 1 && !down) currentWorld_->leftButtonUp(mx, my);
    if (button == 3 && down) currentWorld_->rightButtonDown(mx, my);
    if (button == 3 && !down) currentWorld_->rightButtonUp(mx, my);
}

void GameApp::mouseMoved(float x, float y) {
    if (playback_ && !dispatchingRecorded_) return;
    // A move is recorded as button 0.
    if (recorder_) recorder_->addMouse(0, false, x, y);
    placeMouse(x, y);
}

void GameApp::placeMouse(float x, float y) {
    // Whole units, as screen pixels are in the 800 x 600 full-screen mode: the editor snaps
    // to a grid of 8 only from whole coordinates. A position that is no number stays put.
    if (std::isfinite(x) && std::isfinite(y)) mouse_ = {std::floor(x), std::floor(y)};
}

std::optional<MatchReport> GameApp::matchReport() const {
    if (currentWorld_) return currentWorld_->report();
    return lastReport_;
}

float GameApp::frameDelta() const {
    return timer_->factor * timer_->speed;
}

float GameApp::framesPerSecond() const {
    return timer_->fps;
}

float GameApp::gameSpeed() const {
    return timer_->speed;
}

void GameApp::setSpeedTarget(float target) {
    timer_->speedTarget = target;
}

float GameApp::averageFrameStep() const {
    return timer_->averageFactor();
}

void GameApp::restartFrameAverage() {
    timer_->reset();
}

const Preferences& GameApp::preferences() const {
    return gProgram.preferences;
}

bool GameApp::isKeyDown(int keyCode) const {
    return input_ && input_->isKeyDown(keyCode);
}

bool GameApp::isActionDown(int action) const {
    return input_ && input_->isActionDown(action);
}

const Sprite* GameApp::sprite(int id) const {
    return sprites_ ? sprites_->sprite(id) : nullptr;
}

void GameApp::drawConsole() {
    if (playback_ && renderer_) {
        // Bottom right, clear of the score list on the left.
        renderer_->fillRect(496, 578, 800, 600, makeColour(0, 0, 0, 160));
        renderer_->drawText(console_ ? console_->font.get() : nullptr, 504, 581, makeColour(255, 255, 255),
                            "REPLAY %dx   1/2/4: speed   Esc: stop", playback_->speed());
    }
    if (console_ && renderer_) console_->draw(*renderer_);
}

void GameApp::printToConsole(const char* format, ...) {
    if (!console_ || format == nullptr || format[0] == '\0') return;
    va_list args;
    va_start(args, format);
    std::string text = formatV(format, args);
    va_end(args);
    console_->printText(text);
}

bool GameApp::effectsAllowed(int level) const {
    const Preferences& prefs = gProgram.preferences;
    if (!prefs.dynamicEffectsScaling) return level <= prefs.graphicsQuality;
    float fps = timer_->fps;
    if (fps >= 60) return true;
    if (fps >= 30) return level <= 1;
    if (fps >= 10) return level == 0;
    return false;
}

int GameApp::soundId(const std::string& name) const {
    return sound_ ? sound_->findSound("Data/Sound/" + name) : -1;
}

void GameApp::playSoundId(int id, bool loop) {
    if (sound_) sound_->play(id, loop);
}

void GameApp::playSound(const std::string& name, bool loop) {
    playSoundId(soundId(name), loop);
}

void GameApp::stopSound(const std::string& name) {
    if (sound_) sound_->stop(soundId(name));
}

int GameApp::spriteId(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vsnprintf(nameBuffer_, sizeof nameBuffer_, format, args);
    va_end(args);
    return sprites_ ? sprites_->spriteIndex(nameBuffer_) : 0;
}

void GameApp::logLine(const char* format, ...) {
    if (format == nullptr || format[0] == '\0') return;
    va_list args;
    va_start(args, format);
    std::string text = formatV(format, args);
    va_end(args);
    log_->write(text);
}

void GameApp::keyDown(int keyCode, int scanCode) {
    // While a recording plays, only its own keys reach the game (a playback started by a key
    // of this poll takes the rest of the poll's keys away from the match).
    if (playback_ && !dispatchingRecorded_) return;
    if (recorder_) recorder_->addKey(scanCode, true);
    if (keyCode == KeyCode::Grave && console_) {
        console_->toggle();
        if (playback_) playback_->consoleOpen = !playback_->consoleOpen;
        return;
    }
    if (console_ && consoleOpenForPlay() && isConsoleTypingKey(keyCode)) {
        bool shift =
            input_ && (input_->isKeyDown(KeyCode::LeftShift) || input_->isKeyDown(KeyCode::RightShift));
        console_->typeKey(keyCode, shift);
        return;
    }
    if (currentWorld_ && input_ && currentWorld_->acceptsCommands()) {
        int command = input_->pressCommandOf(scanCode);
        if (command != 0) {
            executeCommand(command);
            return;
        }
    }
    keyDownHandler(keyCode);
}

void GameApp::keyUp(int keyCode, int scanCode) {
    if (playback_ && !dispatchingRecorded_) return;
    if (recorder_) recorder_->addKey(scanCode, false);
    if (currentWorld_) currentWorld_->keyUp(keyCode);
}

void GameApp::keyDownHandler(int keyCode) {
    if (currentWorld_) {
        currentWorld_->keyDown(keyCode);
    } else if (quitScreenShown_) {
        quitRequested_ = true;
        if (keyCode == KeyCode::V) openWebSiteOnExit_ = true;
    } else {
        frontEnd_.keyDown(keyCode);
    }
}

void GameApp::rescanMapList() {
    mapList_ = scanMapFolders(dataFolders(folders_, "Data/Maps"));
}

void GameApp::executeCommand(int command) {
    if (command == KeyCommand::None) return;
    if (command == KeyCommand::NewMap) {
        startMatch("new.vtm", "ffa", gProgram.maxClients);
        return;
    }
    if (currentWorld_) currentWorld_->command(command);
}

void GameApp::executeConsoleLine(const std::string& line) {
    std::vector<std::string> words = splitWords(line);
    // A recording is a file people share: of its console lines only those that change the match
    // run again.
    if (dispatchingRecorded_ && (words.empty() || !runsInPlayback(words[0]))) return;
    commands_.execute(words, currentWorld_ != nullptr);
}

void GameApp::runConsoleLines(const std::vector<std::string>& lines) {
    if (!console_) return;
    for (const std::string& line : lines) {
        std::size_t first = console_->lines.size();
        if (recorder_) recorder_->addLine(line);
        console_->submit(line);
        logConsoleLinesFrom(first);
    }
}

void GameApp::runConsoleCommand(const std::vector<std::string>& words) {
    if (!console_) return;
    std::size_t first = console_->lines.size();
    if (recorder_) {
        std::string line;
        for (const std::string& w : words) line += (line.empty() ? "" : " ") + w;
        recorder_->addLine(line);
    }
    commands_.execute(words, currentWorld_ != nullptr);
    logConsoleLinesFrom(first);
}

void GameApp::logConsoleLinesFrom(std::size_t first) {
    // A "quit" or a failed start may have run: the console is still there, the log too.
    for (std::size_t i = first; console_ && i < console_->lines.size(); ++i) log_->write(console_->lines[i]);
}

void GameApp::addShellConsoleCommands() {
    using Words = std::vector<std::string>;
    commands_.add("quit", "quit - ends the program at once", false,
                  [this](const Words&) { quitRequested_ = true; });
    commands_.add("mute", "mute - sound off or on", false, [this](const Words&) {
        if (!sound_) return;
        sound_->flipMutedKeepingSounds();
        printToConsole("Sound %s.", sound_->isMuted() ? "OFF" : "ON");
    });
    commands_.add("maplist", "maplist - lists the maps", false, [this](const Words&) {
        for (const MapListEntry& entry : scanMapFolders(dataFolders(folders_, "Data/Maps")))
            printToConsole("%s", entry.fileName.substr(0, entry.fileName.size() - 4).c_str());
    });
    commands_.add("map", "map NAME [PLAYERS [ffa|team|ctf]] - starts a match on the map", false,
                  [this](const Words& words) { mapCommand(words); });
    commands_.add("save", "save [NAME] - writes the map of the match to Data/Maps", false,
                  [this](const Words& words) { saveCommand(words); });
    commands_.add("maxclients", "maxclients N - the number of players of the match", false,
                  [this](const Words& words) {
                      if (!currentWorld_)
                          printToConsole("No game running.");
                      else if (words.size() < 2)
                          printToConsole("Not enough parameter thingies...");
                      else
                          currentWorld_->setPlayerCount(consoleDecimal(words[1]));
                  });
    commands_.add("replay", "replay NAME - plays back Demos/NAME.vtd (1 2 4: speed, Escape: stop)", false,
                  [this](const Words& words) { replayCommand(words); });
    commands_.add("help", "help - lists the commands", false, [this](const Words&) {
        for (const ConsoleCommandTable::Command& c : commands_.commands())
            printToConsole("%s", c.help.c_str());
    });
    addWorldConsoleCommands(commands_, [this] { return currentWorld_.get(); });
}

void GameApp::mapCommand(const std::vector<std::string>& words) {
    if (words.size() < 2) {
        printToConsole("Not enough parameter thingies...");
        return;
    }
    int players = words.size() > 2 ? consoleDecimal(words[2]) : 6;
    if (players > 128) players = 128;
    // The match that runs ends only once the new map has read.
    startMatch(words[1] + ".vtm", words.size() > 3 ? words[3] : "ffa", players);
}

void GameApp::saveCommand(const std::vector<std::string>& words) {
    if (!currentWorld_) {
        printToConsole("No map loaded.");
        return;
    }
    // "new.vtm" is no file to the game: choosing it opens an empty map, so a map saved under
    // that name could never be played or edited again.
    if (words.size() < 2 && currentWorld_->mapName() == "new.vtm") {
        printToConsole("%s", "Give the new map a name: save NAME");
        return;
    }
    std::string path = "Data/Maps/" + (words.size() > 1 ? words[1] + ".vtm" : currentWorld_->mapName());
    // The map goes to a temporary file renamed over the old one, so a save that fails part-way
    // keeps the old map.
    std::string bytes;
    currentWorld_->map().writeMap(bytes);
    // An installed game's player folder has no maps folder until the first save.
    std::error_code ignored;
    if (folders_.installed) std::filesystem::create_directories("Data/Maps", ignored);
    std::string reason;
    if (!replaceFileContents(path, bytes.data(), bytes.size(), &reason)) {
        printToConsole("Could not open \"%s\". (%s)", path.c_str(), reason.c_str());
        return;
    }
    if (words.size() > 1) currentWorld_->setMapName(words[1] + ".vtm");
    printToConsole("Saved map to \"%s\".", path.c_str());
}

void GameApp::replayCommand(const std::vector<std::string>& words) {
    if (words.size() < 2) {
        printToConsole("Not enough parameter thingies...");
        return;
    }
    // Only recordings in "Demos/" play from the console: a name, not a path.
    std::string name = words[1];
    if (!isPlainFileName(name)) {
        printToConsole("Give the name of a recording in Demos/, not a path.");
        return;
    }
    if (name.size() < 4 || name.compare(name.size() - 4, 4, ".vtd") != 0) name += ".vtd";
    startPlayback("Demos/" + name);
}
