/*
 * Runs the editor window's commands through their handlers and checks the map, the undo state, the
 * files on disk and the texts shown. The scripted object q stands in for the dialogs: a test first
 * queues answers, file names and typed texts, then calls a handler, then reads what q recorded as
 * asked, shown or started. Tests on Commands find a window already running, while those on StartUp
 * first lay out the folder and then call start() themselves. The parameterised suites run one body
 * over a table of bad inputs and compare the exact messages. Queued replies are used in order, so
 * their sequence must follow the sequence of dialogs.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QScrollBar>
#include <QWheelEvent>

#include "editor/app/TLogLinesModel.h"
#include "editor/app/TWindowPluginUi.h"
#include "editor/core/ProgramData.h"
#include "tests/editor/EditorWindowFixture.h"

namespace {

using A = TModalQuestions::TAnswer;
using C = TShortcutCommand;

// The title of a map that has neither a file name nor changes. A modified map shows the same text
// with "*" appended, so comparing with this constant checks both conditions at once.
const QString Untitled = QStringLiteral("VTMapEditor v1.3 - untitled.vtm");

class Commands : public StartedEditorWindow {};

TEST_F(Commands, NewOnAModifiedMapSavesFirstAndLaterSaveAsksForAName) {
    EXPECT_EQ(shownTitle(), Untitled);
    addPlatform();
    // Yes accepts the offer to save. The map has no name yet, so that save also needs a file name,
    // which the next line queues.
    q.answers = {A::Yes};
    q.files = {file("first.vtm")};
    w->New1Click();
    EXPECT_TRUE(QFileInfo::exists(file("first.vtm")));
    // The platform went into first.vtm and the window now holds a fresh map. The untitled title
    // shows that the name given for the old map was not carried over to the new one.
    EXPECT_TRUE(map().Platforms.empty());
    EXPECT_EQ(shownTitle(), Untitled);
    // The record keeps one entry per file dialog, so the last one belongs to the save just made.
    // The text alternates descriptions and patterns, separated by "|".
    EXPECT_EQ(q.fileFilters.value(q.fileFilters.size() - 1),
              QStringLiteral("Rudivev 2 Map file|*.vtm|Any file|*.*"));

    // A second change on the new map. If New had kept the earlier name, Save would write over
    // first.vtm and second.vtm would never appear.
    addPlatform();
    q.files = {file("second.vtm")};
    w->Save1Click();
    EXPECT_TRUE(QFileInfo::exists(file("second.vtm"))) << "Save asked for a name";
    EXPECT_EQ(shownTitle(), QStringLiteral("VTMapEditor v1.3 - ") + file("second.vtm"));
    EXPECT_FALSE(w->Document().Undo->Modified);
    // The counter is not reset between the two saves, so this is the total for the whole test.
    EXPECT_EQ(q.beeps, 1);
}

TEST_F(Commands, SaveAsCancelledWritesNothing) {
    addPlatform();
    // An empty file name plays the part of a cancelled file dialog.
    q.files = {QString()};
    w->SaveAs1Click();
    // The star must survive the cancel: the change is still unsaved, and clearing the flag would
    // let the map be dropped later without a question.
    EXPECT_EQ(shownTitle(), Untitled + "*");
    EXPECT_TRUE(w->Document().Undo->Modified);
    EXPECT_TRUE(QDir(QString::fromStdString(dir.path().string())).entryList({"*.vtm"}).isEmpty());
}

TEST_F(Commands, SaveAsAsksBeforeReplacingAFile) {
    // The content "x" is a marker. If the file were replaced despite the answer No, it would hold
    // a map instead.
    writeFile(dir.file("old.vtm"), "x");
    q.files = {file("old.vtm")};
    q.answers = {A::No};
    w->SaveAs1Click();
    EXPECT_EQ(readFile(dir.file("old.vtm")), "x");
    // Comparing the whole list also proves that this was the only question asked.
    EXPECT_EQ(q.asked, QStringList{file("old.vtm") + ": Are you sure you want to replace this file?"});
}

TEST_F(Commands, TestStartsTheGameInItsFolderAndKeepsTheFile) {
    // An empty map written straight to disk, then loaded, gives a document that has a name and no
    // changes, which is the state this test needs.
    TVTMap saved;
    ASSERT_TRUE(saved.SaveToFile(file("level.vtm")));
    q.files = {file("level.vtm")};
    w->Load1Click();
    ASSERT_EQ(w->CurrentFile, file("level.vtm"));
    EXPECT_TRUE(w->Test());
    // Each start is recorded as the program, " @ " and its working folder, here the folder that
    // holds the game.
    EXPECT_EQ(q.started, QStringList{game + " @ " + QFileInfo(game).absolutePath()});
    EXPECT_EQ(w->CurrentFile, file("level.vtm"));
    EXPECT_TRUE(q.asked.isEmpty()) << "an unchanged map is not saved first";

    // The second run has the start fail. Test must then return false and show the program's path,
    // with the system's reason after a carriage return.
    q.startSucceeds = false;
    EXPECT_FALSE(w->Test());
    EXPECT_EQ(q.messages.value(q.messages.size() - 1),
              QStringLiteral("Failure to start") + game + QStringLiteral("\r") + q.startError);
}

TEST_F(Commands, TestAndExitClosesWithoutQuestions) {
    // The map is unchanged and no answer is queued. The command must set the exit flag and close
    // the window in the same call.
    w->SavetestandExit1Click();
    EXPECT_TRUE(w->ExitFlag());
    EXPECT_FALSE(w->isVisible());
}

TEST_F(Commands, ScaleByOneHundredthWarnsShrinksAndUndoes) {
    map().Platforms = {{100, 50, 300, 60, 0}};
    // 0.01 lies below 0.05, so the warning appears, but the factor is still usable and gets
    // applied: 100 becomes 1, 300 becomes 3, and the map's left edge goes from -250 to -2.5.
    q.typed = {QStringLiteral("0.01")};
    w->ScaleXClick();
    EXPECT_EQ(q.messages.value(q.messages.size() - 1), QStringLiteral("Absolute Value <0.05 or >10000"));
    EXPECT_FLOAT_EQ(map().Platforms[0].X, 1);
    EXPECT_FLOAT_EQ(map().Platforms[0].X2, 3);
    EXPECT_FLOAT_EQ(map().Left, -2.5f);
    w->Undo1Click();
    // The tolerance allows for rounding, because 0.01 has no exact binary form and the coordinates
    // need not return bit for bit.
    EXPECT_NEAR(map().Platforms[0].X, 100, 1e-3);
    EXPECT_NEAR(map().Platforms[0].X2, 300, 1e-3);
    // An input is recorded as caption, prompt and, in brackets, the text offered at first. The
    // offered factor is 1, which would leave the map as it is.
    EXPECT_EQ(q.inputs.value(q.inputs.size() - 1),
              QStringLiteral("Scale factor: Scale Map Horizontally [1]"));
}

// One refused input: the command to run, the text typed into it and the exact messages expected,
// in order. An empty list means that nothing may be shown.
struct BadFactor {
    bool scale;  // else translate
    QString typed;
    QStringList messages;
};

class TransformRejects : public Commands, public testing::WithParamInterface<BadFactor> {};

// A factor refused leaves the map, the undo history, the modified flag and the tool alone:
// one that is 0 or infinite as a float32 (or whose inverse is) would flatten the map or throw
// it to infinity with nothing to undo.
TEST_P(TransformRejects, ChangeNothing) {
    map().Platforms = {{100, 50, 300, 60, 0}};
    // Picks a tool other than the starting one, so the last check can tell whether a refused
    // factor switched it.
    run(C::AddPlatform);
    // Drops anything shown earlier, since the comparison below is with the complete list.
    q.messages.clear();
    q.typed = {GetParam().typed};
    GetParam().scale ? w->ScaleYClick() : w->TransYClick();
    EXPECT_EQ(q.messages, GetParam().messages);
    // Both commands work on the vertical axis, so Y, Y2 and the top edge are the values that would
    // move if the factor were applied.
    EXPECT_EQ(map().Platforms[0].Y, 50);
    EXPECT_EQ(map().Platforms[0].Y2, 60);
    EXPECT_EQ(map().Top, -250);
    EXPECT_TRUE(w->Document().Undo->UndoList.empty());
    EXPECT_FALSE(w->Document().Undo->Modified);
    EXPECT_EQ(w->ActiveTool(), &w->Editor().PlatformAdd);
}

// The messages for a scale factor that reads as a number but cannot be used: first the range
// warning, then the refusal. Text that is no number gets the second one alone.
const QStringList Warned = {"Absolute Value <0.05 or >10000", "Invalid Value"};

// As a float32, 1e-50 rounds to 0 and 1e39 exceeds the largest value of about 3.4e38, so it
// becomes infinite. 1e-39 is still above 0, but 1 divided by it is again about 1e39. Translation
// has no range warning, so its rows expect one message. The "<cancel>" row must end silently.
INSTANTIATE_TEST_SUITE_P(Window, TransformRejects,
                         testing::Values(BadFactor{true, "abc", {"Invalid Value"}},
                                         BadFactor{true, "0", Warned}, BadFactor{true, "1e-50", Warned},
                                         BadFactor{true, "1e39", Warned},
                                         BadFactor{true, "1e-39", Warned},  // its inverse is infinite
                                         BadFactor{true, "<cancel>", {}},
                                         BadFactor{false, "abc", {"Invalid Value"}},
                                         BadFactor{false, "1e39", {"Invalid Value"}},
                                         BadFactor{false, "-1e300", {"Invalid Value"}}));

TEST_F(Commands, TranslateAndRename) {
    map().Spawnpoints = {{10, 20, SpawnNeutral}};
    // The first text goes to the translation and the second to the rename. The spawn point moves
    // from 20 to 20 + 100 = 120.
    q.typed = {QStringLiteral("100"), QStringLiteral("Valley")};
    w->TransYClick();
    EXPECT_EQ(map().Spawnpoints[0].Y, 120);
    w->Name1Click();
    EXPECT_EQ(map().Name, QStringLiteral("Valley"));
    // Each command pushed its own step, so two undos are needed: the first takes back the name,
    // the second the translation.
    w->Undo1Click();
    w->Undo1Click();
    EXPECT_EQ(map().Spawnpoints[0].Y, 20);
    EXPECT_EQ(map().Name, QStringLiteral("Noname"));

    q.typed = {QStringLiteral("Noname")};
    // Only the difference matters here, so the size is taken just before the rename instead of
    // assuming an empty list.
    const size_t before = w->Document().Undo->UndoList.size();
    w->Name1Click();
    EXPECT_EQ(w->Document().Undo->UndoList.size(), before) << "an unchanged name pushes nothing";
}

// One way to replace an open map with something that leaves no usable file name. The field what
// becomes the test's name, and file is relative to the temporary folder.
struct OverOpenMap {
    const char* what;
    const char* file;
    // Creates the file when the test runs. The parameter tables are built before any fixture
    // exists, so they cannot know the folder's path.
    std::function<void(const std::string& path)> write;
    QString message;  // its first line; empty when none is shown
};

class LoadOverAnOpenMap : public Commands, public testing::WithParamInterface<OverOpenMap> {};

// A map that does not read, or a bitmap imported as platforms, replaces the open map: the
// document is untitled afterwards, so Save asks for a name instead of writing the empty or
// imported map over the file that was open.
TEST_P(LoadOverAnOpenMap, LeavesAnUntitledMapSoSaveAsksForAName) {
    TVTMap kept;
    kept.Platforms = {{0, 0, 8, 8, 0}};
    ASSERT_TRUE(kept.SaveToFile(file("kept.vtm")));
    // The bytes of the named map, compared again at the end to prove that Save did not touch it.
    const std::string before = readFile(dir.file("kept.vtm"));
    q.files = {file("kept.vtm")};
    w->Load1Click();
    ASSERT_EQ(w->CurrentFile, file("kept.vtm"));

    // The named map is open at this point. Only now is the second file written and loaded over it.
    GetParam().write(dir.file(GetParam().file));
    q.files = {file(GetParam().file)};
    q.typed = {QStringLiteral("8")};  // the bitmap's pixel scale
    w->Load1Click();
    // A load error reads "Error loading", the path, a carriage return and the reason. Only the
    // part before the return is compared, because the reason has its own tests. With no message,
    // as for the bitmap, the result is an empty string.
    const QString message =
        q.messages.isEmpty() ? QString() : q.messages.last().section(QLatin1Char('\r'), 0, 0);
    EXPECT_EQ(message, GetParam().message.isEmpty() ? QString() : GetParam().message + file(GetParam().file));
    EXPECT_TRUE(w->CurrentFile.isEmpty());
    EXPECT_EQ(shownTitle(), Untitled);

    q.files = {QString()};  // the save dialog, cancelled
    w->Save1Click();
    // The queue was filled with one entry just before Save, so finding it empty means that a file
    // dialog took it. A Save that still knew the old name would have left the entry there.
    EXPECT_TRUE(q.files.empty()) << "Save asked for a name";
    EXPECT_EQ(readFile(dir.file("kept.vtm")), before);
}

INSTANTIATE_TEST_SUITE_P(
    Window, LoadOverAnOpenMap,
    testing::Values(OverOpenMap{"BrokenMap", "broken.vtm", [](const std::string& p) { writeFile(p, "abc"); },
                                "Error loading "},
                    OverOpenMap{"Bitmap", "shape.bmp",
                                [](const std::string& p) {
                                    // Two pixels side by side, red and magenta, are enough for an
                                    // import.
                                    QImage picture(2, 1, QImage::Format_RGB32);
                                    picture.setPixel(0, 0, qRgb(255, 0, 0));
                                    picture.setPixel(1, 0, qRgb(255, 0, 255));
                                    // ASSERT macros need a function returning void. A failure here
                                    // leaves only the lambda, and the test goes on.
                                    ASSERT_TRUE(picture.save(QString::fromStdString(p), "BMP"));
                                },
                                QString()}),
    [](const testing::TestParamInfo<OverOpenMap>& info) { return std::string(info.param.what); });

TEST_F(Commands, LoadingABitmapImportsItsPlatforms) {
    QImage picture(2, 1, QImage::Format_RGB32);
    picture.setPixel(0, 0, qRgb(255, 0, 0));
    picture.setPixel(1, 0, qRgb(255, 0, 255));
    ASSERT_TRUE(picture.save(file("shape.bmp"), "BMP"));
    q.files = {file("shape.bmp")};
    // Each pixel becomes 8 units, so the 2 by 1 picture covers 16 by 8. Centred on the origin, its
    // left edge is at -8 and its top at -4, the numbers checked below.
    q.typed = {QStringLiteral("8")};
    w->Load1Click();
    ASSERT_EQ(map().Platforms.size(), 1u);
    EXPECT_EQ(map().Platforms[0].X, -8);
    // The imported map takes its name from the file, without the extension.
    EXPECT_TRUE(w->LogLines.contains(QStringLiteral("Name: \"shape\"")));
    // The pane shows the description, tabs as spaces.
    EXPECT_EQ(w->LogPane().Lines(), w->LogLines);
    EXPECT_EQ(w->LogPane().rowCount(), w->LogLines.size());
    // The pane has one row per log line, so the index in the list is also the row. indexOf gives
    // -1 for a missing line, which the next check stops before it is used as a row.
    const int row = int(w->LogLines.indexOf(QStringLiteral("\tX,Y: -8,-4")));
    ASSERT_GE(row, 0);
    EXPECT_EQ(w->LogPane().data(w->LogPane().index(row), Qt::DisplayRole).toString(),
              QStringLiteral("    X,Y: -8,-4"));
}

// One failing command. The function run receives the window and the scripted questions as
// arguments because the table is built outside any fixture, and path is the full path made from
// file.
struct FailureCase {
    const char* what;
    std::function<void(TForm1&, ScriptedQuestions&, const QString& path)> run;
    const char* file;
    QString message;  // the fixed text before the path
    QString reason;   // a part of the system's reason on the next line
};

class FailuresNameTheirReason : public Commands, public testing::WithParamInterface<FailureCase> {};

// The fixed message comes first with the path, then the system's reason on a line of its own.
TEST_P(FailuresNameTheirReason, OnASecondLine) {
    const FailureCase& c = GetParam();
    // Written for every case, though only NoMap loads it. The other cases use paths of their own.
    writeFile(dir.file("broken.vtm"), "abc");
    c.run(*w, q, file(c.file));
    // last() must not be called on an empty list, so a missing message has to end the test here.
    ASSERT_FALSE(q.messages.isEmpty());
    const QStringList lines = q.messages.last().split(QLatin1Char('\r'));
    // Exactly two parts: a reason spread over more lines, or none at all, fails before lines[1] is
    // read.
    ASSERT_EQ(lines.size(), 2) << q.messages.last().toStdString();
    EXPECT_EQ(lines[0], c.message + file(c.file));
    EXPECT_TRUE(lines[1].contains(c.reason)) << lines[1].toStdString();
}

// Nothing creates nothing.vtm or the folder "missing", so the system itself supplies the reason
// for those two cases. The reasons for the other two concern the content of a file that does
// exist.
INSTANTIATE_TEST_SUITE_P(
    Window, FailuresNameTheirReason,
    testing::Values(FailureCase{"MissingMap",
                                [](TForm1& w, ScriptedQuestions& q, const QString& path) {
                                    q.files = {path};
                                    w.Load1Click();
                                },
                                "nothing.vtm", "Error loading ", "No such file or directory"},
                    FailureCase{"NoMap",
                                [](TForm1& w, ScriptedQuestions& q, const QString& path) {
                                    q.files = {path};
                                    w.Load1Click();
                                },
                                "broken.vtm", "Error loading ", "not a map file"},
                    FailureCase{"SaveIntoAMissingFolder",
                                [](TForm1& w, ScriptedQuestions& q, const QString& path) {
                                    q.files = {path};
                                    w.SaveAs1Click();
                                },
                                "missing/new.vtm", "Error saving ", "No such file or directory"},
                    FailureCase{"UnreadableBitmap",
                                [](TForm1& w, ScriptedQuestions& q, const QString& path) {
                                    // The text starts with the two letters that open a BMP file,
                                    // but no valid header follows, so the failure comes from
                                    // reading the picture.
                                    writeFile(path.toStdString(), "BM not really");
                                    q.files = {path};
                                    q.typed = {QStringLiteral("8")};
                                    w.Load1Click();
                                },
                                "fake.bmp", "Error loading ", "bitmap"}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.what); });

TEST_F(Commands, FailedSaveAsKeepsThePreviousName) {
    TVTMap saved;
    ASSERT_TRUE(saved.SaveToFile(file("level.vtm")));
    q.files = {file("level.vtm")};
    w->Load1Click();
    // Taken after a successful load, so it holds the name that must outlive the failed save.
    const QString title = shownTitle();
    q.files = {file("missing/level.vtm")};
    w->SaveAs1Click();
    EXPECT_TRUE(q.messages.last().startsWith(QStringLiteral("Error saving ") + file("missing/level.vtm")));
    // The new name may be adopted only once the file is written. Otherwise the next Save would aim
    // at a path that has already failed.
    EXPECT_EQ(w->CurrentFile, file("level.vtm"));
    EXPECT_EQ(shownTitle(), title);
}

TEST_F(Commands, ReplaceWeaponTurnsAmmoIntoTheWeapon) {
    RItem ammo;
    ammo.Name = QStringLiteral("pwr_ammo");
    RItem health;
    health.Type = ItemHealth;
    health.Name = QStringLiteral("pwr_health");
    // The health item stands between the two ammo items, so the test notices a replacement that
    // stops at the first match or one that changes every item.
    map().Items = {ammo, health, ammo};
    q.answers = {A::No};
    q.replacements = {{0, 0}};
    w->mitReplaceWeaponClick();
    for (size_t i : {0u, 2u}) {
        EXPECT_EQ(map().Items[i].Type, ItemWeapon);
        EXPECT_EQ(map().Items[i].Name, QStringLiteral("Pistol"));
        EXPECT_EQ(map().Items[i].SpriteIndex, 0);
    }
    EXPECT_EQ(map().Items[1].Type, ItemHealth);
    // The replacement marks the map as modified but adds no undo step, so Undo cannot bring the
    // ammo items back.
    EXPECT_TRUE(w->Document().Undo->Modified);
    EXPECT_TRUE(w->Document().Undo->UndoList.empty());
}

TEST_F(Commands, UndoMaxAndHelp) {
    q.typed = {QStringLiteral("x")};
    // 7 differs from the fallback, so the result shows that unreadable text sets the limit to 50
    // instead of keeping the old value.
    w->Document().Undo->UndoMax = 7;
    w->UndoMax1Click();
    EXPECT_EQ(w->Document().Undo->UndoMax, 50);
    w->Documentation1Click();
    EXPECT_EQ(q.documents, QStringList{folder + "Doc/doc.html"});
}

TEST_F(Commands, CloseAsksAboutChangesAndWritesTheDataFile) {
    addPlatform();
    // Removed first, so that finding the file at the end proves that closing wrote it.
    QFile::remove(folder + "VTMapEditor.dat");
    // Cancel stops the close and leaves the window open with its changes. The second attempt
    // answers No, which drops the changes and closes.
    q.answers = {A::Cancel};
    w->close();
    EXPECT_TRUE(w->isVisible());
    q.answers = {A::No};
    w->close();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(QFileInfo::exists(folder + "VTMapEditor.dat"));
}

// Leaves the window unstarted, because these tests must place files, or change the current folder,
// before start().
class StartUp : public EditorWindow {};

TEST_F(StartUp, FirstRunFindsTheGameBesideTheEditor) {
    // An empty file with the right name is enough, since the first start looks for the program but
    // does not run it.
    writeFile((folder + ProgramData::GameProgramName()).toStdString(), "");
    q.programLists = {{1, 0}};
    start();
    ASSERT_FALSE(q.messages.isEmpty());
    EXPECT_TRUE(q.messages[0].startsWith(QStringLiteral("Hello\r\rVTMapEditor.dat was not found")));
    // The game found beside the editor is the only entry, and it is also the selected one.
    EXPECT_EQ(w->Settings().Programs, QStringList{folder + ProgramData::GameProgramName()});
    EXPECT_EQ(w->Settings().SelectedProgram, 0);
}

TEST_F(StartUp, WithoutProgramDataTestRefusesAndAnArgumentOpensAMap) {
    // The data file exists but names no usable program, so the start warns and Test has nothing to
    // run.
    writeDataFile(false);
    TVTMap saved;
    saved.Name = QStringLiteral("Argued");
    ASSERT_TRUE(saved.SaveToFile(QString::fromStdString(dir.file("arg.vtm"))));
    start({QString::fromStdString(dir.file("arg.vtm"))});
    EXPECT_EQ(q.messages.value(0), ProgramData::NoDataWarning);
    EXPECT_EQ(map().Name, QStringLiteral("Argued"));
    // The map from the command line is shown, yet the document has no current file.
    EXPECT_TRUE(w->CurrentFile.isEmpty());
    EXPECT_FALSE(w->Test());
    EXPECT_EQ(q.messages.value(q.messages.size() - 1), QStringLiteral("No Program Data Loaded"));
}

// The editor makes its program folder current as it starts; a relative argument still names a
// file of the folder it was started in.
TEST_F(StartUp, ARelativeArgumentNamesAFileOfTheStartFolder) {
    writeDataFile();
    // Saving does not create folders, so "maps" must exist before the map is written into it.
    std::filesystem::create_directories(dir.path() / "maps");
    TVTMap saved;
    saved.Name = QStringLiteral("Relative");
    ASSERT_TRUE(saved.SaveToFile(QString::fromStdString(dir.file("maps/mine.vtm"))));
    // Must come before start(), since the argument "mine.vtm" is resolved against the folder that
    // is current at that moment.
    ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(dir.file("maps"))));
    start({QStringLiteral("mine.vtm")});
    EXPECT_TRUE(q.messages.isEmpty()) << q.messages.join('|').toStdString();
    EXPECT_EQ(map().Name, QStringLiteral("Relative"));
}

TEST_F(StartUp, PluginsMenuListsLibrariesAndRunsTheHook) {
    writeDataFile();
    // The content does not matter here: the menu is filled from file names, and the library is not
    // loaded to be listed.
    writeFile(dir.file("editor/Plugins/AddTerrain&More.so"), "");
    start();
    ASSERT_EQ(w->PluginsMenu()->actions().size(), 1);
    // In a Qt menu text a single "&" marks the shortcut letter, so the name's own "&" is doubled
    // for display. The path handed to the runner keeps the single one.
    EXPECT_EQ(w->PluginsMenu()->actions()[0]->text(), QStringLiteral("AddTerrain&&More.so"));
    QStringList ran;
    // Replaces the hook before anything is triggered, so the empty file is never loaded. It notes
    // the path it gets and whether the call came from the menu.
    w->SetPluginRunner(
        [&](TForm1&, const QString& path, bool fromMenu) { ran << path + (fromMenu ? "|menu" : "|ask"); });
    w->PluginsMenu()->actions()[0]->trigger();
    // Called directly, the command passes an empty path and false, which leaves the choice of a
    // library to the runner.
    w->ExecutePlugin();
    EXPECT_EQ(ran, (QStringList{folder + "Plugins/AddTerrain&More.so|menu", "|ask"}));
}

}  // namespace

namespace {

class ViewCommands : public Commands {};

TEST_F(ViewCommands, MiddleButtonWheelScrollBarsAndAutoScroll) {
    moveTo(81, 39);
    QTest::mouseClick(view(), Qt::MiddleButton, Qt::NoModifier, pixel(81, 39));
    // The pointer is at 81, 39, and the view centres on the nearest grid point, 80, 40.
    EXPECT_EQ(w->Document().Grid->CentreX, 80) << "centred on the snapped point";
    EXPECT_EQ(w->Document().Grid->CentreY, 40);

    // At the view's centre, so zooming about the pointer keeps the centre.
    const QPointF middle(pixel(80, 40));
    // An angle of -120 is one notch of a common mouse wheel, turned towards the user.
    QWheelEvent wheel(middle, view()->mapToGlobal(middle), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view(), &wheel);
    EXPECT_EQ(w->Document().Grid->Zoom, 200);

    const auto bars = w->findChildren<QScrollBar*>();
    QScrollBar* horizontal = nullptr;
    // The window can hold other scroll bars, such as those of its lists. The one wanted is
    // horizontal and shares its parent with the map view.
    for (QScrollBar* b : bars)
        if (b->orientation() == Qt::Horizontal && b->parentWidget() == view()->parentWidget()) horizontal = b;
    ASSERT_NE(horizontal, nullptr);
    // The bar's range begins at the map's left edge, and its value follows the centre set by the
    // click above.
    EXPECT_EQ(horizontal->minimum(), -250);
    EXPECT_EQ(horizontal->value(), 80);
    // Moving the bar from code also moves the view. With grid points 8 apart, -13 lies closest to
    // -16.
    horizontal->setValue(-13);
    EXPECT_EQ(w->Document().Grid->CentreX, -16) << "the bar's position snapped to the grid";

    // Near the left edge the view scrolls by the speed times the grid step on every move.
    q.typed = {QStringLiteral("0.5")};
    w->Action(QStringLiteral("View/Grid/Auto scroll"))->trigger();
    EXPECT_EQ(w->Settings().ScrollSpeed, 0.5);
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 200), view()->mapToGlobal(QPointF(5, 200)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view(), &move);
    // One move scrolls by 0.5 times the step of 8, which is 4, so the centre goes from -16 to -20.
    EXPECT_EQ(w->Document().Grid->CentreX, -20);

    // The speed is held to the range the data file keeps.
    for (const auto& [typed, speed] : {std::pair{"1e9", 1000.0}, std::pair{"-1e9", -1000.0}}) {
        q.typed = {QString::fromLatin1(typed)};
        w->Action(QStringLiteral("View/Grid/Auto scroll"))->trigger();
        EXPECT_EQ(w->Settings().ScrollSpeed, speed) << typed;
    }
}

}  // namespace

namespace {

TEST_F(Commands, SelectProgramAddsRemovesAndLoadsTheChoice) {
    // Nothing is created at this path, so loading its tables has to fail.
    const QString other = QString::fromStdString(dir.file("other/vantors2"));
    // Three rounds of the program dialog, in order: add the queued file, remove entry 0, which is
    // the game, and accept entry 0, by then the added program.
    q.programLists = {{2, 0}, {3, 0}, {1, 0}};
    q.files = {other};
    q.answers = {A::Yes};
    w->SelectModClick();
    EXPECT_EQ(q.fileFilters.value(q.fileFilters.size() - 1), QStringLiteral("Rudivev 2 program|*"));
    EXPECT_EQ(q.asked, QStringList{"Confirm: Are you sure you want to remove " + game + " from the list?"});
    EXPECT_EQ(w->Settings().Programs, QStringList{other});
    // The index is still 0 but names another program, because the removal moved the added one to
    // the front.
    EXPECT_EQ(w->Settings().SelectedProgram, 0);
    // The other installation has no tables: its weapons are gone from the menu, and the message
    // says which folder could not be entered (with no Data folder beside it, the program counts
    // as installed, so its tables are looked for in ../share/vantors2/Data).
    EXPECT_EQ(q.messages.value(q.messages.size() - 1),
              ProgramData::LoadError + QStringLiteral("\r") +
                  QFileInfo(QFileInfo(other).absolutePath()).absolutePath() +
                  QStringLiteral("/share/vantors2/Data/: No such file or directory"));
    EXPECT_TRUE(w->Document().Sprites->Weapons.empty());
    EXPECT_EQ(w->Action(QStringLiteral("Item/Add Weapon/Pistol")), nullptr);
}

TEST_F(Commands, ReloadRebuildsTheToolSubmenus) {
    ASSERT_NE(w->Action(QStringLiteral("Item/Add Weapon/Pistol")), nullptr);
    ASSERT_NE(w->Action(QStringLiteral("Terrain/Add Background/pistol")), nullptr);
    // Makes one of the submenu's own tools active, so the reload has to rebuild the menu that the
    // current tool came from.
    w->Action(QStringLiteral("Terrain/Add Background/pistol"))->trigger();
    EXPECT_EQ(w->ActiveTool()->Caption, QStringLiteral("Add Background (pistol)"));
    EXPECT_TRUE(w->Action(QStringLiteral("Terrain/Add Background/pistol"))->isChecked());
    w->Reload1Click();
    // Still one weapon: a reload replaces the loaded table. Appending to it would give two.
    EXPECT_EQ(w->Document().Sprites->Weapons.size(), 1u);
    // Looked up again by its path, because an action held from before the reload may no longer
    // exist.
    EXPECT_NE(w->Action(QStringLiteral("Item/Add Weapon/Pistol")), nullptr);
}

}  // namespace

namespace {

TEST_F(StartUp, PluginHostRunsFromTheWindowsMenus) {
    writeDataFile();
    // This file is there only while the menu is built. It is removed after the start, which leaves
    // a menu entry that points to nothing.
    writeFile(dir.file("editor/Plugins/Gone.so"), "");
    writeFile(dir.file("junk.so"), "not a library");
    start();
    // Needs the running window, so it follows start(). From here on the menus reach the real
    // plug-in host.
    TWindowPluginUi::Install(*w);
    ASSERT_EQ(w->PluginsMenu()->actions().size(), 1);
    std::filesystem::remove(dir.file("editor/Plugins/Gone.so"));
    // One answer for each of the two plug-in runs below.
    q.answers = {A::No, A::No};
    w->PluginsMenu()->actions()[0]->trigger();
    EXPECT_EQ(q.asked.size(), 1) << "the save question comes first";
    EXPECT_TRUE(q.messages.filter(QStringLiteral("Error Loading Library!")).isEmpty())
        << "a deleted entry does nothing";
    EXPECT_EQ(w->StatusMessage(),
              QStringLiteral("Could not run Gone.so: it is no longer in the Plugins folder"));

    // This file exists but holds plain text, so the run gets as far as the system's library loader
    // and fails there.
    q.files = {QString::fromStdString(dir.file("junk.so"))};
    w->Action(QStringLiteral("File/Execute Plugin"))->trigger();
    EXPECT_EQ(q.fileFilters.value(q.fileFilters.size() - 1), QStringLiteral("DLL Files|*.so"));
    const QStringList lines = q.messages.value(q.messages.size() - 1).split(QLatin1Char('\r'));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], QStringLiteral("Error Loading Library!"));
    EXPECT_TRUE(lines[1].contains(QStringLiteral("junk.so"))) << "the loader's reason names the file";
    EXPECT_TRUE(
        w->StatusMessage().startsWith(QStringLiteral("Could not run junk.so: Error Loading Library!")))
        << w->StatusMessage().toStdString();
}

}  // namespace
