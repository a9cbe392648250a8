/*
 * Checks how actions, key numbers, key names and scan codes map to each other, and how a poll
 * turns keyboard events into listener calls and key state. A hand-driven keyboard and a log in
 * memory stand in for the real ones, and bindings go through a file in a temporary directory. The
 * tests set or load an action's key before they bind a press command to the action. Key number 0
 * means no key throughout.
 */
#include "game/platform/InputSystem.h"

#include <gtest/gtest.h>

#include "game/platform/BindingPresets.h"
#include "game/platform/KeyListener.h"
#include "game/platform/Log.h"
#include "tests/support/ManualKeyboard.h"
#include "tests/support/TestPaths.h"

namespace {

// Records the events a poll reports, as "down 36 30" / "up 36 30".
class RecordingListener final : public KeyListener {
public:
    void keyDown(int keyCode, int scanCode) override {
        events.push_back("down " + std::to_string(keyCode) + " " + std::to_string(scanCode));
    }
    void keyUp(int keyCode, int scanCode) override {
        events.push_back("up " + std::to_string(keyCode) + " " + std::to_string(scanCode));
    }
    // Downs and ups share one list, so a test can check their order against each other.
    std::vector<std::string> events;
};

TEST(InputSystemTest, KeyTableAndDefaultActions) {
    MemoryLog log;
    InputSystem input(log, std::make_unique<ManualKeyboard>());
    // Every key number has its own scan code and maps back from it.
    for (int key = 1; key < KeyCode::Count; ++key) {
        EXPECT_NE(input.scanOfKey(key), 0) << key;
        EXPECT_EQ(input.keyOfScan(input.scanOfKey(key)), key) << key;
    }
    // Fixed pairs are needed too, as the loop above would also pass if two keys had swapped their
    // scan codes. The sums count along a row: F1 + 9 is F10 and A + 25 is Z.
    const std::pair<int, int> keys[] = {
        {KeyCode::UpArrow, 200}, {KeyCode::RightControl, 157}, {KeyCode::F1 + 9, 68},
        {KeyCode::F11, 87},      {KeyCode::Digit0, 11},        {KeyCode::A, 30},
        {KeyCode::A + 25, 44},   {KeyCode::Numpad0, 82},       {KeyCode::Numpad0 + 9, 73},
        {KeyCode::Grave, 41},    {KeyCode::Backspace, 14}};
    for (auto [key, scan] : keys) EXPECT_EQ(input.scanOfKey(key), scan) << key;

    // Listed in the order of the action numbers; a 0 is an action without a default key.
    const int defaults[Action::Count] = {KeyCode::UpArrow,
                                         KeyCode::DownArrow,
                                         KeyCode::LeftArrow,
                                         KeyCode::RightArrow,
                                         KeyCode::Numpad0,
                                         KeyCode::Space,
                                         KeyCode::RightAlt,
                                         0,
                                         0,
                                         KeyCode::RightControl,
                                         KeyCode::Numpad0 + 1,
                                         KeyCode::Enter};
    for (int a = 0; a < Action::Count; ++a) EXPECT_EQ(input.keyOfAction(a), defaults[a]) << a;
    EXPECT_EQ(InputSystem::keyCodeOfName("Return"), KeyCode::Enter);
    EXPECT_EQ(InputSystem::keyCodeOfName("Enter"), KeyCode::Enter);
}

struct BindingCase {
    // The text of the bindings file, not its path.
    const char* file;
    int action;
    // The key expected after loading, 0 when the action must end up unbound.
    int key;
};

class BindingsTest : public ::testing::TestWithParam<BindingCase> {};

TEST_P(BindingsTest, LineBindsTheAction) {
    TempDir dir;
    writeFile(dir.file("binds.cfg"), GetParam().file);
    MemoryLog log;
    InputSystem input(log, std::make_unique<ManualKeyboard>());
    input.loadBindings(dir.file("binds.cfg"));
    EXPECT_EQ(input.keyOfAction(GetParam().action), GetParam().key);
}

// Names must match exactly. "jump" and "Jump " name no action, so Jump keeps its default Numpad0,
// while an unknown key name such as Home or "space" unbinds it. The last line for an action wins,
// so A and then B gives A + 1. Text after a second equals sign is ignored, and neither a carriage
// return nor a missing final line break does harm.
INSTANTIATE_TEST_SUITE_P(
    Lines, BindingsTest,
    ::testing::Values(BindingCase{"Jump=Space\n", Action::Jump, KeyCode::Space},
                      // FirePrimary keeps Space: two actions may share a key.
                      BindingCase{"Jump=Space\n", Action::FirePrimary, KeyCode::Space},
                      BindingCase{"Jump=Home\n", Action::Jump, 0},
                      BindingCase{"MoveLeft=A\r\nMoveRight=D\r\n\r\n", Action::MoveRight, KeyCode::A + 3},
                      BindingCase{"FirePrimary=Return", Action::FirePrimary, KeyCode::Enter},
                      BindingCase{"Jet=Numpad9=Z\n", Action::Jet, KeyCode::Numpad0 + 9},
                      BindingCase{"jump=Space\n", Action::Jump, KeyCode::Numpad0},
                      BindingCase{"Jump = Space\n", Action::Jump, KeyCode::Numpad0},
                      BindingCase{"Jump\n=Space\nJump=space\n", Action::Jump, 0},
                      BindingCase{"Jump=A\nJump=B\n", Action::Jump, KeyCode::A + 1}));

TEST(InputSystemTest, PressBindingsFollowTheActionsKey) {
    TempDir dir;
    writeFile(dir.file("binds.cfg"), "FirePrimary=LeftShift\n");
    MemoryLog log;
    InputSystem input(log, std::make_unique<ManualKeyboard>());
    input.loadBindings(dir.file("binds.cfg"));
    input.bindKeyPress(KeyCode::F12, 4);
    input.bindActionPress(Action::FirePrimary, 5);
    // The lookup takes scan codes: 88 is F12 and 42 the left shift. Space, 57, is FirePrimary's
    // default key and has no command once the file has moved the action. A code outside the table,
    // such as 999, gives 0 as well.
    EXPECT_EQ(input.pressCommandOf(88), 4);
    EXPECT_EQ(input.pressCommandOf(42), 5);
    EXPECT_EQ(input.pressCommandOf(57), 0);
    EXPECT_EQ(input.pressCommandOf(999), 0);
}

TEST(InputSystemTest, PollReportsEveryEventInOrderAndKeepsTheState) {
    MemoryLog log;
    auto owned = std::make_unique<ManualKeyboard>();
    // Taken before ownership moves to the input system, and valid only as long as that lives.
    ManualKeyboard& keyboard = *owned;
    InputSystem input(log, std::move(owned));
    RecordingListener listener;

    keyboard.press(KeyCode::A);
    keyboard.press(KeyCode::Space);
    keyboard.release(KeyCode::A);
    keyboard.pending.push_back({199, true});  // Home: a key without a number of ours
    keyboard.pending.push_back({300, true});  // outside the scan table: ignored
    input.poll(listener);

    // A went down and up within one poll, and both events are reported though the state afterwards
    // is simply up. Home comes with key number 0 and its scan code, and 300 leaves no event.
    EXPECT_EQ(listener.events,
              (std::vector<std::string>{"down 36 30", "down 5 57", "up 36 30", "down 0 199"}));
    EXPECT_FALSE(input.isKeyDown(KeyCode::A));
    EXPECT_TRUE(input.isKeyDown(KeyCode::Space));
    EXPECT_TRUE(input.isActionDown(Action::FirePrimary));
    EXPECT_FALSE(input.isActionDown(Action::NextWeapon));  // unbound

    listener.events.clear();
    // With nothing pending, a held key is not reported again, but it still counts as down.
    input.poll(listener);
    EXPECT_TRUE(listener.events.empty());
    EXPECT_TRUE(input.isKeyDown(KeyCode::Space));
}

TEST(InputSystemTest, WithoutAKeyboardInitialisationFailsAndNoKeyIsDown) {
    MemoryLog log;
    {
        // The inner block destroys the input system before the log is compared, so the shutdown
        // line is there. It is written even though initialisation failed.
        InputSystem input(log, nullptr);
        RecordingListener listener;
        input.poll(listener);
        EXPECT_FALSE(input.isReady());
        EXPECT_TRUE(listener.events.empty());
        EXPECT_FALSE(input.isActionDown(Action::FirePrimary));
    }
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Initializing DirectInput...",
                                                   "Error while initializing DirectInput.",
                                                   "Shutting down DirectInput..."}));
}

}  // namespace

