/*
 * Runs real shared libraries through TPluginHost on a small map document and checks what the
 * editor is left with. ScriptedUi stands in for the dialogs and keeps one ordered list of events,
 * while Document owns the map, sprites, undo history and log that parts() hands to the host. After
 * a run the tests compare the outcome, the events, the history and the map bytes, and probe
 * whether a library is still loaded. The later tests work through a temporary program folder, for
 * the save question, the recovery copy and the plug-in menu.
 */
#include "editor/plugin/PluginHost.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "editor/plugin/PluginRecovery.h"
#include "tests/editor/MapFixtures.h"
#include "tests/editor/ScriptedQuestions.h"
#include "tests/support/TestPaths.h"

namespace {

QString q(const std::string& s) {
    return QString::fromStdString(s);
}

// Answers the host's questions from a script and records what it was asked and shown.
class ScriptedUi final : public TPluginHostUi {
public:
    // No is the default, so a test that sets nothing gets past the save question without a save
    // dialog.
    TAnswer answer = No;
    QString savePath;     // the save dialog's choice; empty cancels it
    QString libraryPath;  // the library dialog's choice; empty cancels it
    // One list for questions, dialogs, tool changes and messages, because the tests compare their
    // order as well as their text.
    QStringList events;

    TAnswer Ask(const QString& text, const QString& title) override {
        events << QStringLiteral("ask %1: %2").arg(title, text);
        return answer;
    }
    QString ChooseSaveFile() override {
        events << QStringLiteral("save dialog");
        return savePath;
    }
    QString ChooseLibrary(const QString& suffix, const QString& filter) override {
        events << QStringLiteral("library dialog %1 %2").arg(suffix, filter);
        return libraryPath;
    }
    void SelectNoTool() override { events << QStringLiteral("no tool"); }
    void ShowMessage(const QString& text) override { events << QStringLiteral("message: ") + text; }
};

// In the form ScriptedUi::Ask records: the title "Save?", a colon, then the text, whose two lines
// are parted by a carriage return.
const QString Asked = QStringLiteral(
    "ask Save?: Warning, this may irreparably alter map data\rDo you wish to "
    "save first?");

// The window's document with one undo record, a log line and a matching report target.
struct Document {
    TVTMap map = mapFixtures().front().build();
    TSpriteList sprites;
    TMapUndo undo;
    QStringList log = {QStringLiteral("earlier line")};
    QByteArray mapBytes;

