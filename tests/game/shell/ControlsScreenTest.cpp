// The key settings screen, driven by key presses through the application.
#include "game/shell/ControlsScreen.h"

#include <gtest/gtest.h>

#include "game/platform/BindingPresets.h"
#include "game/platform/Log.h"
#include "game/soldier/Soldier.h"
#include "game/weapons/Weapon.h"
#include "game/world/GameWorld.h"
#include "game/world/KeyCommand.h"
#include "tests/game/shell/MenuApp.h"
#include "tests/support/RecordingRenderer.h"

namespace {

constexpr int kDown = KeyCode::DownArrow;
constexpr int kEnter = KeyCode::Enter;
constexpr int kEscape = KeyCode::Escape;
constexpr int kJumpRow = 4;
constexpr int kFireRow = 5;
// The preset rows follow the action rows: the classic preset first, keyboard and mouse right after
// it.
constexpr int kClassicRow = ControlsScreen::kActionRows;

class ControlsKeys : public MenuApp {
protected:
    // Not owned: start() hands the unique_ptr over and keeps only this pointer for reading the
    // recorded calls, so it is good only while the application's renderer lives.
    RecordingRenderer* renderer = nullptr;

    void start() {
        startWith([this](Log& log) {
            auto r = std::make_unique<RecordingRenderer>(log);
            renderer = r.get();
            return r;
        });
    }
    // Main menu -> Options -> Controls.
    void enterControls() {
        tapTimes(kDown, 3);
        tap({kEnter});
        tapTimes(kDown, 6);
        // Guards the fixed counts of Down presses above: a row added to either menu fails here and
        // not in some later check. A failed ASSERT leaves only this helper, and the calling test
        // goes on.
        ASSERT_EQ(menu().optionsRow(menu().menuIndex), "Controls");
        tap({kEnter});
        ASSERT_EQ(app->screen(), kControls);
    }
    ControlsScreen& controls() { return menu().controls; }
    // Moves downwards only, so the row must be at or below the selected one. From row 0, kFireRow
    // takes 5 presses.
    void chooseRow(int row) { tapTimes(kDown, row - controls().selected()); }
    // Commands are looked up by scan code, so the key code is translated first. The tests expect 0
    // for a key that has no command.
    int command(int keyCode) const { return app->input()->pressCommandOf(app->input()->scanOfKey(keyCode)); }
};

TEST_F(ControlsKeys, BindingAKeyWritesTheFileTheReaderReadsBackAndMovesTheCommand) {
    start();
    enterControls();
    EXPECT_EQ(controls().rowText(kFireRow), "FirePrimary: Space");  // the defaults: no binds.cfg here
    chooseRow(kFireRow);
    tap({kEnter});
    EXPECT_TRUE(controls().waitingForKey());
    EXPECT_EQ(controls().message(), "Press a key for FirePrimary (Escape cancels).");
    tap({letterKey('J')});
    EXPECT_FALSE(controls().waitingForKey());
    EXPECT_EQ(controls().rowText(kFireRow), "FirePrimary: J");
    // The command moved with the key.
    EXPECT_EQ(command(letterKey('J')), KeyCommand::FirePrimary);
    EXPECT_EQ(command(KeyCode::Space), 0);

    // Backspace unbinds; Escape on the screen writes the file and goes back to the Controls row.
    chooseRow(ControlsScreen::kActionRows - 1);  // DropJetpack
    tap({KeyCode::Backspace});
    EXPECT_EQ(controls().rowText(ControlsScreen::kActionRows - 1), "DropJetpack: none");
    tap({kEscape});
    EXPECT_EQ(app->screen(), kOptions);
    EXPECT_EQ(menu().menuIndex, FrontEnd::kControlsRow);
    // A second InputSystem loads the saved file, so the comparison covers what was written and not
    // just what the running application holds in memory. The unbound action has to survive the
    // trip too, as KeyCode::None.
    MemoryLog log;
    InputSystem read(log, nullptr);
    read.loadBindings(dir.file("Data/binds.cfg"));
    for (int a = 0; a < Action::Count; ++a) EXPECT_EQ(read.keyOfAction(a), app->input()->keyOfAction(a)) << a;
    EXPECT_EQ(read.keyOfAction(Action::FirePrimary), letterKey('J'));
    EXPECT_EQ(read.keyOfAction(Action::DropJetpack), KeyCode::None);
}

TEST_F(ControlsKeys, EscapeCancelsAKeyWithoutANameIsRefusedAndSharedKeysShowRed) {
    start();
    enterControls();
    chooseRow(kJumpRow);
    // Enter starts the wait for a key and Escape ends it, leaving the old binding in place.
    tap({kEnter, kEscape});
    EXPECT_FALSE(controls().waitingForKey());
    EXPECT_EQ(app->screen(), kControls) << "the Escape that cancels does not leave";
    EXPECT_EQ(controls().rowText(kJumpRow), "Jump: Numpad0");

    // A refused key keeps the wait open, which is why the Space below needs no second Enter.
    tap({kEnter, KeyCode::F1});
    EXPECT_TRUE(controls().waitingForKey()) << "F1 has no name in the bindings file";
    EXPECT_EQ(controls().message(),
              "That key has no name in the bindings file; press another (Escape cancels).");
    tap({KeyCode::Space});  // FirePrimary's key too
    EXPECT_EQ(controls().rowText(kJumpRow), "Jump: Space");
    EXPECT_TRUE(controls().sharesKey(kJumpRow));
    EXPECT_TRUE(controls().sharesKey(kFireRow));
    EXPECT_FALSE(controls().sharesKey(0));
    // Drops the calls of earlier frames, so that the count of red rows covers a single frame.
    renderer->clear();
    app->frame();
    int red = 0;
    for (const auto& c : renderer->callsOf(RecordingRenderer::Op::TextInRect)) {
        const bool isRed = colourRed(c.colour) == 230 && colourGreen(c.colour) == 40;
        // Checked both ways for each text drawn: the two sharing rows must be red and no other
        // text may be. The count after the loop catches a sharing row that was not drawn at all.
        EXPECT_EQ(isRed, c.text == "Jump: Space" || c.text == "FirePrimary: Space") << c.text;
        red += isRed;
    }
    EXPECT_EQ(red, 2);
}

TEST_F(ControlsKeys, PresetsSetEveryKey) {
    start();
    enterControls();
    chooseRow(kClassicRow + 1);
    tap({kEnter});
    for (int a = 0; a < Action::Count; ++a)
        EXPECT_EQ(app->input()->keyOfAction(a), BindingPresets::kKeyboardAndMouse[std::size_t(a)]) << a;
    EXPECT_EQ(command(letterKey('K')), KeyCommand::FirePrimary);
    EXPECT_EQ(command(letterKey('E')), KeyCommand::NextWeapon);
    EXPECT_EQ(command(KeyCode::RightControl), KeyCommand::Crouch);
    // Up goes from the keyboard and mouse row to the classic row just above it.
    tap({KeyCode::UpArrow, kEnter});
    for (int a = 0; a < Action::Count; ++a)
        EXPECT_EQ(app->input()->keyOfAction(a), BindingPresets::kClassic[std::size_t(a)]) << a;
    // A preset replaces the bindings and does not add to them, so K, which fired under the other
    // preset, now does nothing.
    EXPECT_EQ(command(letterKey('K')), 0);
    EXPECT_EQ(command(KeyCode::Space), KeyCommand::FirePrimary);
}

// The key bound on the screen fires in the match, and the old one no longer does.
TEST_F(ControlsKeys, TheNewKeyFiresInAMatch) {
    // The weapon file and the map are written before start(), so they are in place whenever the
    // application comes to read them.
    writeFile(dir.file("Data/VTwep.wtb"),
              "[Platinum]\nTemplate=Platinum\nName=Pistol\nHand=3,5\nFire=-20,2\nAmmo=8\nROF=5\n[End]\n");
    writeMap("floor.vtm", "Floor");
    start();
    enterControls();
    chooseRow(kFireRow);
    // J ends the wait, so no Escape is spent on cancelling. The first one saves the bindings and
    // returns to Options, and after the last the main menu must be showing.
    tap({kEnter, letterKey('J'), kEscape, kEscape, kEscape});
    ASSERT_EQ(app->screen(), kMainMenu);
    ASSERT_TRUE(app->startMatch("floor.vtm", "ffa", 1));
    for (int i = 0; i < 400; ++i) app->frame();
    Soldier& human = app->world()->soldier(0);
    // These two stop the test before a missing weapon could be dereferenced below.
    ASSERT_TRUE(human.alive);
    ASSERT_NE(human.currentWeaponPtr(), nullptr);
    // Taken after the 400 frames, so the checks compare with the ammunition at this moment and not
    // with the 8 in the weapon file.
    const int ammo = human.currentWeaponPtr()->ammo;
    // Each key held for a frame, then the pistol's rate of fire waited out.
    auto hold = [this](int key) {
        keys->press(key);
        app->frame();
        keys->release(key);
        for (int i = 0; i < 20; ++i) app->frame();
    };
    hold(KeyCode::Space);
    EXPECT_EQ(human.currentWeaponPtr()->ammo, ammo) << "Space no longer fires";
    hold(letterKey('J'));
    // Exactly one round is gone: the press fired once, and the 20 frames after the release fired
    // nothing more.
    EXPECT_EQ(human.currentWeaponPtr()->ammo, ammo - 1);
}

}  // namespace
