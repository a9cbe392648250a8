/*
 * Checks the mapping from SDL scan codes to the game's own, and the way key events travel from SDL
 * to the input system. Presses, repeats and releases are put in with feed() and come out in order
 * at the next poll, which also updates the keys held. The InputSystem owns the keyboard, so the
 * test keeps a reference to go on feeding it.
 */
#include "game/platform/sdl/SdlKeyboard.h"

#include <SDL_scancode.h>
#include <gtest/gtest.h>

#include "game/platform/InputSystem.h"
#include "game/platform/KeyListener.h"
#include "game/platform/Log.h"

namespace {

TEST(SdlKeyboardTest, EveryKeyOfTheGameHasADesktopKey) {
    for (int key = 1; key < KeyCode::Count; ++key) {
        int found = 0;
        for (int sdl = 0; sdl < SDL_NUM_SCANCODES; ++sdl)
            if (SdlKeyboard::scanCodeOfSdl(sdl) == InputSystem::scanCodeOfKeyCode(key)) ++found;
        // None would leave a game key that cannot be typed; two would make two desktop keys act as
        // one.
        EXPECT_EQ(found, 1) << "key " << key;
    }
    EXPECT_EQ(SdlKeyboard::scanCodeOfSdl(SDL_SCANCODE_HOME), 199);
    EXPECT_EQ(SdlKeyboard::scanCodeOfSdl(SDL_SCANCODE_UNKNOWN), 0);
}

class Typed final : public KeyListener {
public:
    void keyDown(int keyCode, int) override { text += "+" + std::to_string(keyCode); }
    void keyUp(int keyCode, int) override { text += "-" + std::to_string(keyCode); }
    std::string text;
};

TEST(SdlKeyboardTest, AFastTypistLosesNoKeyAndRepeatsAreDropped) {
    auto owned = std::make_unique<SdlKeyboard>();
    SdlKeyboard& keyboard = *owned;
    MemoryLog log;
    InputSystem input(log, std::move(owned));

    std::string expected;
    // Twenty letters typed within one frame, each held long enough to auto-repeat once.
    for (int i = 0; i < 20; ++i) {
        const int letter = i % 26;
        keyboard.feed(SDL_SCANCODE_A + letter, true, false);
        keyboard.feed(SDL_SCANCODE_A + letter, true, true);
        keyboard.feed(SDL_SCANCODE_A + letter, false, false);
        expected += "+" + std::to_string(KeyCode::A + letter) + "-" + std::to_string(KeyCode::A + letter);
    }
    keyboard.feed(SDL_SCANCODE_LSHIFT, true, false);
    keyboard.feed(SDL_SCANCODE_LSHIFT, true, true);
    keyboard.feed(SDL_SCANCODE_F13, true, false);  // a scan code without a key number
    // Shift goes down once although it was fed twice, and the unknown code arrives as key 0.
    expected += "+10+0";

    Typed typed;
    input.poll(typed);
    EXPECT_EQ(typed.text, expected);
    EXPECT_TRUE(input.isKeyDown(KeyCode::LeftShift));
    // A went down and up within the one poll, so the listener saw it but the held state does not.
    EXPECT_FALSE(input.isKeyDown(KeyCode::A));

    typed.text.clear();
    keyboard.feed(SDL_SCANCODE_LSHIFT, false, false);
    input.poll(typed);
    EXPECT_EQ(typed.text, "-10");
    EXPECT_FALSE(input.isKeyDown(KeyCode::LeftShift));
}

}  // namespace