    Document() {
        // Points at this object's own member, so a Document has to stay where it was built while
        // the list is in use.
        sprites.Log = &log;
        map.Platforms.push_back({0, 0, 10, 10, 0});
        // The record names the platform by its index, so the platform must already be in the map:
        // size - 1 is the one just added.
        undo.Push(TUndo::PlatformAdded(map, qint32(map.Platforms.size() - 1)));
        // Taken last, so the bytes include the added platform and serve as the "map untouched"
        // baseline in the tests.
        mapBytes = map.SaveToData();
    }
    TPluginDocument parts() { return {map, sprites, undo, log}; }
};

// RTLD_NOLOAD makes dlopen return a handle only if the library is already in the process. Such a
// success also adds a reference, which dlclose gives back; without that the probe itself would
// keep the library loaded.
bool stillLoaded(const char* path) {
    void* handle = dlopen(path, RTLD_NOW | RTLD_NOLOAD);
    if (handle) dlclose(handle);
    return handle != nullptr;
}

struct LibraryCase {
    const char* what;
    const char* path;
    TPluginOutcome outcome;
    const char* message;
    bool called;                   // the entry point ran: history cleared, map modified
    const char* reason = nullptr;  // a load failure: the system's reason, on the message's second line
};

TEST(PluginHostRun, EachKindOfLibrary) {
    TempDir dir;
    // The case table keeps only a pointer to this string's characters, so the string must outlive
    // the loop. The file exists but has no library format, which sets it apart from the missing
    // file.
    const std::string notALibrary = dir.file("text.so");
    writeFile(notALibrary, "not a shared library\n");
    const LibraryCase cases[] = {
        {"returns true", VT_TEST_PLUGIN_ReturnsTrue, TPluginOutcome::Succeeded,
         "Plugin executed Successfully", true},
        {"returns false", VT_TEST_PLUGIN_ReturnsFalse, TPluginOutcome::Failed,
         "Plugin executed Unsuccessfully", true},
        {"no entry point", VT_TEST_PLUGIN_NoEntryPoint, TPluginOutcome::NoEntryPoint,
         "Invalid Plugin: VTPluginProc not found!", false},
        {"another version", VT_TEST_PLUGIN_OtherVersion, TPluginOutcome::WrongVersion,
         "Invalid Plugin: made for plugin version 2, this editor needs version 1!", false},
        {"no version", VT_TEST_PLUGIN_NoVersion, TPluginOutcome::WrongVersion,
         "Invalid Plugin: VTPluginVersion not found!", false},
        {"throws", VT_TEST_PLUGIN_Throws, TPluginOutcome::Threw,
         "Plugin raised an exception: broken on purpose", true},
        {"throws no standard exception", VT_TEST_PLUGIN_ThrowsSomethingElse, TPluginOutcome::Threw,
         "Plugin raised an exception", true},
        {"not a library", notALibrary.c_str(), TPluginOutcome::LoadFailed, "Error Loading Library!", false,
         "text.so: "},
        {"missing file", "/nonexistent/none.so", TPluginOutcome::LoadFailed, "Error Loading Library!", false,
         "/nonexistent/none.so: cannot open shared object file: No such file or directory"},
    };
    for (const LibraryCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new document for each case, since a library whose entry point ran has cleared the
        // history and marked the map modified.
        Document doc;
        ScriptedUi ui;
        EXPECT_EQ(TPluginHost::RunLibrary(QString::fromUtf8(c.path), doc.parts(), ui), c.outcome);
        QStringList expected;
        // The tool is dropped only for a library whose entry point is called; a refused one shows
        // just its message.
        if (c.called) expected << QStringLiteral("no tool");
        expected << QStringLiteral("message: ") + QString::fromUtf8(c.message);
        if (c.reason) {
            // The fixed text stays as it was; the loader's reason follows on a line of its own.
            ASSERT_EQ(ui.events.size(), 1);
            const QStringList lines = ui.events.front().split(QLatin1Char('\r'));
            ASSERT_EQ(lines.size(), 2) << ui.events.front().toStdString();
            EXPECT_EQ(lines[0], expected.front());
            // A substring is enough here, because the loader puts the temporary folder, which
            // differs between runs, in front of "text.so: ".
            EXPECT_TRUE(lines[1].contains(QString::fromUtf8(c.reason))) << lines[1].toStdString();
        } else {
            EXPECT_EQ(ui.events, expected);
        }
        EXPECT_FALSE(stillLoaded(c.path)) << "unloaded in every case";
        if (c.called) {
            EXPECT_TRUE(doc.undo.UndoList.empty());
            EXPECT_TRUE(doc.undo.Modified);
        } else {
            // The one record is the platform added by Document's constructor.
            EXPECT_EQ(doc.undo.UndoList.size(), 1u) << "a refused library leaves the history intact";
            EXPECT_EQ(doc.map.SaveToData(), doc.mapBytes);
        }
    }
}

// Everything the plug-in left in the editor's objects is read after its library is gone:
// strings built from its literals must have been copied.
TEST(PluginHostRun, StringsOutliveTheLibrary) {
    Document doc;
    QStringList spriteLog;
    // Replaces the target set by Document with a separate list, so the matching report and the
    // plug-in's own log lines can be told apart, and the address check below can tell that this
    // very pointer was put back.
    doc.sprites.Log = &spriteLog;
    ScriptedUi ui;
    ASSERT_EQ(TPluginHost::RunLibrary(QStringLiteral(VT_TEST_PLUGIN_ReturnsTrue), doc.parts(), ui),
              TPluginOutcome::Succeeded);
    // Stops the test here if the library is still mapped, since the string checks below prove
    // nothing while its literals can still be read.
    ASSERT_FALSE(stillLoaded(VT_TEST_PLUGIN_ReturnsTrue));

    EXPECT_EQ(doc.map.Name, QStringLiteral("Renamed by a plug-in"));
    // The run leaves the named gun second to last and the item that was matched to a sprite last.
    const RItem& gun = doc.map.Items[doc.map.Items.size() - 2];
    EXPECT_EQ(gun.Name, QStringLiteral("Literal gun"));
    EXPECT_EQ(doc.map.Items.back().SpriteIndex, 0) << "matched by the plug-in";
    // Joining the two fields reads the characters of both in one comparison.
    EXPECT_EQ(doc.sprites.Weapons.back().Name + doc.sprites.Weapons.back().Sprite,
              QStringLiteral("Literal gungun"));
    EXPECT_EQ(doc.sprites.Sprites.back().Name + doc.sprites.Sprites.back().File,
              QStringLiteral("bushbush.tga"));
    EXPECT_EQ(doc.sprites.Log, &spriteLog) << "the report target is the editor's again";

    // The description follows the earlier line; its braces and headers are literals of the
    // core the plug-in carries.
    QStringList described = {QStringLiteral("earlier line")};
    // Describes the map as the plug-in left it, renamed and with its new items, so this has to
    // come after the run. The same description made by the plug-in must give equal lines.
    doc.map.Describe(described);
    described << QStringLiteral("A line of the plug-in's own");
    EXPECT_EQ(doc.log, described);
    ASSERT_FALSE(spriteLog.isEmpty());
    EXPECT_EQ(spriteLog.first(), QStringLiteral("Matching Map Weapons to VTwep.wtb Weapons"));
    EXPECT_EQ(spriteLog.last(), QString());
    EXPECT_TRUE(spriteLog.contains(QStringLiteral("Complete")));
}

// saveChosen false leaves savePath empty, which stands for a cancelled dialog. saveFails has a
// meaning only together with saveChosen.
struct SaveCase {
    const char* what;
    TPluginHostUi::TAnswer answer;
    bool saveChosen;
    bool saveFails;
    TPluginOutcome outcome;
};

TEST(PluginHostSaveQuestion, AnswersBeforeTheRun) {
    const SaveCase cases[] = {
        {"No runs without saving", TPluginHostUi::No, false, false, TPluginOutcome::Succeeded},
        {"Cancel stops", TPluginHostUi::Cancel, false, false, TPluginOutcome::Stopped},
        {"Yes saves, then runs", TPluginHostUi::Yes, true, false, TPluginOutcome::Succeeded},
        {"Yes with the save dialog cancelled stops", TPluginHostUi::Yes, false, false,
         TPluginOutcome::Stopped},
        {"Yes with a failed save stops", TPluginHostUi::Yes, true, true, TPluginOutcome::Stopped},
    };
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir program;
        std::filesystem::create_directories(program.path() / "Plugins");
        // The name in the Plugins folder is what RunMenuEntry gets as its menu entry, here
        // "True.so".
        std::filesystem::copy_file(VT_TEST_PLUGIN_ReturnsTrue, program.path() / "Plugins/True.so");
        // The failing path goes through folders that do not exist, so the system refuses it with
        // ENOENT, the reason looked for below.
        const std::string saved =
            c.saveFails ? program.file("no/such/folder/saved.vtm") : program.file("saved.vtm");
        // Declared after program and so destroyed before it, while the temporary folder still
        // exists. RunMenuEntry changes the current directory.
        ScopedCurrentDir keep(std::filesystem::current_path());
        Document doc;
        ScriptedUi ui;
        ui.answer = c.answer;
        if (c.saveChosen) ui.savePath = q(saved);
        TPluginHost host(q(program.path().string()));
        EXPECT_EQ(host.RunMenuEntry(QStringLiteral("True.so"), doc.parts(), ui), c.outcome);

        // Built in the order of events. Yes with a good save gives five: the question, no tool,
        // save dialog, no tool, success message. Yes with a cancelled dialog ends after the first
        // three.
        QStringList expected = {Asked};
        if (c.answer == TPluginHostUi::Yes)
            expected << QStringLiteral("no tool") << QStringLiteral("save dialog");
        if (c.outcome == TPluginOutcome::Succeeded)
            expected << QStringLiteral("no tool") << QStringLiteral("message: Plugin executed Successfully");
        if (c.saveFails) {
            // "Error saving" and the file, then why the system refused it on a line of its own.
            ASSERT_EQ(ui.events.size(), expected.size() + 1);
            // Takes the error message off the list, so that the remaining events can be compared
            // exactly below.
            const QStringList lines = ui.events.takeLast().split(QLatin1Char('\r'));
            ASSERT_EQ(lines.size(), 2);
            EXPECT_EQ(lines[0], QStringLiteral("message: Error saving ") + q(saved));
            // strerror answers in the locale's encoding, hence fromLocal8Bit.
            EXPECT_TRUE(lines[1].endsWith(QString::fromLocal8Bit(std::strerror(ENOENT))))
                << lines[1].toStdString();
        }
        EXPECT_EQ(ui.events, expected);
        if (c.saveChosen && !c.saveFails) {
            TVTMap back;
            ASSERT_TRUE(back.LoadFromFile(q(saved)));
            EXPECT_EQ(back.SaveToData(), doc.mapBytes) << "the map as it was before the plug-in";
        }
        if (c.outcome == TPluginOutcome::Stopped) {
            // A stop at any point of the question, be it Cancel, a cancelled dialog or a failed
            // save, must leave history and map as they were.
            EXPECT_EQ(doc.undo.UndoList.size(), 1u);
            EXPECT_EQ(doc.map.SaveToData(), doc.mapBytes);
        } else {
            // Answering No (or saving) and a plug-in returning true: empty history, map
            // modified, so closing or loading asks to save.
            EXPECT_TRUE(doc.undo.UndoList.empty());
            EXPECT_TRUE(doc.undo.Modified);
            EXPECT_EQ(doc.map.Name, QStringLiteral("Renamed by a plug-in"));
        }
    }
}

