#include "game/shell/NetPlayer.h"

#include "game/platform/InputSystem.h"
#include "game/world/GameWorld.h"
#include "game/world/KeyCommand.h"

NetPlayer::NetPlayer(std::uint8_t number, int soldier, std::string name, const ActionKeys& keys)
    : number_(number),
      soldier_(soldier),
      name_(std::move(name)),
      input_(std::make_unique<InputSystem>(log_, nullptr)),
      source_([this] { return input_.get(); }) {
    for (int action = 0; action < Action::Count; ++action)
        input_->setKeyOfAction(action, keys[std::size_t(action)]);
    // The presses that act on the person's own soldier, as the keyboard of the machine binds them.
    input_->bindActionPress(Action::FirePrimary, KeyCommand::FirePrimary);
    input_->bindActionPress(Action::FireSecondary, KeyCommand::FireSecondary);
    input_->bindActionPress(Action::NextWeapon, KeyCommand::NextWeapon);
    input_->bindActionPress(Action::PrevWeapon, KeyCommand::PrevWeapon);
    input_->bindActionPress(Action::Unnamed, KeyCommand::Crouch);
}

NetPlayer::~NetPlayer() = default;

void NetPlayer::play(const PersonInput& input, GameWorld& world) {
    for (std::uint8_t scan : input.heldFlips) held_[scan] ^= 0x80;
    std::vector<KeyEvent> events;
    events.reserve(input.keys.size());
    for (const RecordedKey& k : input.keys) events.push_back({k.scanCode, k.down});
    world_ = &world;
    input_->replay(held_, events, *this);
    world_ = nullptr;
}

void NetPlayer::keyDown(int, int scanCode) {
    const int command = input_->pressCommandOf(scanCode);
    if (world_ != nullptr && command != 0) world_->soldierCommand(soldier_, command);
}
