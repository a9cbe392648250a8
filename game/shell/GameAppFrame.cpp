// One frame of the program (the match's or the front end's) and the routing of every key and
// mouse event: the console first, then the bound commands, then the match or the menus.

#include "game/shell/GameApp.h"

#include <cmath>

#include "game/platform/InputSystem.h"
#include "game/platform/KeyboardSource.h"
#include "game/platform/Renderer.h"
#include "game/shell/Console.h"
#include "game/shell/FrameTimer.h"
#include "game/shell/MatchPlayback.h"
#include "game/shell/MatchRecorder.h"
#include "game/shell/NetPlay.h"
#include "game/shell/ProgramValues.h"
#include "game/shell/QuitScreen.h"
#include "game/world/GameWorld.h"

void GameApp::frame() {
    retiredPlaybacks_.clear();
    if (net_) {
        netFrame();
        return;
    }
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
    const RecordedPerson pointing = gatherPlayerInput();
    applyPlayerInput(pointing);
    if (playback_) return;
    if (currentWorld_) {
        if (recorder_) {
            RecordedPerson& player = recorder_->player();
            player.aimAngle = pointing.aimAngle;
            player.mouseButtons = pointing.mouseButtons;
            player.wheel = pointing.wheel;
            player.padButtons = pointing.padButtons;
            player.padAxes = pointing.padAxes;
            recorder_->endFrame(timer_->factor, tickSpeedTarget_,
                                input_ ? input_->keyState() : KeyboardSource::State{});
        }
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
    if (paused_ && currentWorld_->canPause()) {
        // A paused frame is no frame of the match: the clock's average leaves it out too.
        timer_->factorSum -= timer_->factor;
        timer_->factorCount -= 1;
        currentWorld_->pausedFrame();
        return;
    }
    paused_ = false;
    if (currentWorld_->gameOver())
        currentWorld_->gameOverFrame();
    else
        currentWorld_->runFrame();
    if (currentWorld_->finished()) endWorld();
}

void GameApp::useBlackClear(bool black) {
    if (renderer_ == nullptr || black == blackClear_) return;
    blackClear_ = black;
    if (black)
        renderer_->setClearColour(0, 0, 0);
    else
        renderer_->setClearColour(255, 255, 255);
}

void GameApp::mouseButton(int button, bool down, float x, float y) {
    // While a recording plays, only its own mouse reaches the match.
    if (playback_ && !dispatchingRecorded_) return;
    if (recorder_) recorder_->addMouse(button, down, x, y);
    placeMouse(x, y);
    // Held for the match's fire actions; the match reads them once a frame.
    const int bit = button == 1 ? 1 : button == 3 ? 2 : 0;
    if (bit != 0 && !dispatchingRecorded_)
        heldMouseButtons_ = std::uint8_t(down ? heldMouseButtons_ | bit : heldMouseButtons_ & ~bit);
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
    if (!dispatchingRecorded_) mouseMovedThisFrame_ = true;
    mouseEverMoved_ = true;
}

void GameApp::placeMouse(float x, float y) {
    // Whole units, as screen pixels are in the 800 x 600 full-screen mode: the editor snaps
    // to a grid of 8 only from whole coordinates. A position that is no number stays put.
    if (std::isfinite(x) && std::isfinite(y)) mouse_ = {std::floor(x), std::floor(y)};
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
    if (console_ && consoleOpenForPlay() && Console::isTypingKey(keyCode)) {
        bool shift =
            input_ && (input_->isKeyDown(KeyCode::LeftShift) || input_->isKeyDown(KeyCode::RightShift));
        console_->typeKey(keyCode, shift);
        return;
    }
    if (net_ && currentWorld_) {
        netKeyDown(keyCode, scanCode);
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
    if (net_ && currentWorld_) net_->addOwnKey(scanCode, false);
    if (currentWorld_) currentWorld_->keyUp(keyCode);
}

void GameApp::keyDownHandler(int keyCode) {
    if (currentWorld_ && keyCode == letterKey('P')) {
        togglePause();
        return;
    }
    if (currentWorld_) {
        currentWorld_->keyDown(keyCode);
    } else if (quitScreenShown_) {
        quitRequested_ = true;
        if (keyCode == KeyCode::V) openWebSiteOnExit_ = true;
    } else {
        frontEnd_.keyDown(keyCode);
    }
}

void GameApp::executeCommand(int command) {
    if (command == KeyCommand::None) return;
    if (command == KeyCommand::NewMap) {
        startMatch("new.vtm", "ffa", gProgram.maxClients);
        return;
    }
    if (currentWorld_) currentWorld_->command(command);
}
