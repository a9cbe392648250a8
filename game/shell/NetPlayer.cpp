/*
 * Replays a person's recorded keyboard, pad and mouse onto its soldier. The constructor binds the
 * person's own keys; play then turns presses into soldierCommand calls at once and leaves held
 * actions and aim in source_ for the soldier to read. Keys run first, then the pad, then the
 * mouse.
 */
#include "game/shell/NetPlayer.h"

#include "game/platform/InputSystem.h"
#include "game/shell/PointingCommands.h"
#include "game/world/GameWorld.h"
#include "game/world/KeyCommand.h"

NetPlayer::NetPlayer(std::uint8_t number, int soldier, std::string name,
                     const std::array<std::uint8_t, RecordedEvent::kActionCount>& keys)
    : number_(number),
      soldier_(soldier),
      name_(std::move(name)),
      input_(std::make_unique<InputSystem>(log_, nullptr)),
      source_([this] { return input_.get(); }) {
    // keys must hold an entry for every action, so Action::Count may not exceed kActionCount.
    for (int action = 0; action < Action::Count; ++action)
        input_->setKeyOfAction(action, keys[std::size_t(action)]);
    // The presses that act on the person's own soldier, as the keyboard of the machine binds them.
    input_->bindActionPress(Action::FirePrimary, KeyCommand::FirePrimary);
    input_->bindActionPress(Action::FireSecondary, KeyCommand::FireSecondary);
    input_->bindActionPress(Action::NextWeapon, KeyCommand::NextWeapon);
    input_->bindActionPress(Action::PrevWeapon, KeyCommand::PrevWeapon);
    input_->bindActionPress(Action::Unnamed, KeyCommand::Crouch);
}

// Defined here, where InputSystem is a complete type, as unique_ptr needs that to delete it.
NetPlayer::~NetPlayer() = default;

void NetPlayer::play(const RecordedPerson& in, GameWorld& world) {
    std::vector<KeyEvent> events;
    events.reserve(in.keys.size());
    for (const RecordedKey& k : in.keys) events.push_back({k.scanCode, k.down});
    // keyDown has no world parameter, so it finds the world here; the pointer is set only for the
    // length of this call.
    world_ = &world;
    input_->replay(in.held, events, *this);
    // The pad, then the mouse, as the person's machine reads them for its own soldier.
    PadState state;
    state.buttons = in.padButtons;
    state.axes = in.padAxes;
    const PadReading reading = pad_.read(state);
    for (int press : reading.presses)
        if (const int command = padPressCommand(press); command != KeyCommand::None)
            world.soldierCommand(soldier_, command);
    // lastMouseButtons_ carries over to the next frame, so a button held for ten frames gives one
    // press command.
    runMouseCommands(in.mouseButtons, in.wheel, lastMouseButtons_,
                     [&](int command) { world.soldierCommand(soldier_, command); });
    source_.setPointing(pointingHeldActions(reading.heldActions, in.mouseButtons), in.aimAngle);
    world_ = nullptr;
}

void NetPlayer::keyDown(int, int scanCode) {
    const int command = input_->pressCommandOf(scanCode);
    if (world_ != nullptr && command != 0) world_->soldierCommand(soldier_, command);
}
