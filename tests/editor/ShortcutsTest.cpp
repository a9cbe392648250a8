/*
 * The tests follow a shortcut from the default table, through the translation of Qt keys to stored
 * codes and the two dialogs, to a key press in the editor window. The dialog tests replace the key
 * prompt with a function and take their answers from the scripted questions. Shortcuts are
 * addressed by their position in the table, so reordering it breaks the tests below as well as the
 * first one.
 */
#include <QListWidget>

#include "editor/app/TGetKeyForm.h"
#include "editor/app/TShortcutEditorForm.h"
#include "editor/core/ShortcutTable.h"
#include "editor/core/VirtualKeys.h"
#include "tests/editor/EditorWindowFixture.h"

namespace {

using A = TModalQuestions::TAnswer;

TEST(ShortcutTable, OrderLabelsAndDefaultKeys) {
    const auto& table = ShortcutDefaults();
    ASSERT_EQ(table.size(), 43u);
    for (const TShortcutDefault& d : table)
        EXPECT_TRUE(QString::fromLatin1(d.Label).endsWith(' ')) << d.Label;
    EXPECT_STREQ(table[0].Label, "Center View ");
    EXPECT_EQ(table[0].Key, 83);
    EXPECT_STREQ(table[34].Label, "Tool: Add BackGround ");
    EXPECT_EQ(table[34].Key, 103);
    EXPECT_STREQ(table[37].Label, "Tool: Delete Anything ");
    EXPECT_STREQ(table[42].Label, "Tool: Scale Map Vertically ");
    // A key of 0 means that the command has no shortcut.
    EXPECT_EQ(table[42].Key, 0);
}

// One Qt key with the code and name expected for it; the keypad flag is needed because Qt gives
// both 6 keys the same key value.
struct KeyCase {
    int qtKey;
    bool keypad;
    quint16 code;
    const char* name;
};

class Keys : public testing::TestWithParam<KeyCase> {};

TEST_P(Keys, QtKeysBecomeStoredCodesWithTheirNames) {
    const KeyCase c = GetParam();
    EXPECT_EQ(VirtualKeyFromQt(c.qtKey, c.keypad), c.code);
    EXPECT_EQ(KeyName(c.code), QString::fromUtf8(c.name));
}

// Qt reports the shifted character, but the code stands for the physical key, so = and + both give
// 187. With the keypad flag, + gives 107 instead. A key without a code gives 0.
INSTANTIATE_TEST_SUITE_P(
    Shortcuts, Keys,
    testing::Values(KeyCase{Qt::Key_Control, false, 17, "Crtl"}, KeyCase{Qt::Key_S, false, 83, "S"},
                    KeyCase{Qt::Key_Equal, false, 187, "+ or ="}, KeyCase{Qt::Key_Plus, false, 187, "+ or ="},
                    KeyCase{Qt::Key_Underscore, false, 189, "- or _"},
                    KeyCase{Qt::Key_6, true, 102, "Numpad 6"}, KeyCase{Qt::Key_6, false, 54, "6"},
                    KeyCase{Qt::Key_Plus, true, 107, "Numpad +"},
                    KeyCase{Qt::Key_BraceLeft, false, 219, "[ or {"},
                    KeyCase{Qt::Key_QuoteDbl, false, 222, "' or \""},
                    KeyCase{Qt::Key_AsciiTilde, false, 192, "~ or `"},
                    KeyCase{Qt::Key_Bar, false, 220, "\\ or |"}, KeyCase{Qt::Key_F12, false, 123, "F12"},
                    KeyCase{Qt::Key_Escape, false, 27, "Escape"}, KeyCase{Qt::Key_Space, false, 32, "Space"},
                    KeyCase{Qt::Key_Return, false, 13, "Enter"}, KeyCase{Qt::Key_Menu, false, 0, "Unknown"}));

TEST(KeyCapture, FirstKeyWinsCtrlIncluded) {
    TGetKeyForm form(83);
    form.show();
    QTest::keyClick(&form, Qt::Key_Control);
    EXPECT_EQ(form.Result(), 17);
    EXPECT_EQ(form.result(), QDialog::Accepted);

    TGetKeyForm none(83);
    // None and Cancel differ in the result: None gives 0, which clears the shortcut, and Cancel
    // gives back the 83 passed in.
    none.PressNone();
    EXPECT_EQ(none.Result(), 0);
    TGetKeyForm cancel(83);
    cancel.PressCancel();
    EXPECT_EQ(cancel.Result(), 83);
}

class ShortcutEditor : public EditorWindow {
protected:
    void SetUp() override {
        EditorWindow::SetUp();
        writeDataFile();
        start();
    }
    // Goes through the current window on each call, so a reference taken before a restart must not
    // be used after it.
    std::vector<TShortCut>& table() { return w->Settings().Shortcuts; }
};

TEST_F(ShortcutEditor, SharedKeyAsksAndThenRunsBothInTableOrder) {
    TShortcutEditorForm form(table(), q);
    form.GetKey = [](quint16) { return quint16(187); };
    // One answer for each ChangeKey call below; both calls ask, since the No left the key
    // unchanged.
    q.answers = {A::No, A::Yes};
    form.ChangeKey(2);  // "Zoom out " gets the key of "Zoom in "
    EXPECT_EQ(form.List()->item(2)->text(), QStringLiteral("Zoom out  {- or _}")) << "No changes nothing";
    form.ChangeKey(2);
    EXPECT_EQ(form.List()->item(2)->text(), QStringLiteral("Zoom out  {+ or =}"));
    EXPECT_EQ(q.asked.value(0), QStringLiteral("Warning: This shortcut is already used, are you sure?"));
    // The dialog works on its own copy, and the window's table changes only here.
    form.WriteBack();

    // Zoom in stops at its limit before zoom out halves it, so the order shows.
    w->Document().Grid->Zoom = 100000;
    QTest::keyClick(view(), Qt::Key_Equal);
    // In the other order the halving would come first and zooming in would then raise the value
    // above 50000.
    EXPECT_EQ(w->Document().Grid->Zoom, 50000);
}

TEST_F(ShortcutEditor, NoneRemovesAKeyAndCancelKeepsTheOldOnes) {
    {
        TShortcutEditorForm form(table(), q);
        form.GetKey = [](quint16) { return quint16(0); };
        form.ChangeKey(0);
        // Without a key the braces are left out and only blanks follow the label.
        EXPECT_EQ(form.List()->item(0)->text(), QStringLiteral("Center View   "));
        form.reject();
    }
    EXPECT_EQ(table()[0].Key, 83) << "cancelled";

    TShortcutEditorForm form(table(), q);
    form.GetKey = [](quint16) { return quint16(0); };
    form.ChangeKey(0);
    form.WriteBack();
    EXPECT_EQ(table()[0].Key, 0);
    QTest::keyClick(view(), Qt::Key_S);  // no longer centres the view
    EXPECT_EQ(w->Document().Grid->CentreX, 0);
}

TEST_F(ShortcutEditor, KeysSurviveARestart) {
    table()[11].Key = 81;  // "Tool: Add Platform " on Q
    w->close();
    // The window and its settings are destroyed, so the new key can only come back from what was
    // stored.
    w.reset();
    start();
    EXPECT_EQ(table()[11].Key, 81);
    QTest::keyClick(view(), Qt::Key_Q);
    EXPECT_EQ(w->ActiveTool(), &w->Editor().PlatformAdd);
}

}  // namespace
