#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/net/NetMessages.h"
#include "game/platform/KeyListener.h"
#include "game/platform/KeyboardSource.h"
#include "game/platform/Log.h"
#include "game/shell/KeyboardSoldierInput.h"

class GameWorld;
class InputSystem;

// One person of a network match as every peer runs it: the soldier the person drives and a
// keyboard of its own, bound to the person's twelve action keys and fed only by the frames of
// the lockstep. The soldier reads its held controls there; its bound presses (fire, second
// function, crouch, weapon changes) go to that soldier.
class NetPlayer final : public KeyListener {
public:
    NetPlayer(std::uint8_t number, int soldier, std::string name, const ActionKeys& keys);
    ~NetPlayer() override;

    std::uint8_t number() const { return number_; }
    int soldier() const { return soldier_; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    SoldierInput& source() { return source_; }
    // The name the soldier had before the person took it over, given back when it leaves.
    std::string botName;

    // One frame's input of the person: the held keys that changed and the key movements.
    void play(const PersonInput& input, GameWorld& world);

    void keyDown(int keyCode, int scanCode) override;
    void keyUp(int, int) override {}

private:
    std::uint8_t number_ = 0;
    int soldier_ = 0;
    std::string name_;
    MemoryLog log_;
    std::unique_ptr<InputSystem> input_;
    KeyboardSoldierInput source_;
    KeyboardSource::State held_{};
    GameWorld* world_ = nullptr;
};
