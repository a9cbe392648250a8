#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "game/platform/KeyListener.h"
#include "game/platform/KeyboardSource.h"
#include "game/platform/Log.h"
#include "game/platform/PadReader.h"
#include "game/replay/RecordedEvent.h"
#include "game/replay/RecordedPerson.h"
#include "game/shell/KeyboardSoldierInput.h"

class GameWorld;
class InputSystem;

// One person of a network match as every peer runs it (and its recording plays): the soldier
// the person drives and a keyboard, mouse and pad of its own, the keyboard bound to the person's
// twelve action keys, all fed only by the frames of the lockstep. The soldier reads its held
// controls and its aim there; the presses (fire, second function, crouch, weapon changes, the
// mouse's buttons and wheel, the pad's presses) go to that soldier as the machine of the person
// gives them to its own.
class NetPlayer final : public KeyListener {
public:
    NetPlayer(std::uint8_t number, int soldier, std::string name,
              const std::array<std::uint8_t, RecordedEvent::kActionCount>& keys);
    ~NetPlayer() override;

    std::uint8_t number() const { return number_; }
    int soldier() const { return soldier_; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    SoldierInput& source() { return source_; }
    // The name the soldier had before the person took it over, given back when it leaves.
    std::string botName;

    // The person's input of one frame, its state after the frame's record (or the one before,
    // for a frame without one).
    void play(const RecordedPerson& input, GameWorld& world);

    void keyDown(int keyCode, int scanCode) override;
    void keyUp(int, int) override {}

private:
    std::uint8_t number_ = 0;
    int soldier_ = 0;
    std::string name_;
    MemoryLog log_;
    std::unique_ptr<InputSystem> input_;
    KeyboardSoldierInput source_;
    PadReader pad_;
    std::uint8_t lastMouseButtons_ = 0;
    GameWorld* world_ = nullptr;
};
