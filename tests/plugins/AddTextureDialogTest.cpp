/*
 * Drives the real Qt dialog of the add-texture plug-in and checks that it and its form stay in
 * step. A TAddTextureForm holds the values and decisions, and a TAddTextureDialog built on it
 * shows them and passes edits and clicks back. RecordingUi collects the messages the form raises,
 * so a refused Ok can be read as text. A test calls application() before it creates widgets, since
 * Qt needs its application object first.
 */
#include "plugins/addtexture/AddTextureDialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cstdlib>

#include "tests/editor/BitmapBytes.h"
#include "tests/support/TestPaths.h"

namespace {

// One application for the dialog tests, drawing offscreen unless told otherwise.
QApplication& application() {
    // QApplication keeps referring to argc and argv after its constructor returns, so they are
    // static and outlive the call.
    static int argc = 1;
    static char name[] = "vt_addtexture_dialog_tests";
    static char* argv[] = {name, nullptr};
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Built on the first call and shared afterwards, as Qt allows one application object at a
    // time.
    static QApplication app(argc, argv);
    return app;
}

// File choosers come back empty and questions are answered with Cancel. ShowModal does nothing
// because these tests build and show the dialog themselves.
class RecordingUi final : public TAddTextureUi {
public:
    QStringList messages;
    QString OpenFile(const QString&, const QString&, const QString&, const QString&) override { return {}; }
    QString SaveFile(const QString&, const QString&, const QString&) override { return {}; }
    void Message(const QString& text) override { messages << text; }
    TAnswer Ask(const QString&, const QString&) override { return Cancel; }
    void ShowModal(TAddTextureForm&) override {}
};

template <typename T>
T* child(QWidget& parent, const char* name) {
    // The lookup goes by widget type and object name, so renaming a control in the dialog breaks
    // the tests that use it.
    T* found = parent.findChild<T*>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

void type(QLineEdit* box, const QString& text) {
    box->setText(text);
    // QLineEdit emits textEdited for a user's typing but not for setText, so the signal is sent by
    // hand to imitate typing.
    emit box->textEdited(text);
}

TEST(AddTextureDialog, ControlsAndCaptions) {
    application();
    RecordingUi ui;
    TAddTextureForm form(ui);
    TAddTextureDialog dialog(form, nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Add Map Terrain Plugin for VTMapEditor"));
    const std::pair<const char*, const char*> buttons[] = {
        {"Button1", "Locate VTgfx"}, {"Button2", "Choose file"}, {"Button4", "Choose file"},
        {"Button3", "Ok"},           {"Button5", "Cancel"},
    };
    for (const auto& [name, caption] : buttons) EXPECT_EQ(child<QPushButton>(dialog, name)->text(), caption);
    QStringList labels;
    for (QLabel* label : dialog.findChildren<QLabel*>()) labels << label->text();
    for (const char* caption : {"VTgfx:", "Sprite:", "Original File:", "New File:"})
        EXPECT_TRUE(labels.contains(QLatin1String(caption))) << caption;
    EXPECT_FALSE(child<QLineEdit>(dialog, "edtVTgfx")->isReadOnly());
    EXPECT_FALSE(child<QLineEdit>(dialog, "edtName")->isReadOnly());
    EXPECT_TRUE(child<QLineEdit>(dialog, "edtOImage")->isReadOnly());
    EXPECT_TRUE(child<QLineEdit>(dialog, "edtNImage")->isReadOnly());
    EXPECT_TRUE(child<QPlainTextEdit>(dialog, "memInfo")->isReadOnly());
}

TEST(AddTextureDialog, EditsAndButtonsGoThroughTheForm) {
    application();
    TempDir dir;
    // The temporary folder has no Data folder, so the form finds no graphics table to fill in and
    // the first Ok below has something to refuse.
    ScopedCurrentDir current(dir.path());
    const std::string path = dir.file("rock.bmp");
    QImage picture(100, 60, QImage::Format_RGB32);
    picture.fill(qRgb(90, 80, 70));
    writeFile(path, bitmapBytes(picture).toStdString());

    RecordingUi ui;
    TAddTextureForm form(ui);
    // Loaded before the dialog exists: the name and preview must come from the form's present
    // state, not from a later change.
    form.Load(QString::fromStdString(path));
    TAddTextureDialog dialog(form, nullptr);
    dialog.show();
    EXPECT_EQ(child<QLineEdit>(dialog, "edtName")->text(), QStringLiteral("rock"));
    EXPECT_FALSE(child<QLabel>(dialog, "Image1")->pixmap().isNull()) << "the picture is previewed";

    child<QPushButton>(dialog, "Button3")->click();
    EXPECT_EQ(ui.messages, QStringList({"You must locate VTgfx"}));
    EXPECT_TRUE(dialog.isVisible()) << "a failed check leaves the dialog open";

    // The edit changes the sprite's entry line, while the bracketed file name still comes from
    // rock.bmp because no new image file is chosen yet.
    type(child<QLineEdit>(dialog, "edtName"), QStringLiteral("stone"));
    EXPECT_EQ(child<QPlainTextEdit>(dialog, "memInfo")->toPlainText(),
              QStringLiteral("VTgfx:\n[rock.tga]\nstone 0,0,100,60"));
    type(child<QLineEdit>(dialog, "edtVTgfx"), QStringLiteral("VTgfx.gtb"));
    // The box for the new image is read-only, so the path is given to the form instead of being
    // typed. Its last part becomes ShortName.
    form.edtNImageChange(QStringLiteral("out/stone.tga"));
    child<QPushButton>(dialog, "Button3")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(form.Result);
    EXPECT_EQ(form.SpriteName, QStringLiteral("stone"));
    EXPECT_EQ(form.GraphicsPath, QStringLiteral("VTgfx.gtb"));
    EXPECT_EQ(form.ShortName, QStringLiteral("stone.tga"));
}

TEST(AddTextureDialog, ClosingTheWindowIsCancel) {
    application();
    RecordingUi ui;
    TAddTextureForm form(ui);
    // Preset to true so that the false expected below must come from closing the dialog and not
    // from a default.
    form.Result = true;
    TAddTextureDialog dialog(form, nullptr);
    dialog.show();
    // QDialog takes this same path for Escape and for the window's close button.
    dialog.reject();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(form.Closed);
    EXPECT_FALSE(form.Result);
}

}  // namespace
