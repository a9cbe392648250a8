#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <cstdlib>
#include <filesystem>

#include "editor/plugin/PluginHost.h"
#include "editor/plugin/VTPluginInterface.h"
#include "tests/editor/BitmapBytes.h"
#include "tests/editor/MapFixtures.h"
#include "tests/support/TestPaths.h"

namespace {

namespace fs = std::filesystem;

QApplication& application() {
    static int argc = 1;
    static char name[] = "vt_plugin_library_tests";
    static char* argv[] = {name, nullptr};
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QApplication app(argc, argv);
    return app;
}

// The plug-ins as the build puts them into the runnable folder: loadable with every symbol
// resolved, with the entry point and this editor's layout version, and listed by the host.
TEST(PluginLibraries, LoadWithTheEntryPointAndVersion) {
    for (const char* path : {VT_PLUGIN_AddTexture, VT_PLUGIN_MergeMap}) {
        SCOPED_TRACE(path);
        void* handle = dlopen(path, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle, nullptr) << dlerror();
        EXPECT_NE(dlsym(handle, VTPluginProcName), nullptr);
        const auto* version = static_cast<const qint32*>(dlsym(handle, VTPluginVersionName));
        ASSERT_NE(version, nullptr);
        EXPECT_EQ(*version, VTPluginLayoutVersion);
        EXPECT_EQ(dlsym(handle, "RunMergeMap"), nullptr) << "nothing else is exported";
        dlclose(handle);
    }
    QStringList listed = TPluginHost(QStringLiteral(VT_RUN_FOLDER)).ListPlugins();
    EXPECT_TRUE(listed.contains(QStringLiteral("VTMEP_AddTexture.so"))) << listed.join(' ').toStdString();
    EXPECT_TRUE(listed.contains(QStringLiteral("VTMEPMergeMap.so"))) << listed.join(' ').toStdString();
}

// Plays the user at the plug-ins' own windows: picks a file in each file dialog, presses Ok in
// the add-terrain dialog and closes every message box, recording its text.
class Robot {
public:
    QStringList files;  // for the file dialogs, in order
    QStringList seen;

    Robot() {
        QObject::connect(&timer_, &QTimer::timeout, [this] { step(); });
        timer_.start(20);
    }

private:
    QTimer timer_;

    QPointer<QWidget> handled_;
    QString chosen_;  // the file given to the current file dialog
    int waited_ = 0;
    int stuck_ = 0;

    // Types the file's path into the dialog's name box, as a user would, and presses Open.
    void choose(QFileDialog* dialog) {
        dialog->selectFile(chosen_);
        if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            name->setText(chosen_);
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    }

    // Acts through queued calls, so each modal window's own event loop runs the action after
    // this timer slot has returned (a timer does not fire again inside its own slot). A file
    // dialog still open a while later is given its file again: it may have refused the first
    // accept while it was still reading the folder.
    void step() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        // Ten seconds on one window: close it, so a refused step fails the test instead of
        // hanging it.
        if (modal == handled_ && ++stuck_ > 500) {
            ADD_FAILURE() << "a window stayed open: " << modal->windowTitle().toStdString();
            QMetaObject::invokeMethod(modal, "reject", Qt::QueuedConnection);
            return;
        }
        if (modal != handled_) stuck_ = 0;
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (modal == handled_) {
            if (!dialog || chosen_.isEmpty() || ++waited_ < 10) return;
            waited_ = 0;
            choose(dialog);
            return;
        }
        handled_ = modal;
        waited_ = 0;
        if (dialog) {
            seen << QStringLiteral("file dialog: ") + dialog->windowTitle();
            chosen_ = files.isEmpty() ? QString() : files.takeFirst();
            if (chosen_.isEmpty()) {
                QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
                return;
            }
            choose(dialog);
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            // A copy: the box's text may be a literal of the plug-in, gone once it is unloaded.
            seen << QStringLiteral("box: ") + box->text();
            QMetaObject::invokeMethod(box, "accept", Qt::QueuedConnection);
        } else if (auto* ok = modal->findChild<QPushButton*>(QStringLiteral("Button3"))) {
            seen << QStringLiteral("window: ") + modal->windowTitle();
            QMetaObject::invokeMethod(ok, "click", Qt::QueuedConnection);
        }
    }
};