namespace {

struct PresetCase {
    // Used as the suffix of the test name, so it may hold only letters, digits and underscores.
    const char* name;
    BindingPresets::Keys keys;
};

class BindingsWriterTest : public ::testing::TestWithParam<PresetCase> {};

// What the writer gives, the reader reads back to the same keys; an unbound action stays unbound.
TEST_P(BindingsWriterTest, WrittenBindingsReadBackTheSame) {
    TempDir dir;
    MemoryLog log;
    InputSystem written(log, std::make_unique<ManualKeyboard>());
    for (int a = 0; a < Action::Count; ++a) written.setKeyOfAction(a, GetParam().keys[std::size_t(a)]);
    // The presets bind every action, so one is unbound by hand to cover the empty case.
    written.setKeyOfAction(Action::DropJetpack, KeyCode::None);
    writeFile(dir.file("binds.cfg"), written.bindingsText());
    // Starts from the default keys, so a preset key that differs from them can only have come from
    // the text.
    InputSystem read(log, std::make_unique<ManualKeyboard>());
    read.loadBindings(dir.file("binds.cfg"));
    for (int a = 0; a < Action::Count; ++a) EXPECT_EQ(read.keyOfAction(a), written.keyOfAction(a)) << a;
    // An unbound action is written with an empty value, not left out, because a reader that finds
    // no line for an action keeps its default.
    EXPECT_NE(written.bindingsText().find("\nDropJetpack=\n"), std::string::npos);
}

// A preset binds every named action to its own key, and none to a key the game keeps for itself
// (those never reach the bound actions' commands).
TEST_P(BindingsWriterTest, PresetKeysAreDistinctAndFree) {
    const BindingPresets::Keys& keys = GetParam().keys;
    // This action has an empty name, so no line of a bindings file can set it. The read-back test
    // above holds only while the presets give it the key it has by default.
    EXPECT_EQ(keys[Action::Unnamed], KeyCode::RightControl);
    const int reserved[] = {letterKey('N'), letterKey('X'), letterKey('Y'), letterKey('G'), letterKey('V'),
                            letterKey('U'), letterKey('P'), KeyCode::Tab,   functionKey(5)};
    for (int a = 0; a < Action::Count; ++a) {
        const int key = keys[std::size_t(a)];
        EXPECT_NE(key, KeyCode::None) << a;
        // A key without a name could not be written to the bindings file and read back.
        if (a != Action::Unnamed) EXPECT_FALSE(InputSystem::nameOfKey(key).empty()) << a;
        for (int r : reserved) EXPECT_NE(key, r) << a;
        // Starting at a + 1 compares each pair once and never a key with itself.
        for (int b = a + 1; b < Action::Count; ++b) EXPECT_NE(key, keys[std::size_t(b)]) << a << " " << b;
    }
}

INSTANTIATE_TEST_SUITE_P(Presets, BindingsWriterTest,
                         ::testing::Values(PresetCase{"Classic", BindingPresets::kClassic},
                                           PresetCase{"KeyboardAndMouse", BindingPresets::kKeyboardAndMouse}),
                         [](const ::testing::TestParamInfo<PresetCase>& info) { return info.param.name; });

TEST(InputSystemTest, ClearingPressBindingsTakesEveryCommandOff) {
    MemoryLog log;
    InputSystem input(log, std::make_unique<ManualKeyboard>());
    input.bindActionPress(Action::FirePrimary, 5);
    // The command was bound while the action was on Space. After the key has moved, the press
    // bindings are cleared and bound again, so that K has the command and Space doesn't keep it.
    input.setKeyOfAction(Action::FirePrimary, letterKey('K'));
    input.clearPressBindings();
    input.bindActionPress(Action::FirePrimary, 5);
    EXPECT_EQ(input.pressCommandOf(57), 0);  // Space, the old key
    EXPECT_EQ(input.pressCommandOf(37), 5);  // K
    EXPECT_EQ(InputSystem::nameOfKey(KeyCode::Enter), "Enter");
    // Escape and the unnamed action give an empty string, which callers have to treat as having no
    // name.
    EXPECT_EQ(InputSystem::nameOfKey(KeyCode::Escape), "");
    EXPECT_EQ(InputSystem::nameOfAction(Action::Unnamed), "");
}

}  // namespace