// A program folder with one library in its Plugins folder; it is current while the object lives.
struct ProgramFolder {
    // The order of the members matters: recovery is worked out from dir, and keep is destroyed
    // before dir, while the folder is still there.
    TempDir dir;
    ScopedCurrentDir keep{std::filesystem::current_path()};
    QString recovery = TPluginRecovery::PathIn(q(dir.path().string()));

    explicit ProgramFolder(const char* library) {
        std::filesystem::create_directories(dir.path() / "Plugins");
        // Each library is copied under the same name, so run() can use one fixed menu entry.
        std::filesystem::copy_file(library, dir.path() / "Plugins/Plugin.so");
    }
    TPluginOutcome run(Document& doc, ScriptedUi& ui) const {
        return TPluginHost(q(dir.path().string())).RunMenuEntry(QStringLiteral("Plugin.so"), doc.parts(), ui);
    }
};

// The map is written beside the data file before the plug-in runs and the copy is gone once it
// returned, also when it threw; the exception leaves the editor running with the map as the
// plug-in left it, its strings still readable after the library is gone.
TEST(PluginHostRecovery, TheCopyLastsOnlyWhileThePluginRuns) {
    ProgramFolder program(VT_TEST_PLUGIN_Throws);
    Document doc;
    ScriptedUi ui;
    EXPECT_EQ(program.run(doc, ui), TPluginOutcome::Threw);
    // The copy is gone by the time run returns, so what it held during the run can only be learned
    // from this log line.
    EXPECT_EQ(doc.log.last(), QStringLiteral("the recovery copy holds the map"));
    EXPECT_FALSE(QFileInfo::exists(program.recovery));
    EXPECT_FALSE(stillLoaded(VT_TEST_PLUGIN_Throws));
    EXPECT_EQ(doc.map.Name, QStringLiteral("Half renamed by a plug-in"));
    EXPECT_EQ(ui.events.last(), QStringLiteral("message: Plugin raised an exception: broken on purpose"));

    // Goes on with the same document and event list, which shows that the host can run another
    // plug-in after one threw.
    ProgramFolder fine(VT_TEST_PLUGIN_ReturnsTrue);
    EXPECT_EQ(fine.run(doc, ui), TPluginOutcome::Succeeded);
    EXPECT_FALSE(QFileInfo::exists(fine.recovery));
}

