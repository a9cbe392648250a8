#pragma once

#include <gtest/gtest.h>
#include <QTest>
#include <QWindow>
#include <filesystem>
#include <memory>

#include "editor/app/TForm1.h"
#include "editor/app/TMapView.h"
#include "editor/core/TgaUnit.h"
#include "tests/editor/ScriptedQuestions.h"
#include "tests/support/TestPaths.h"

// An editor started in a folder of its own beside a small game installation with one weapon
// (Pistol) and one sprite (pistol), its data file naming that game, the view zoomed so one map
// unit is about two pixels.
class EditorWindow : public testing::Test {
protected:
    TempDir dir;
    ScriptedQuestions q;
    std::unique_ptr<TForm1> w;
    QString folder = QString::fromStdString(dir.file("editor/"));
    QString game = QString::fromStdString(dir.file("game/vantors2"));

    void SetUp() override {
        std::filesystem::create_directories(dir.path() / "editor");
        writeFile(game.toStdString(), "#!/bin/sh\n");
        writeFile(dir.file("game/Data/VTwep.wtb"), "[Pistol]\r\nSprite=pistol\r\n[End]\r\n");
        writeFile(dir.file("game/Data/VTgfx.gtb"), "[weapons.tga]\r\npistol 0,0,32,16\r\n");
        TTga image;
        image.Colour = QImage(64, 32, QImage::Format_RGB32);
        image.Colour.fill(qRgb(10, 120, 30));
        image.Alpha = QImage(64, 32, QImage::Format_RGB32);
        image.Alpha.fill(qRgb(255, 0, 0));
        std::filesystem::create_directories(dir.path() / "game/Data/Images");
        image.SaveTga(QString::fromStdString(dir.file("game/Data/Images/weapons.tga")));
    }

    // Writes the data file naming the game (selected when select is set).
    void writeDataFile(bool select = true) {
        TSettings settings;
        settings.Programs << game;
        settings.SelectedProgram = select ? 0 : -1;
        TGrid grid;
        ASSERT_TRUE(settings.SaveToFile(folder + QStringLiteral("VTMapEditor.dat"), grid));
    }

    void start(const QStringList& arguments = {}) {
        w = std::make_unique<TForm1>(q, folder);
        w->resize(800, 600);
        w->show();
        w->FormShow(arguments);
        w->Document().Grid->Zoom = 400;
        w->Draw();
    }

    void TearDown() override {
        if (w) {
            w->Document().Undo->Modified = false;  // closing asks nothing
            w->close();
        }
    }

    TMapView* view() { return w->View(); }
    // The title as the title bar shows it: Qt's placeholder becomes "*" while the map is modified.
    QString shownTitle() { return w->windowHandle()->title(); }
    QPoint pixel(double x, double y) {
        TGrid& g = *w->Document().Grid;
        g.ClipRect = QRectF(0, 0, view()->Bitmap.width(), view()->Bitmap.height());
        return g.ToScreen({x, y}).toPoint();
    }
    void moveTo(double x, double y) {
        QMouseEvent e(QEvent::MouseMove, QPointF(pixel(x, y)), view()->mapToGlobal(QPointF(pixel(x, y))),
                      Qt::NoButton, QApplication::mouseButtons(), Qt::NoModifier);
        QApplication::sendEvent(view(), &e);
    }
    void press(double x, double y) { QTest::mousePress(view(), Qt::LeftButton, Qt::NoModifier, pixel(x, y)); }
    void release(double x, double y) {
        QTest::mouseRelease(view(), Qt::LeftButton, Qt::NoModifier, pixel(x, y));
    }
    void click(double x, double y) {
        moveTo(x, y);
        press(x, y);
        release(x, y);
    }
    void drag(double x1, double y1, double x2, double y2) {
        moveTo(x1, y1);
        press(x1, y1);
        moveTo(x2, y2);
        release(x2, y2);
    }
    TVTMap& map() { return *w->Document().Map; }
    void run(TShortcutCommand c) { w->RunCommand(c); }
};

// A window started over a written data file, for the tests of its commands.
class StartedEditorWindow : public EditorWindow {
protected:
    void SetUp() override {
        EditorWindow::SetUp();
        writeDataFile();
        start();
    }
    // One platform at the origin, added with the platform tool.
    void addPlatform() {
        run(TShortcutCommand::AddPlatform);
        click(0, 0);
        run(TShortcutCommand::ToolNone);
    }
    QString file(const std::string& name) { return QString::fromStdString(dir.file(name)); }
};