// The window's side, answering No to the save question.
class HostUi final : public TPluginHostUi {
public:
    QStringList messages;
    TAnswer Ask(const QString&, const QString&) override { return No; }
    QString ChooseSaveFile() override { return {}; }
    QString ChooseLibrary(const QString&, const QString&) override { return {}; }
    void SelectNoTool() override {}
    void ShowMessage(const QString& text) override { messages << text; }
};

// Both shipped plug-ins run through the host as the editor runs them, with their real dialogs.
TEST(PluginLibraries, RunThroughTheHostWithTheirDialogs) {
    application();
    TempDir program;
    fs::create_directories(program.path() / "Plugins");
    for (const char* path : {VT_PLUGIN_AddTexture, VT_PLUGIN_MergeMap})
        fs::copy_file(path, program.path() / "Plugins" / fs::path(path).filename());
    fs::create_directories(program.path() / "Data/Images");
    writeFile(program.file("Data/VTgfx.gtb"), "[weapons.tga]\r\nm4 0,0,32,16");
    QImage picture(100, 60, QImage::Format_RGB32);
    picture.fill(qRgb(120, 90, 60));
    writeFile(program.file("rock.bmp"), bitmapBytes(picture).toStdString());
    // In the folder the dialogs open at: a file dialog clears a selection in another folder
    // once it has read the folder it moved to.
    const std::string mapPath = program.file("every_kind.vtm");
    fs::copy_file(sourcePath("tests/fixtures/maps/every_kind.vtm"), mapPath);
    ScopedCurrentDir keep(fs::current_path());

    TVTMap map;
    map.Clear();
    TSpriteList sprites;
    TMapUndo undo;
    QStringList log;
    sprites.Log = &log;
    TPluginHost host(QString::fromStdString(program.path().string()));
    HostUi ui;
    {
        Robot robot;
        robot.files << QString::fromStdString(program.file("rock.bmp"));
        EXPECT_EQ(host.RunMenuEntry(QStringLiteral("VTMEP_AddTexture.so"), {map, sprites, undo, log}, ui),
                  TPluginOutcome::Succeeded);
        EXPECT_EQ(
            robot.seen,
            QStringList(
                {"file dialog: VTMapEditor Add Map Terrain plugin - please find Image",
                 "window: Add Map Terrain Plugin for VTMapEditor",
                 "box: complete - You will need go Program Data->reload for the changes to take place"}));
    }
    EXPECT_EQ(readFile(program.file("Data/VTgfx.gtb")),
              "[weapons.tga]\r\nm4 0,0,32,16\r\n[rock.tga]\r\nrock 0,0,100,60");
    EXPECT_EQ(readFile(program.file("Data/Images/rock.tga")).size(), 18u + 128u * 64u * 4u);
    EXPECT_TRUE(log.isEmpty()) << "add-terrain leaves the log alone";
    {
        Robot robot;
        robot.files << QString::fromStdString(mapPath);
        EXPECT_EQ(host.RunMenuEntry(QStringLiteral("VTMEPMergeMap.so"), {map, sprites, undo, log}, ui),
                  TPluginOutcome::Succeeded);
        EXPECT_EQ(robot.seen, QStringList({"file dialog: VTMapEditor Merge Map plugin - please find map"}));
    }
    EXPECT_EQ(ui.messages, QStringList({"Plugin executed Successfully", "Plugin executed Successfully"}));
    // Read after the library is gone: the description and the matching report.
    TVTMap expected;
    ASSERT_TRUE(expected.LoadFromFile(QString::fromStdString(mapPath)));
    EXPECT_EQ(map.Items.size(), expected.Items.size());
    EXPECT_EQ(map.Items[3].Name, expected.Items[3].Name);
    QStringList described;
    map.Describe(described);
    ASSERT_GT(log.size(), described.size());
    EXPECT_EQ(log.mid(0, described.size()), described);
    EXPECT_EQ(log.last(), QString());
    EXPECT_TRUE(log.contains(QStringLiteral("Matching Map Weapons to VTwep.wtb Weapons")));
    EXPECT_TRUE(undo.Modified);
}

}  // namespace