// A library that ends the editor while it is loaded, before its exports are even looked at,
// leaves the copy of the map, which the next start offers to restore.
TEST(PluginHostRecovery, ACrashLeavesTheMapToRestoreAtTheNextStart) {
    // The child is forked, so it writes into this test's own program folder.
    GTEST_FLAG_SET(death_test_style, "fast");
    ProgramFolder program(VT_TEST_PLUGIN_CrashesWhenLoaded);
    const QString folder = q(program.dir.path().string());
    // The block runs in the child process, so the parent's objects see nothing of it and only the
    // file on disk tells what happened. The empty pattern accepts whatever the child prints.
    EXPECT_DEATH(
        {
            Document doc;
            ScriptedUi ui;
            program.run(doc, ui);
        },
        "");
    ASSERT_TRUE(QFileInfo::exists(program.recovery));
    // The child's document died with it, but each Document is built the same way, so a new one
    // gives the bytes the copy should restore.
    const QByteArray before = Document().mapBytes;

    const struct {
        const char* what;
        TModalQuestions::TAnswer answer;
        bool broken;
        bool restored;
        const char* message;
    } cases[] = {
        {"No keeps the map", TModalQuestions::TAnswer::No, false, false, nullptr},
        {"Yes restores it", TModalQuestions::TAnswer::Yes, false, true, nullptr},
        {"Yes with a broken copy", TModalQuestions::TAnswer::Yes, true, false, "Error loading "},
    };
    // Read once up front, because each round below uses up the file and has to write it again.
    const std::string copy = readFile(program.recovery.toStdString());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(program.recovery.toStdString(), c.broken ? std::string("VTM") : copy);
        TVTMap open;
        // A name the copy does not have, so the checks can tell the map that was open from the
        // restored one.
        open.Name = QStringLiteral("opened at start");
        ScriptedQuestions questions;
        questions.answers = {c.answer};
        EXPECT_EQ(TPluginRecovery::OfferRestore(folder, open, questions), c.restored);
        EXPECT_EQ(questions.asked,
                  QStringList({QStringLiteral("Restore map?: ") + TPluginRecovery::Question}));
        EXPECT_EQ(open.SaveToData() == before, c.restored);
        EXPECT_EQ(open.Name == QStringLiteral("opened at start"), !c.restored);
        EXPECT_EQ(questions.messages.size(), c.message ? 1 : 0);
        if (c.message) {
            // value(0) gives an empty string if no message came, so a failed count above does not
            // turn into an out-of-range access.
            EXPECT_EQ(questions.messages.value(0), QLatin1String(c.message) + program.recovery);
        }
        EXPECT_FALSE(QFileInfo::exists(program.recovery)) << "asked once";
        // A second offer with no answers prepared: with the file gone it must return false without
        // asking, even after No or a failed load.
        ScriptedQuestions none;
        EXPECT_FALSE(TPluginRecovery::OfferRestore(folder, open, none));
        EXPECT_TRUE(none.asked.isEmpty());
    }
}

