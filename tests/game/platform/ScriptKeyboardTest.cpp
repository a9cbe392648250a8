/*
 * Writes a key script to a temporary file, loads it into a ScriptKeyboard and hands that to an
 * InputSystem as its keyboard. Each poll of the input plays one frame of the script, and the
 * events reach both the listener and the action states. The key names and a file that cannot be
 * opened are checked without an input system.
 */
#include "game/platform/ScriptKeyboard.h"

#include <gtest/gtest.h>

#include "game/platform/InputSystem.h"
#include "game/platform/KeyListener.h"
#include "game/platform/Log.h"
#include "tests/support/TestPaths.h"

namespace {

// Keeps the key events in the order they arrive, + for down and - for up, so comparing strings
// checks the order too.
class Collect final : public KeyListener {
public:
    void keyDown(int keyCode, int) override { events.push_back("+" + std::to_string(keyCode)); }
    void keyUp(int keyCode, int) override { events.push_back("-" + std::to_string(keyCode)); }
    std::vector<std::string> events;
};

TEST(ScriptKeyboardTest, PlaysEachFramesEventsOnItsPoll) {
    TempDir dir;
    writeFile(dir.file("script.txt"),
              "# walk left, then jump\n"
              "0 down LeftArrow\n"
              "2 down Numpad0   # jump\n"
              "2 up LeftArrow\n"
              "\n"
              "1 down 36\n"  // written out of order: plays on frame 1
              "3 down Home\n"
              "3 sideways A\n"
              "x down A\n"
              "3 down A extra\n"
              "4 up Numpad0\r\n");
    auto owned = std::make_unique<ScriptKeyboard>();
    ScriptKeyboard& script = *owned;
    ASSERT_TRUE(script.load(dir.file("script.txt")));
    // The four are Home, which is not a name the script knows, sideways, the frame x and the line
    // with a word too many. Comments and the empty line are not counted.
    EXPECT_EQ(script.skippedLines(), 4);
    EXPECT_EQ(script.eventCount(), 5u);

    MemoryLog log;
    InputSystem input(log, std::move(owned));
    std::vector<std::string> frames;
    for (int frame = 0; frame < 5; ++frame) {
        Collect collect;
        input.poll(collect);
        std::string line;
        for (const auto& e : collect.events) line += e + " ";
        line += input.isActionDown(Action::MoveLeft) ? "L" : "";
        line += input.isActionDown(Action::Jump) ? "J" : "";
        frames.push_back(line);
    }
    // Each event is followed by a space, then L or J for the actions held after the poll. Frame 3
    // has no events, yet J stays because Numpad0 is released on frame 4.
    EXPECT_EQ(frames, (std::vector<std::string>{"+3 L", "+36 L", "+65 -3 J", "J", "-65 "}));
    EXPECT_TRUE(script.finished());
}

TEST(ScriptKeyboardTest, KeyNamesCoverEveryKey) {
    for (int key = 1; key < KeyCode::Count; ++key)
        EXPECT_EQ(ScriptKeyboard::keyCodeOfScriptName(std::to_string(key)), key);
    // 0 stands for no such key: numbers out of range, a name in the wrong case, and 99999999999,
    // which does not fit a 32-bit int and must not wrap round to a valid key.
    const std::pair<const char*, int> names[] = {{"Escape", KeyCode::Escape},
                                                 {"F1", KeyCode::F1},
                                                 {"F10", KeyCode::F1 + 9},
                                                 {"F11", KeyCode::F11},
                                                 {"F12", KeyCode::F12},
                                                 {"Digit0", KeyCode::Digit0},
                                                 {"Digit9", KeyCode::Digit0 + 9},
                                                 {"Return", KeyCode::Enter},
                                                 {"Grave", KeyCode::Grave},
                                                 {"Z", KeyCode::A + 25},
                                                 {"F0", 0},
                                                 {"F13", 0},
                                                 {"0", 0},
                                                 {"77", 0},
                                                 {"escape", 0},
                                                 {"99999999999", 0}};
    for (auto [name, key] : names) EXPECT_EQ(ScriptKeyboard::keyCodeOfScriptName(name), key) << name;
}

TEST(ScriptKeyboardTest, MissingScriptDoesNotLoad) {
    ScriptKeyboard script;
    EXPECT_FALSE(script.load("/nonexistent/script.txt"));
    EXPECT_TRUE(script.finished());
}

}  // namespace
