// Starting and ending matches: reading the map, making the world, recording the match, and
// playing a recording back in place of the clock and the keyboard.

#include "game/shell/GameApp.h"

#include "common/FileRead.h"
#include "game/platform/InputSystem.h"
#include "game/platform/Random.h"
#include "game/replay/RecordingReader.h"
#include "game/shell/Console.h"
#include "game/shell/FrameTimer.h"
#include "game/shell/MatchPlayback.h"
#include "game/shell/MatchRecorder.h"
#include "game/shell/NetPlay.h"
#include "game/shell/ProgramValues.h"
#include "game/world/GameWorld.h"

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
        if (playback->people) {
            // A network match's frame, as every peer ran it: the people first, then the clock.
            playback->people->applyEvents(frame.events, *currentWorld_, false,
                                          [this](const std::string& line) { netLine(line); });
            playback->people->play(frame.persons, *currentWorld_);
            soldierZeroName_ = playback->people->soldierZeroName();
            // The camera follows the recording machine's person, as it did in the match.
            const NetPlayer* own = playback->people->player(playback->header().ownPeer);
            currentWorld_->setViewedSoldier(own ? own->soldier() : 0);
            timer_->speedTarget = frame.speedTarget;
            timer_->step(frame.step);
            dispatchingRecorded_ = false;
            runWorldFrame();
            if (playback_.get() != playback) return;
            continue;
        }
        if (!(first && playback->header().firstFrameInStartTick)) {
            timer_->speedTarget = frame.speedTarget;
            timer_->step(frame.step);
        }
        events.clear();
        const RecordedPerson& player = frame.persons.at(0);
        for (const RecordedKey& key : player.keys) events.push_back({key.scanCode, key.down});
        if (input_) input_->replay(player.held, events, *this);
        applyPlayerInput(player);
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

void GameApp::endWorld() {
    finishRecording();
    lastReport_ = reportOfWorld();
    currentWorld_.reset();
    paused_ = false;
    closeNetwork();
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
        lastReport_ = reportOfWorld();
        currentWorld_.reset();
        paused_ = false;
    }
    auto viewerKey = [this](int keyCode) {
        if (!console_) return false;
        if (keyCode == KeyCode::Grave) {
            console_->toggle();
            return true;
        }
        if (!console_->isOpen() || !Console::isTypingKey(keyCode)) return false;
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
    if (h.network && currentWorld_) {
        // The people of a network match take their soldiers by the recorded events.
        playback_->people = std::make_unique<NetPeople>();
        soldierZeroName_ = "Bot";
        currentWorld_->setLockstep(true);
        currentWorld_->setPersonInput(0, nullptr);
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
        currentWorld_ = std::make_unique<GameWorld>(*this, maxClients, kFreeForAll);
        currentWorld_->setPersonInput(0, &keyboardInput_);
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
    // The pad's and the mouse's presses count from the match's start, the same live and in its
    // playback.
    padReader_.reset();
    lastMouseButtons_ = 0;
    keyboardInput_.setPointing(0, std::nullopt);
    currentWorld_ = std::make_unique<GameWorld>(*this, maxClients, type);
    currentWorld_->setPersonInput(0, &keyboardInput_);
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
    header.keyOfAction = actionKeys();
    header.startStep = timer_->factor;
    header.version = RecordingFormat::kVersionWithoutPeople;
    const std::uint32_t seed = header.seed;
    recorder_ = std::make_unique<MatchRecorder>(std::move(header));
    startHosting(seed);
    return true;
}

std::optional<MatchReport> GameApp::matchReport() const {
    if (currentWorld_) return reportOfWorld();
    return lastReport_;
}
