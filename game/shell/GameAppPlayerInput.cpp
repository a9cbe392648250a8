// The person at this machine beyond the keyboard: the mouse's aim, buttons and wheel and the
// game pad, gathered once a frame, recorded with the frame and applied the same way when a
// recording plays back; and the pause.

#include <cmath>

#include "game/platform/InputSystem.h"
#include "game/shell/Console.h"
#include "game/shell/FrameTimer.h"
#include "game/shell/GameApp.h"
#include "game/shell/MatchPlayback.h"
#include "game/shell/NetPlay.h"
#include "game/shell/PointingCommands.h"
#include "game/soldier/AimRule.h"
#include "game/weapons/WorldCamera.h"
#include "game/world/GameWorld.h"

namespace {

constexpr int kKeyP = letterKey('P');
constexpr int kKeyY = letterKey('Y');
constexpr int kKeyN = letterKey('N');

// The right stick's direction as a point this far from the hand.
constexpr float kStickReach = 100;

}  // namespace

void GameApp::setPad(std::unique_ptr<PadSource> pad) {
    pad_ = std::move(pad);
    padReader_.reset();
}

void GameApp::mouseWheel(int notches) {
    if (playback_ && !dispatchingRecorded_) return;
    wheelNotches_ += notches;
}

bool GameApp::olderRecordingPlays() const {
    return playback_ && playback_->header().version < 3;
}

bool GameApp::matchTakesPointing() const {
    return currentWorld_ && !currentWorld_->editor() && !currentWorld_->animator() &&
           !currentWorld_->gameOver() && !consoleOpenForPlay();
}

bool GameApp::wantsPointerConfined() const {
    return matchTakesPointing() && !paused_ && !playback_;
}

RecordedPerson GameApp::gatherPlayerInput() {
    RecordedPerson in;
    const PadState pad = pad_ ? pad_->read() : PadState{};
    in.padButtons = pad.buttons;
    in.padAxes = pad.axes;
    if (matchTakesPointing()) {
        in.mouseButtons = heldMouseButtons_;
        in.wheel = wheelNotches_;
        GameWorld& world = *currentWorld_;
        // In a network match the soldier of this machine's person, which it may not have yet.
        const int own = net_ ? net_->ownSoldier() : 0;
        if (own >= 0 && own < world.soldierCount()) {
            const Vec2 hand = world.soldier(own).handPoint();
            float sx = 0, sy = 0;
            // The stick wins over a mouse that moved in the same frame: it is held there.
            if (PadReader::stickAim(pad, sx, sy)) {
                in.aimAngle = aimAngleToward(hand, {hand.x + sx * kStickReach, hand.y + sy * kStickReach});
            } else if (mouseMovedThisFrame_) {
                Vec2 target = mouse_;
                world.camera().toWorld(target);
                in.aimAngle = aimAngleToward(hand, target);
            }
        }
    }
    mouseMovedThisFrame_ = false;
    wheelNotches_ = 0;
    return in;
}

void GameApp::applyPlayerInput(const RecordedPerson& in) {
    PadState pad;
    pad.buttons = in.padButtons;
    pad.axes = in.padAxes;
    const PadReading reading = padReader_.read(pad);
    for (int press : reading.presses) padPress(press);

    // The bound commands of a fire key run on the press, as the mouse's do here.
    const bool takes = currentWorld_ && currentWorld_->acceptsCommands() && matchTakesPointing();
    runMouseCommands(in.mouseButtons, in.wheel, lastMouseButtons_, [&](int command) {
        if (takes) executeCommand(command);
    });
    keyboardInput_.setPointing(pointingHeldActions(reading.heldActions, in.mouseButtons), in.aimAngle);
}

void GameApp::padPress(int press) {
    if (consoleOpenForPlay()) return;
    if (!currentWorld_) {
        // The menus: the cross and the stick as the arrows, A as Enter, B and Start as Escape.
        static constexpr int kMenuKeys[] = {KeyCode::UpArrow,    KeyCode::DownArrow, KeyCode::LeftArrow,
                                            KeyCode::RightArrow, KeyCode::Enter,     KeyCode::Escape};
        int key = KeyCode::None;
        if (press <= PadPress::B) key = kMenuKeys[press];
        if (press == PadPress::Start) key = KeyCode::Escape;
        if (key != KeyCode::None) keyDownHandler(key);
        return;
    }
    if (press == PadPress::Start) {
        keyDownHandler(KeyCode::Escape);
        return;
    }
    if (!currentWorld_->acceptsCommands()) {
        // The match's question: A answers yes, B no.
        if (press == PadPress::A) keyDownHandler(kKeyY);
        if (press == PadPress::B) keyDownHandler(kKeyN);
        return;
    }
    // In a network match the person's presses reach its soldier through the frames.
    if (!matchTakesPointing() || paused_ || net_) return;
    executeCommand(padPressCommand(press));
}

void GameApp::togglePause() {
    // A recording of the older format knew no pause: its P keys change nothing. A network
    // match runs on every machine at once and cannot wait for one: the pause stays off there.
    if (olderRecordingPlays() || net_) return;
    if (!paused_ && (!currentWorld_ || !currentWorld_->canPause())) return;
    paused_ = !paused_;
}
