// What people do to a match: the held controls of each soldier a person drives, the keys, the
// bound commands and the mouse buttons (the last two go to a tool mode while one is on).

#include "game/world/GameWorld.h"

#include <optional>
#include <string>

#include "game/anim/Animator.h"
#include "game/platform/InputSystem.h"
#include "game/platform/Renderer.h"
#include "game/world/InGameEditor.h"
#include "game/world/SoldierInput.h"

namespace {

constexpr int kKeyF5 = functionKey(5);
constexpr int kKeyN = letterKey('N');
constexpr int kKeyX = letterKey('X');
constexpr int kKeyY = letterKey('Y');

}  // namespace

// Keys typed into the console (Space, Enter) are held keys too; they must not also fire or drop
// the jetpack.
bool GameWorld::consoleOpen() const {
    return services_.consoleOpen();
}

void GameWorld::setPersonInput(int playerIndex, SoldierInput* input) {
    if (playerIndex < 0) return;
    if (std::size_t(playerIndex) >= personInputs_.size()) personInputs_.resize(std::size_t(playerIndex) + 1);
    personInputs_[std::size_t(playerIndex)] = input;
}

SoldierInput* GameWorld::personInput(int playerIndex) const {
    if (playerIndex < 0 || std::size_t(playerIndex) >= personInputs_.size()) return nullptr;
    return personInputs_[std::size_t(playerIndex)];
}

void GameWorld::readHeldActions() {
    if (!lockstep_ && (endQuestionOpen_ || consoleOpen())) return;
    for (Soldier& soldier : soldiers_) {
        SoldierInput* input = personInput(soldier.playerIndex);
        // A source with nothing to say (no keyboard, a test driving the soldier itself) leaves
        // the soldier as it was.
        std::optional<HeldActions> held = input != nullptr ? input->heldActions() : std::nullopt;
        if (!held) continue;
        const float dt = services_.frameDelta();
        // Aiming works even while dead, so the aim is ready at the next spawn. Pointing sets
        // the angle (the facing stays: only moving turns the soldier round).
        if (std::optional<float> aim = input->aimAngle()) {
            soldier.aimAngle = *aim;
        } else {
            if (held->isDown(Action::AimUp)) soldier.aimUp(dt);
            if (held->isDown(Action::AimDown)) soldier.aimDown(dt);
        }
        if (!soldier.alive) continue;
        if (held->isDown(Action::MoveLeft))
            soldier.setMove(kMoveLeft);
        else if (held->isDown(Action::MoveRight))
            soldier.setMove(kMoveRight);
        else
            soldier.setMove(kMoveNone);
        soldier.setJetInput(held->isDown(Action::Jet));
        if (held->isDown(Action::DropJetpack)) soldier.dropJetpack(*this);
        if (held->isDown(Action::Jump)) soldier.jump();
    }
}

void GameWorld::fireHeldWeapons() {
    if (!lockstep_ && consoleOpen()) return;
    for (Soldier& soldier : soldiers_) {
        SoldierInput* input = personInput(soldier.playerIndex);
        if (input == nullptr || !soldier.alive) continue;
        Weapon* weapon = soldier.currentWeaponPtr();
        std::optional<HeldActions> held = input->heldActions();
        if (weapon == nullptr || !held) continue;
        if (held->isDown(Action::FirePrimary))
            weapon->fireHeld(soldier, *this);
        else if (held->isDown(Action::FireSecondary))
            weapon->secondaryHeld(soldier, *this);
    }
}

void GameWorld::keyDown(int keyCode) {
    if (editor_ && keyCode != KeyCode::Escape) {
        editor_->keyPressed(keyCode);
        return;
    }
    if (keyCode == KeyCode::Escape) {
        if (editor_)
            command(KeyCommand::Editor);
        else if (animator_)
            command(KeyCommand::Animator);
        else if (gameOver_)
            finished_ = true;
        else
            endQuestionOpen_ = true;
    } else if (keyCode == kKeyF5) {
        fpsDisplay_ = !fpsDisplay_;
    } else if (keyCode == kKeyN) {
        endQuestionOpen_ = false;
    } else if (keyCode == kKeyX) {
        if (!soldiers_.empty() && soldiers_[0].alive)
            soldiers_[0].setSlowMotion(*this, !soldiers_[0].slowMotionOn);
    } else if (keyCode == kKeyY) {
        if (endQuestionOpen_) finished_ = true;
    } else if (keyCode == KeyCode::Tab) {
        arcadeDisplay_ = !arcadeDisplay_;
    }
}

void GameWorld::keyUp(int) {}

void GameWorld::soldierCommand(int playerIndex, int command) {
    if (playerIndex < 0 || playerIndex >= int(soldiers_.size()) || animator_ || editor_) return;
    Soldier& soldier = soldiers_[std::size_t(playerIndex)];
    if (!soldier.alive || gameOver_) return;
    Weapon* weapon = soldier.currentWeaponPtr();
    switch (command) {
        case KeyCommand::FirePrimary:
            if (weapon != nullptr) weapon->firePressed(soldier, *this);
            break;
        case KeyCommand::FireSecondary:
            if (weapon != nullptr) weapon->secondaryPressed(soldier, *this);
            break;
        case KeyCommand::Crouch:
            soldier.toggleCrouch();
            break;
        case KeyCommand::NextWeapon:
            soldier.nextWeapon();
            break;
        case KeyCommand::PrevWeapon:
            soldier.prevWeapon();
            break;
        default:
            break;
    }
}

void GameWorld::command(int command) {
    if (animator_) {
        animator_->command(command);
        return;
    }
    if (editor_) {
        editor_->command(command);
        return;
    }
    switch (command) {
        case KeyCommand::Finish:
            finished_ = true;
            break;
        case KeyCommand::Screenshot:
            if (screenshotNumber_ < kMaxScreenshots) {
                services_.renderer().saveScreenshot(screenshotPath(screenshotNumber_));
                ++screenshotNumber_;
            }
            break;
        case KeyCommand::FirePrimary:
        case KeyCommand::FireSecondary:
        case KeyCommand::Crouch:
        case KeyCommand::NextWeapon:
        case KeyCommand::PrevWeapon:
            soldierCommand(0, command);
            break;
        case KeyCommand::Animator:
            // A mode cannot start once the end has begun: the fade and the end screen go on.
            if (!endBegun()) animator_ = std::make_unique<Animator>(*this);
            break;
        case KeyCommand::Editor:
            if (!endBegun()) editor_ = std::make_unique<InGameEditor>(*this);
            break;
        default:
            break;
    }
}

// The mouse matters only to the tool modes; the cursor position is read from the services.
void GameWorld::leftButtonDown(int, int) {
    if (animator_)
        animator_->leftClick();
    else if (editor_)
        editor_->leftClick();
}

void GameWorld::leftButtonUp(int, int) {
    if (animator_)
        animator_->leftRelease();
    else if (editor_)
        editor_->leftRelease();
}

void GameWorld::rightButtonDown(int, int) {
    if (animator_)
        animator_->rightClick();
    else if (editor_)
        editor_->rightClick();
}

void GameWorld::rightButtonUp(int, int) {}

bool GameWorld::importLegacyMap(const std::string& path) {
    return editor_ != nullptr && editor_->importLegacyMap(path);
}
