#include "game/shell/KeyboardSoldierInput.h"

#include <gtest/gtest.h>

#include <memory>

#include "game/platform/InputSystem.h"
#include "game/platform/KeyListener.h"
#include "game/platform/Log.h"
#include "tests/support/ManualKeyboard.h"

namespace {

struct NoListener final : KeyListener {
    void keyDown(int, int) override {}
    void keyUp(int, int) override {}
};

// A keyboard with its default bindings and the keys it holds after a poll.
struct HeldKeyboard {
    MemoryLog log;
    ManualKeyboard* keys = nullptr;
    std::unique_ptr<InputSystem> input;

    HeldKeyboard() {
        auto owned = std::make_unique<ManualKeyboard>();
        keys = owned.get();
        input = std::make_unique<InputSystem>(log, std::move(owned));
    }
    void poll() {
        NoListener listener;
        input->poll(listener);
    }
};

TEST(KeyboardSoldierInput, HoldsTheBoundActionsOfTheKeyboardItIsGivenAtEachRead) {
    HeldKeyboard player, recording;
    const InputSystem* current = player.input.get();
    KeyboardSoldierInput source([&] { return current; });

    player.keys->press(KeyCode::RightArrow);
    player.keys->press(KeyCode::Space);
    player.poll();
    std::optional<HeldActions> held = source.heldActions();
    ASSERT_TRUE(held.has_value());
    for (int action = 0; action < Action::Count; ++action)
        EXPECT_EQ(held->isDown(action), action == Action::MoveRight || action == Action::FirePrimary)
            << action;

    // A playback puts its own keyboard in place of the player's: the soldier follows it from
    // the next read on, without being given a new source.
    recording.keys->press(KeyCode::LeftArrow);
    recording.poll();
    current = recording.input.get();
    held = source.heldActions();
    ASSERT_TRUE(held.has_value());
    EXPECT_TRUE(held->isDown(Action::MoveLeft));
    EXPECT_FALSE(held->isDown(Action::MoveRight));

    // Without a keyboard the source has nothing to say, so the soldier goes on as it was.
    current = nullptr;
    EXPECT_FALSE(source.heldActions().has_value());
}

}  // namespace