TEST(PluginHostMenu, ListsTheLibrariesOfThePluginsFolder) {
    TempDir program;
    const auto folder = program.path() / "Plugins";
    // A folder whose name ends in .so, which must not be listed as a library.
    std::filesystem::create_directories(folder / "Folder.so");
    writeFile((folder / "VTMEP_AddTexture.so").string(), "x");
    writeFile((folder / "My &Plugin.so").string(), "x");
    writeFile((folder / "readme.txt").string(), "x");
    // Has .so inside its name but not at the end, so it must be left out.
    writeFile((folder / "old.so.bak").string(), "x");
    TPluginHost host(q(program.path().string()));
    QStringList captions = host.ListPlugins();
    // Sorted so that the check does not depend on the order in which the folder is listed.
    captions.sort();
    EXPECT_EQ(captions, QStringList({"My &Plugin.so", "VTMEP_AddTexture.so"}))
        << "captions are file names, exactly";

    // Qt menus take a single & as the mark of a shortcut key, so it is doubled to show as itself.
    // The caption from ListPlugins stays undoubled, since it has to match the file name.
    EXPECT_EQ(TPluginHost::MenuText(QStringLiteral("My &Plugin.so")), QStringLiteral("My &&Plugin.so"));

    // A program folder without a Plugins folder gives an empty list.
    TempDir none;
    EXPECT_TRUE(TPluginHost(q(none.path().string())).ListPlugins().isEmpty());
}

