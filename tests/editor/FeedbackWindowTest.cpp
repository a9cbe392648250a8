/*
 * Drives a live TForm1 through its menu handlers, actions and simulated keys, then reads back the
 * title, status texts, recent list, guide window and action texts it shows. Each test begins with
 * the window the base fixture has started, and the dialogs are played by the scripted q: a test
 * fills its files, typed or answers before the call that will ask. Maps and settings live in the
 * test's temporary folder, so a second window started there sees what the first one left.
 */
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>
#include <QTextBrowser>

#include "editor/app/TGuideWindow.h"
#include "tests/editor/EditorWindowFixture.h"

// What the window tells the user about the open map: the modified mark, the status bar, the
// recent maps, the guide and the keys its menus show.
namespace {

using A = TModalQuestions::TAnswer;
using C = TShortcutCommand;

// The unmodified form of the title; tests append "*" to it for a changed map.
const QString Untitled = QStringLiteral("VTMapEditor v1.3 - untitled.vtm");

class Feedback : public StartedEditorWindow {
protected:
    // Queues the name the file question will return, then runs the handler that asks it. Assigning
    // the list, not appending, drops any name left from an earlier step.
    void saveAs(const std::string& name) {
        q.files = {file(name)};
        w->SaveAs1Click();
    }
    void load(const std::string& name) {
        q.files = {file(name)};
        w->Load1Click();
    }
    // Two platforms, one spawn point and no items, the counts the status bar test expects after
    // loading. It returns void because ASSERT_TRUE can only be used in such a function.
    void writeMap(const std::string& name, const QString& title) {
        TVTMap m;
        m.Name = title;
        m.Platforms = {{0, 0, 8, 8, 0}, {16, 0, 24, 8, 0}};
        m.Spawnpoints = {{4, -4, SpawnRed}};
        ASSERT_TRUE(m.SaveToFile(file(name)));
    }
    // Keys reach the window's menu shortcuts only while it is the active window.
    void activate() {
        w->activateWindow();
        // Activation is asynchronous in most window systems, so keys sent without this wait could
        // miss the shortcuts.
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    }
};

TEST_F(Feedback, TitleMarksChangesUntilTheyAreSaved) {
    EXPECT_EQ(shownTitle(), Untitled);
    addPlatform();
    EXPECT_EQ(shownTitle(), Untitled + "*");
    saveAs("first.vtm");
    EXPECT_EQ(shownTitle(), "VTMapEditor v1.3 - " + file("first.vtm"));

    w->Undo1Click();  // a save clears the history: nothing to undo, nothing changes
    EXPECT_EQ(shownTitle(), "VTMapEditor v1.3 - " + file("first.vtm"));
    // Answers the name question, so that a change to the map's name alone, with no platform
    // touched, has to bring the mark back.
    q.typed = {QStringLiteral("Renamed")};
    w->Name1Click();
    EXPECT_EQ(shownTitle(), "VTMapEditor v1.3 - " + file("first.vtm") + "*");
    // The map already has a file, so no name is queued for this save.
    w->Save1Click();
    EXPECT_EQ(shownTitle(), "VTMapEditor v1.3 - " + file("first.vtm"));

    // Qt's placeholder in a file name is shown as it is.
    saveAs("odd[*]name.vtm");
    // Qt turns a lone "[*]" in a window title into the mark or into nothing, so the name's own
    // three characters have to be escaped to survive. The mark itself belongs only at the end.
    EXPECT_EQ(shownTitle(), "VTMapEditor v1.3 - " + file("odd[*]name.vtm"));
    addPlatform();
    EXPECT_EQ(shownTitle(), "VTMapEditor v1.3 - " + file("odd[*]name.vtm") + "*");
}

TEST_F(Feedback, StatusBarReportsFileCommandsUndoAndThePointer) {
    addPlatform();
    saveAs("arena.vtm");
    EXPECT_EQ(w->StatusMessage(), QStringLiteral("Saved arena.vtm: 1 platform, 0 items, 0 spawn points"));

    writeMap("two.vtm", "Two");
    load("two.vtm");
    EXPECT_EQ(w->StatusMessage(), QStringLiteral("Loaded two.vtm: 2 platforms, 0 items, 1 spawn point"));

    // The save emptied the history and nothing has been edited since, so there is no step to take
    // back.
    w->Undo1Click();
    EXPECT_EQ(w->StatusMessage(), QStringLiteral("Nothing to undo"));
    addPlatform();
    addPlatform();
    w->Undo1Click();
    // Two additions with one undone leave one on each side. The wording follows the count: "1
    // change" here, "2 changes" after the redo.
    EXPECT_EQ(w->StatusMessage(), QStringLiteral("Undone: 1 change left to undo, 1 to redo"));
    w->Redo1Click();
    EXPECT_EQ(w->StatusMessage(), QStringLiteral("Redone: 2 changes left to undo, 0 to redo"));

    // A failed load names the file and the reason; the message box says the same.
    writeFile(dir.file("broken.vtm"), "abc");
    // The two platforms added above are unsaved, so loading first asks about them.
    q.answers = {A::No};  // not saved first
    load("broken.vtm");
    // The box's text carries the reason after its first carriage return; section with start 1
    // takes everything from there to the end.
    EXPECT_EQ(w->StatusMessage(),
              "Could not load broken.vtm: " + q.messages.last().section(QLatin1Char('\r'), 1));
    EXPECT_TRUE(w->StatusMessage().contains(QStringLiteral("not a map file")))
        << w->StatusMessage().toStdString();

    w->Document().Grid->Zoom = 400;  // the loads showed their maps whole
    run(C::AddPlatform);
    moveTo(16, -8);
    EXPECT_EQ(w->StatusPosition(), QStringLiteral("X: 16  Y: -8"));
    EXPECT_EQ(w->StatusTool(), QStringLiteral("Tool: Add Platform"));
    EXPECT_EQ(w->StatusZoom(), QStringLiteral("Zoom: 400%"));
    w->ZoomOut();
    // One step halves the zoom, 400 to 200.
    EXPECT_EQ(w->StatusZoom(), QStringLiteral("Zoom: 200%"));
}

TEST_F(Feedback, RecentMapsReopenAndDropWhatIsGone) {
    EXPECT_FALSE(w->Action(QStringLiteral("File/Recent Maps"))->isEnabled());
    writeMap("first.vtm", "First");
    writeMap("second.vtm", "Second");
    load("first.vtm");
    load("second.vtm");
    saveAs("copy.vtm");
    // Newest first, and a Save As counts as a use just like a load.
    EXPECT_EQ(w->RecentMaps().Files(),
              (QStringList{file("copy.vtm"), file("second.vtm"), file("first.vtm")}));

    // Kept in a file of the editor's own beside its data file, which never holds the list.
    w->close();
    // Destroying the window means the one started next can know the list only from the disk.
    w.reset();
    ASSERT_TRUE(QFileInfo::exists(folder + "VTMapEditor.ini"));
    QFile data(folder + "VTMapEditor.dat");
    ASSERT_TRUE(data.open(QIODevice::ReadOnly));
    EXPECT_FALSE(data.readAll().contains("first.vtm"));
    start();
    // Menu entries are numbered from 1, so "3" is the oldest of the three, first.vtm.
    QAction* third = w->Action(QStringLiteral("File/Recent Maps/3"));
    ASSERT_NE(third, nullptr);
    EXPECT_TRUE(third->text().endsWith(file("first.vtm")));
    third->trigger();
    EXPECT_EQ(map().Name, QStringLiteral("First"));
    EXPECT_EQ(w->CurrentFile, file("first.vtm"));
    EXPECT_EQ(w->RecentMaps().Files().first(), file("first.vtm")) << "reopened, so newest";

    // A map deleted since is dropped with a line, and the open map stays; nothing is asked.
    addPlatform();
    QFile::remove(file("second.vtm"));
    QAction* second = nullptr;
    // Found by its text, because reopening first.vtm has moved the other entries.
    for (QAction* a : w->Action(QStringLiteral("File/Recent Maps"))->menu()->actions())
        if (a->text().endsWith(file("second.vtm"))) second = a;
    ASSERT_NE(second, nullptr);
    second->trigger();
    EXPECT_EQ(w->StatusMessage(), QStringLiteral("second.vtm is no longer there: removed from Recent Maps"));
    EXPECT_EQ(w->RecentMaps().Files(), (QStringList{file("first.vtm"), file("copy.vtm")}));
    EXPECT_EQ(w->Action(QStringLiteral("File/Recent Maps"))->menu()->actions().size(), 2);
    EXPECT_EQ(map().Name, QStringLiteral("First"));
    // q belongs to the fixture and outlives both windows, so this covers the whole test.
    EXPECT_TRUE(q.asked.isEmpty());
}

TEST_F(Feedback, GuideOpensInTheEditorsOwnWindowWithoutABrowser) {
    w->Documentation1Click();
    EXPECT_EQ(w->Guide(), nullptr) << "a browser showed it";

    // From here the scripted browser refuses, which makes the window fall back to its own guide;
    // without the file there is only the status line.
    q.documentOpens = false;
    w->Documentation1Click();
    EXPECT_EQ(w->Guide(), nullptr);
    EXPECT_EQ(w->StatusMessage(), "The guide is missing: " + folder + "Doc/doc.html");

    writeFile((folder + "Doc/doc.html").toStdString(),
              "<html><body><h1>Placing platforms</h1></body></html>");
    w->Action(QStringLiteral("Help/Documentation"))->trigger();
    TGuideWindow* guide = w->Guide();
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(guide->isVisible());
    EXPECT_TRUE(guide->Browser()->toPlainText().contains(QStringLiteral("Placing platforms")));
    guide->close();
    // Closing must only hide the guide, since the next call has to return the same object.
    w->Documentation1Click();
    EXPECT_EQ(w->Guide(), guide) << "one window, shown again";
    EXPECT_TRUE(guide->isVisible());
    // Each of the four requests tried the browser first, including those that ended in the
    // editor's own window.
    EXPECT_EQ(q.documents.size(), 4);
}

TEST_F(Feedback, PopupShowsTheKeysTheShortcutEditorGave) {
    // The key hint follows a tab in the action's text, which Qt menus show as a right-hand column.
    // An action without a key has no tab at all.
    EXPECT_EQ(w->Action(QStringLiteral("Zoom in"))->text(), QStringLiteral("Zoom in\t+ or ="));
    // Stands in for the shortcut dialog: it edits the table in place, and its return value says
    // whether the user accepted.
    q.shortcutEditor = [](std::vector<TShortCut>& table) {
        table[1].Key = 90;  // "Zoom in " on Z
        table[0].Key = 0;   // "Center View " without a key
        table[11].Key = 0;  // "Tool: Add Platform "
        return true;
    };
    w->Action(QStringLiteral("Edit/Shortcuts"))->trigger();
    EXPECT_EQ(w->Action(QStringLiteral("Zoom in"))->text(), QStringLiteral("Zoom in\tZ"));
    EXPECT_EQ(w->Action(QStringLiteral("Center View"))->text(), QStringLiteral("Center View"));
    EXPECT_EQ(w->Action(QStringLiteral("Platform/Add"))->text(), QStringLiteral("Add"));
    // Its row was not touched, so the default hint must remain.
    EXPECT_EQ(w->Action(QStringLiteral("Zoom out"))->text(), QStringLiteral("Zoom out\t- or _"));

    // Cancelled, nothing changes.
    q.shortcutEditor = [](std::vector<TShortCut>& table) {
        // The edit is made before the refusal, so the window must not let a cancelled table reach
        // its menus.
        table[1].Key = 0;
        return false;
    };
    w->Action(QStringLiteral("Edit/Shortcuts"))->trigger();
    EXPECT_EQ(w->Action(QStringLiteral("Zoom in"))->text(), QStringLiteral("Zoom in\tZ"));
}

TEST_F(Feedback, KeysOfSaveAndSaveAsGiveWayToAToolOnS) {
    EXPECT_EQ(w->Action(QStringLiteral("File/Save"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
    EXPECT_EQ(w->Action(QStringLiteral("File/Save As"))->shortcut(),
              QKeySequence(QStringLiteral("Ctrl+Shift+S")));
    activate();
    addPlatform();
    q.files = {file("keyed.vtm")};
    // The map has no file yet, so Ctrl+S has to ask and takes the queued name.
    QTest::keyClick(view(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(QFileInfo::exists(file("keyed.vtm")));
    EXPECT_EQ(w->CurrentFile, file("keyed.vtm"));
    addPlatform();
    QTest::keyClick(view(), Qt::Key_S, Qt::ControlModifier);  // saved without a question
    TVTMap saved;
    // Read back from disk: the second save must have written both platforms, not just cleared the
    // mark.
    ASSERT_TRUE(saved.LoadFromFile(file("keyed.vtm")));
    EXPECT_EQ(saved.Platforms.size(), 2u);
    q.files = {file("other.vtm")};
    QTest::keyClick(view(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(w->CurrentFile, file("other.vtm"));

    // With a tool on S, Ctrl+S is that tool's auto-click.
    q.shortcutEditor = [](std::vector<TShortCut>& table) {
        table[0].Key = 0;
        // 83 is the code of the letter S.
        table[21].Key = 83;  // "Tool: Add Ammo "
        return true;
    };
    w->Action(QStringLiteral("Edit/Shortcuts"))->trigger();
    EXPECT_TRUE(w->Action(QStringLiteral("File/Save"))->shortcut().isEmpty());
    EXPECT_TRUE(w->Action(QStringLiteral("File/Save As"))->shortcut().isEmpty());
    // The auto-click acts at the pointer, so the pointer has to be over the map before the key is
    // sent.
    moveTo(40, 40);
    const size_t items = map().Items.size();
    QTest::keyClick(view(), Qt::Key_S, Qt::ControlModifier);
    // One more item and the ammo tool's item mode active show that the key reached the tool and
    // not the Save action.
    EXPECT_EQ(map().Items.size(), items + 1);
    EXPECT_EQ(w->ActiveTool(), &w->Editor().ItemAdd);
    EXPECT_TRUE(q.files.empty());
}

}  // namespace