TEST(PluginHostMenu, AnEntryWhoseFileWasDeletedDoesNothing) {
    TempDir program;
    ScopedCurrentDir keep(std::filesystem::current_path());
    Document doc;
    ScriptedUi ui;
    TPluginHost host(q(program.path().string()));
    EXPECT_EQ(host.RunMenuEntry(QStringLiteral("Gone.so"), doc.parts(), ui), TPluginOutcome::NotFound);
    // The save question comes before the file is looked for, so it is asked even here. No message
    // follows, and the tool and history stay as they were.
    EXPECT_EQ(ui.events, QStringList({Asked}));
    EXPECT_EQ(doc.undo.UndoList.size(), 1u);
    EXPECT_EQ(std::filesystem::current_path(), program.path()) << "the program folder is made current";
}

TEST(PluginHostMenu, ExecutePluginRunsTheChosenLibrary) {
    TempDir program;
    ScopedCurrentDir keep(std::filesystem::current_path());
    TPluginHost host(q(program.path().string()));
    // The suffix and filter the host passes to ChooseLibrary, in the form ScriptedUi records them.
    const QString dialog = QStringLiteral("library dialog .so DLL Files (*.so)");
    {
        Document doc;
        ScriptedUi ui;
        EXPECT_EQ(host.ExecutePlugin(doc.parts(), ui), TPluginOutcome::Stopped) << "dialog cancelled";
        EXPECT_EQ(ui.events, QStringList({Asked, dialog}));
        EXPECT_EQ(doc.undo.UndoList.size(), 1u);
    }
    {
        Document doc;
        ScriptedUi ui;
        // A chosen library is run from its own path and need not lie in the Plugins folder, which
        // this program folder does not even have.
        ui.libraryPath = QStringLiteral(VT_TEST_PLUGIN_ReturnsFalse);
        EXPECT_EQ(host.ExecutePlugin(doc.parts(), ui), TPluginOutcome::Failed);
        EXPECT_EQ(ui.events,
                  QStringList({Asked, dialog, "no tool", "message: Plugin executed Unsuccessfully"}));
        // What a plug-in logged stays in the log even when it returns false.
        EXPECT_EQ(doc.log.last(), QStringLiteral("failing"));
    }
}

}  // namespace
