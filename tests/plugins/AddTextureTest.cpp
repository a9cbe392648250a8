/*
 * Runs the add-texture plug-in without a window and checks the files it leaves behind.
 * RunAddTexture asks for a picture, shows a TAddTextureForm and, once that is accepted, writes the
 * padded TGA and then appends an entry to the graphics table. ScriptedUi plays the user: it serves
 * file choices and answers from queues, runs a callback while the form is open and logs the
 * exchange. Installation supplies a temporary game folder and makes it current, so it must exist
 * before the plug-in looks for relative paths. The last tests use the form directly.
 */
#include "plugins/addtexture/AddTexturePlugin.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "plugins/addtexture/AddTextureForm.h"
#include "tests/editor/BitmapBytes.h"
#include "tests/support/TestPaths.h"

namespace {

namespace fs = std::filesystem;

// Shown at the end of an accepted run, even when the table could not be appended to.
const QString Complete =
    QStringLiteral("complete - You will need go Program Data->reload for the changes to take place");
// The carriage return is part of the compared text. ScriptedUi::Ask logs the title in front of it.
const QString Overwrite = QStringLiteral(
    "You are about to overwrite an existing image file\rdo you want the entry for VTgfx to be added?");
// Ends without a line break, so an appended entry has to bring its own; the tests compare the
// table byte for byte.
const std::string Table = "[weapons.tga]\r\nm4 0,0,32,16";

// Answers the plug-in's dialogs from a script and records what it was asked and shown.
class ScriptedUi final : public TAddTextureUi {
public:
    QStringList files;                           // the file dialogs' choices, in order; empty cancels
    QList<TAnswer> answers;                      // the questions' answers, in order
    std::function<void(TAddTextureForm&)> user;  // what the user does in the dialog
    QStringList events;

    // Takes the next scripted path, and an exhausted queue counts as cancelling. The unnamed last
    // argument is not logged, so the tests do not fix its value.
    QString OpenFile(const QString& title, const QString& suffix, const QString& filter,
                     const QString&) override {
        events << QStringLiteral("open %1 | %2 | %3").arg(title, suffix, filter);
        return files.isEmpty() ? QString() : files.takeFirst();
    }
    QString SaveFile(const QString& suffix, const QString& filter, const QString&) override {
        events << QStringLiteral("save %1 | %2").arg(suffix, filter);
        return files.isEmpty() ? QString() : files.takeFirst();
    }
    void Message(const QString& text) override { events << text; }
    // An unexpected question is answered with Cancel, the choice that writes nothing, and still
    // shows up in the events.
    TAnswer Ask(const QString& text, const QString& title) override {
        events << title + QStringLiteral(": ") + text;
        return answers.isEmpty() ? Cancel : answers.takeFirst();
    }
    // The callback runs to its end before this returns, so whatever the plug-in does after the
    // dialog sees the form as the script left it.
    void ShowModal(TAddTextureForm& form) override {
        events << QStringLiteral("dialog");
        if (user) user(form);
        // A real dialog stays open until Ok or Cancel closes it.
        EXPECT_TRUE(form.Closed) << "the script left the dialog open";
    }
};

// Has the signature of ScriptedUi::user, so a test whose user just accepts can assign it directly.
void clickOk(TAddTextureForm& form) {
    form.Button3Click();
}

// A picture whose every pixel differs, so repeated columns and rows can be told apart.
QImage picture(int w, int h) {
    // Red holds x and green holds y, and qRgb keeps their low eight bits, so colours are unique up
    // to 256 x 256. Larger pictures repeat, which is enough where just the size is tested.
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.setPixel(x, y, qRgb(x, y, (x + y) % 200));
    return image;
}

// A game installation's Data folder with its graphics table and Images folder, and a
// picture outside it; the folder is current while the object lives.
struct Installation {
    TempDir dir;
    // Must be declared after dir: it is initialised from dir's path, and being destroyed first it
    // leaves the folder before dir removes it.
    ScopedCurrentDir current{dir.path()};
    std::string table = dir.file("Data/VTgfx.gtb");

    // Without the table, Data/Images still exists, so the default paths are filled in but
    // appending fails.
    explicit Installation(bool withTable = true) {
        fs::create_directories(dir.path() / "Data/Images");
        if (withTable) writeFile(table, Table);
    }
    QString addPicture(const std::string& name, int w, int h) {
        const std::string path = dir.file("pics/" + name);
        writeFile(path, bitmapBytes(picture(w, h)).toStdString());
        return QString::fromStdString(path);
    }
};

// Returns the colour part of the image; callers mask with 0xFFFFFF because the top byte of a pixel
// is not what they compare.
QImage colourOf(const std::string& tga) {
    TTga image;
    EXPECT_TRUE(image.LoadTga(QString::fromStdString(tga)));
    return image.Colour;
}

// The picture is 100 x 60 and the sides grow to the next powers of two, 128 and 64. The added
// columns and rows repeat the picture from its start, while the table keeps the original size.
TEST(AddTexture, RockUnderDataImagesIsPaddedAndAppended) {
    Installation data;
    ScriptedUi ui;
    ui.files << data.addPicture("rock.bmp", 100, 60);
    ui.user = [](TAddTextureForm& form) {
        EXPECT_EQ(form.edtName, QStringLiteral("rock"));
        EXPECT_EQ(form.edtVTgfx, QStringLiteral("./Data/VTgfx.gtb"));
        EXPECT_EQ(form.edtNImage, QStringLiteral("./Data/Images/rock.tga"));
        EXPECT_EQ(form.memInfo, QStringList({"VTgfx:", "[rock.tga]", "rock 0,0,100,60"}));
        clickOk(form);
    };
    EXPECT_TRUE(RunAddTexture(ui));
    EXPECT_EQ(ui.events,
              QStringList({"open VTMapEditor Add Map Terrain plugin - please find Image | bmp | Image "
                           "file (*.bmp *.tga)",
                           "dialog", Complete}));

    const std::string tga = data.dir.file("Data/Images/rock.tga");
    const std::string bytes = readFile(tga);
    // An 18-byte TGA header and four bytes per pixel: 18 + 128 * 64 * 4 = 32786.
    ASSERT_EQ(bytes.size(), 18u + 128u * 64u * 4u);
    // Width and height are 16-bit values, low byte first. The explicit length 4 is needed because
    // the zero bytes would otherwise end the string early.
    EXPECT_EQ(bytes.substr(12, 4), std::string("\x80\0\x40\0", 4)) << "128 x 64";
    const QImage colour = colourOf(tga);
    const QImage original = picture(100, 60);
    // The samples lie on both sides of the seam: column 100 must equal column 0 and 127 equal 27,
    // row 60 must equal row 0 and 63 equal 3.
    for (int y : {0, 59, 60, 63})
        for (int x : {0, 27, 99, 100, 127})
            EXPECT_EQ(colour.pixel(x, y) & 0xFFFFFF, original.pixel(x % 100, y % 60) & 0xFFFFFF)
                << x << "," << y;
    EXPECT_EQ(readFile(data.table), Table + "\r\n[rock.tga]\r\nrock 0,0,100,60");
}

TEST(AddTexture, APowerOfTwoPictureKeepsItsSize) {
    Installation data;
    ScriptedUi ui;
    ui.files << data.addPicture("tile.bmp", 64, 64);
    ui.user = clickOk;
    EXPECT_TRUE(RunAddTexture(ui));
    const std::string bytes = readFile(data.dir.file("Data/Images/tile.tga"));
    EXPECT_EQ(bytes.size(), 18u + 64u * 64u * 4u);
    EXPECT_EQ(readFile(data.table), Table + "\r\n[tile.tga]\r\ntile 0,0,64,64");
}

// Pictures the game's texture loader would refuse once padded are refused when chosen, with the
// reason, so Ok finds no picture and nothing is written.
TEST(AddTexture, PicturesTheGameWouldRefuseAreRefusedBeforeAnythingIsWritten) {
    // The cases fall below the limit, above it on both sides, and outside it on one side. The last
    // pads 600 to 1024 and 400 to 512, so its height fits and its width does not.
    const struct {
        int w, h;
        const char* padded;
    } cases[] = {
        {1, 1, "1 x 1"}, {1024, 1024, "1024 x 1024"}, {16384, 1, "16384 x 1"}, {600, 400, "1024 x 512"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.padded);
        Installation data;
        ScriptedUi ui;
        ui.files << data.addPicture("big.bmp", c.w, c.h);
        ui.user = [](TAddTextureForm& form) {
            EXPECT_FALSE(form.Image.Loaded);
            // The refused picture supplies no name. Setting one gets Ok past the name check, so
            // the missing picture is what it reports.
            form.edtNameChange(QStringLiteral("big"));
            clickOk(form);
            // Ok was refused and left the form open; ShowModal expects it closed when the script
            // ends.
            form.Button5Click();
        };
        EXPECT_FALSE(RunAddTexture(ui));
        // The file chooser, the refusal, the dialog and Ok's complaint. The refusal comes before
        // the dialog because the first picture is loaded before the form is shown.
        ASSERT_EQ(ui.events.size(), 4);
        EXPECT_EQ(
            ui.events[1],
            QStringLiteral("The game cannot load this picture: padded to powers of two it is %1, and the "
                           "game's pictures are 2 to 512 pixels wide and high")
                .arg(QLatin1String(c.padded)));
        EXPECT_EQ(ui.events[3], QStringLiteral("You must choose a file to load"));
        EXPECT_TRUE(fs::is_empty(data.dir.path() / "Data/Images"));
        EXPECT_EQ(readFile(data.table), Table);
    }
}

// A run-length coded TGA stored top row first, as paint programs write them, becomes the same
// terrain image as the picture it holds.
TEST(AddTexture, ARunLengthTopFirstTgaIsDecoded) {
    Installation data;
    const QImage original = picture(6, 3);
    QByteArray file(18, '\0');
    // Header fields of the TGA format: type 10 is run-length true colour, then the low bytes of
    // width and height, and 32 bits per pixel. In the descriptor 0x28, 0x20 means top row first
    // and 0x08 means eight alpha bits.
    file[2] = 10;
    file[12] = 6;
    file[14] = 3;
    file[16] = 32;
    file[17] = 0x28;
    for (int y = 0; y < 3; ++y) {
        // Each row: its first pixel run over three pixels, then three raw pixels.
        const QRgb c = original.pixel(0, y);
        // The high bit marks a run and the low seven bits hold the length less one: 0x82 repeats
        // the next pixel three times. Pixels are stored blue, green, red, alpha.
        file.append(char(0x82))
            .append(char(qBlue(c)))
            .append(char(qGreen(c)))
            .append(char(qRed(c)))
            .append('\xff');
        // With the high bit clear the packet is raw: 2 means three separate pixels follow.
        file.append(char(2));
        for (int x = 3; x < 6; ++x) {
            const QRgb d = original.pixel(x, y);
            file.append(char(qBlue(d))).append(char(qGreen(d))).append(char(qRed(d))).append('\xff');
        }
    }
    writeFile(data.dir.file("pics/coded.tga"), file.toStdString());
    ScriptedUi ui;
    ui.files << QString::fromStdString(data.dir.file("pics/coded.tga"));
    ui.user = clickOk;
    ASSERT_TRUE(RunAddTexture(ui));
    const QImage colour = colourOf(data.dir.file("Data/Images/coded.tga"));
    ASSERT_EQ(colour.size(), QSize(8, 4));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) {
            // The 6 x 3 picture is padded to 8 x 4, so columns 6 and 7 repeat 0 and 1, and row 3
            // repeats row 0. Columns 0 to 2 share the run's colour: x = 7 gives sx = 1, which is
            // read from column 0.
            const int sx = x % 6, sy = y % 3;
            const QRgb expected = original.pixel(sx < 3 ? 0 : sx, sy);
            EXPECT_EQ(colour.pixel(x, y) & 0xFFFFFF, expected & 0xFFFFFF) << x << "," << y;
        }
    EXPECT_EQ(readFile(data.table), Table + "\r\n[coded.tga]\r\ncoded 0,0,6,3");
}

// The result field is both the expected return value of RunAddTexture and whether the old image is
// replaced; appended says whether the table gains the entry.
struct OverwriteCase {
    const char* what;
    QList<TAddTextureUi::TAnswer> answers;
    bool result;
    bool appended;
};

TEST(AddTexture, OverwritingAnImageAsksFirst) {
    const OverwriteCase cases[] = {
        {"Yes writes both", {TAddTextureUi::Yes}, true, true},
        {"No writes only the image", {TAddTextureUi::No}, true, false},
        {"Cancel keeps the dialog open", {TAddTextureUi::Cancel}, false, false},
    };
    for (const OverwriteCase& c : cases) {
        SCOPED_TRACE(c.what);
        Installation data;
        const std::string old = data.dir.file("Data/Images/rock.tga");
        // The content is no real image; the file just has to exist for the question to be asked,
        // and its text shows later whether it was replaced.
        writeFile(old, "old picture");
        ScriptedUi ui;
        ui.files << data.addPicture("rock.bmp", 100, 60);
        ui.answers = c.answers;
        ui.user = [&](TAddTextureForm& form) {
            clickOk(form);
            // Cancel at the question goes back to the form instead of closing it, so the script
            // has to cancel the form as well.
            if (c.answers.first() == TAddTextureUi::Cancel) {
                EXPECT_FALSE(form.Closed);
                form.Button5Click();
            }
        };
        EXPECT_EQ(RunAddTexture(ui), c.result);
        // The question follows the chooser and the dialog in the log. value() yields an empty
        // string when the entry is absent, so the test fails there instead of stopping on a bad
        // index.
        EXPECT_EQ(ui.events.value(2), QStringLiteral("Warning: ") + Overwrite);
        EXPECT_EQ(readFile(old) != "old picture", c.result) << "the image is written on Yes and No";
        EXPECT_EQ(readFile(data.table), c.appended ? Table + "\r\n[rock.tga]\r\nrock 0,0,100,60" : Table);
    }
}

TEST(AddTexture, OkChecksInOrder) {
    TempDir dir;
    ScopedCurrentDir current(dir.path());  // no Data folder: nothing is pre-filled
    const std::string path = dir.file("rock.bmp");
    writeFile(path, bitmapBytes(picture(8, 8)).toStdString());
    ScriptedUi ui;
    // Used up in order: the empty one cancels the chooser at the start, the second goes to
    // Button2Click and the last two to the Button4Click calls.
    ui.files << QString() << QString::fromStdString(path)
             << QString::fromStdString(dir.file("out/my rock.tga"))
             << QString::fromStdString(dir.file("out/rock.tga"));
    ui.user = [&](TAddTextureForm& form) {
        EXPECT_FALSE(form.Image.Loaded) << "no picture chosen: the dialog opens empty";
        // Ok reports the first unmet condition and stops. The script mends one condition between
        // clicks, so the messages reveal the order: table, name, blanks in the name, picture, new
        // image file.
        clickOk(form);
        form.edtVTgfxChange(QStringLiteral("table.gtb"));
        clickOk(form);
        form.edtNameChange(QStringLiteral("two words"));
        clickOk(form);
        // The valid name moves the next Ok on to the missing picture.
        form.edtNameChange(QStringLiteral("rock"));
        clickOk(form);
        form.Button2Click();  // loads rock.bmp
        EXPECT_TRUE(form.edtNImage.isEmpty()) << "no Data folder to put it in";
        clickOk(form);
        form.Button4Click();  // a file name with a blank is fine
        EXPECT_EQ(form.memInfo.value(1), QStringLiteral("[my rock.tga]"));
        // The second choice replaces the first, and the entry's bracketed line follows it.
        form.Button4Click();
        EXPECT_EQ(form.memInfo, QStringList({"VTgfx:", "[rock.tga]", "rock 0,0,8,8"}));
        form.Button5Click();
    };
    EXPECT_FALSE(RunAddTexture(ui)) << "Cancel";
    const QStringList expected = {
        "open VTMapEditor Add Map Terrain plugin - please find Image | bmp | Image file "
        "(*.bmp *.tga)",
        "dialog",
        "You must locate VTgfx",
        "You must choose a name for the sprite",
        "The sprite name must not contain blanks or line breaks",
        "You must choose a file to load",
        "open Choose file | bmp | Image file (*.bmp *.tga)",
        "You must choose the file for the new Image",
        "save tga | Tga File (*.tga)",
        "save tga | Tga File (*.tga)"};
    EXPECT_EQ(ui.events, expected);
    // Choosing a target just stores its path; after Cancel not even its folder has been created.
    EXPECT_FALSE(fs::exists(dir.path() / "out"));
}

TEST(AddTexture, WriteFailures) {
    {
        SCOPED_TRACE("the image cannot be written");
        Installation data;
        ScriptedUi ui;
        // The first path is the picture and the second is served to Button4Click. Its folder does
        // not exist, so saving fails.
        ui.files << data.addPicture("rock.bmp", 10, 10) << QStringLiteral("/nonexistent/rock.tga");
        ui.user = [](TAddTextureForm& form) {
            form.Button4Click();
            clickOk(form);
        };
        EXPECT_FALSE(RunAddTexture(ui));
        EXPECT_EQ(ui.events.last(), QStringLiteral("Error saving image"));
        // The image is written before the table is touched, so a failed image leaves no entry
        // pointing at it.
        EXPECT_EQ(readFile(data.table), Table);
    }
    {
        SCOPED_TRACE("the graphics table is missing");
        Installation data(false);
        ScriptedUi ui;
        ui.files << data.addPicture("rock.bmp", 10, 10);
        ui.user = clickOk;
        EXPECT_TRUE(RunAddTexture(ui));
        // mid(2) skips the chooser and the dialog. A failed append is reported, but the run goes
        // on to the closing message and returns true, and the image stays.
        EXPECT_EQ(ui.events.mid(2), QStringList({"Error writing to ./Data/VTgfx.gtb", Complete}));
        EXPECT_TRUE(fs::exists(data.dir.path() / "Data/Images/rock.tga"));
        EXPECT_FALSE(fs::exists(data.table)) << "the table is not created";
    }
}

TEST(AddTexture, TheTableIsAppendedFromTheFolderTheCallStartedIn) {
    Installation data;
    ScriptedUi ui;
    // The image target is given through dir.file while the table keeps its default
    // ./Data/VTgfx.gtb, so the table is the path that depends on the current folder. From pics it
    // would point to pics/Data/VTgfx.gtb.
    ui.files << data.addPicture("rock.bmp", 10, 10)
             << QString::fromStdString(data.dir.file("Data/Images/rock.tga"));
    ui.user = [&](TAddTextureForm& form) {
        form.Button4Click();
        clickOk(form);
        // A file dialog that changed the current folder while the form was open: the table's
        // relative path is still the one the call started from.
        fs::current_path(data.dir.path() / "pics");
    };
    EXPECT_TRUE(RunAddTexture(ui));
    EXPECT_EQ(readFile(data.table), Table + "\r\n[rock.tga]\r\nrock 0,0,10,10");
}

TEST(AddTextureForm, PicturesThatDoNotLoadLeaveNone) {
    TempDir dir;
    ScopedCurrentDir current(dir.path());
    writeFile(dir.file("bad.bmp"), "not a bitmap");
    // The content is a valid bitmap under a .png name, so the refusal can come from the suffix
    // alone.
    writeFile(dir.file("good.png"), bitmapBytes(picture(4, 4)).toStdString());
    ScriptedUi ui;
    TAddTextureForm form(ui);
    form.Load(QString::fromStdString(dir.file("bad.bmp")));
    EXPECT_FALSE(form.Image.Loaded);
    form.Load(QString::fromStdString(dir.file("good.png")));
    EXPECT_FALSE(form.Image.Loaded) << "only .bmp and .tga are read";
    EXPECT_TRUE(form.edtOImage.isEmpty());
}

TEST(AddTextureForm, NamesAndPadding) {
    // Both kinds of slash separate folders, a dot in a folder name does not start a suffix, just
    // the last suffix is replaced, and its letter case does not matter.
    const std::pair<const char*, const char*> names[] = {
        {"C:\\Games\\pics\\rock.bmp", "rock.tga"},
        {"./a.b/rock", "rock.tga"},
        {"pics/rock.final.bmp", "rock.final.tga"},
        {"rock.TGA", "rock.tga"},
    };
    for (const auto& [path, shortName] : names)
        EXPECT_EQ(TAddTextureForm::GetSpriteShortFile(QString::fromLatin1(path)),
                  QString::fromLatin1(shortName))
            << path;
    // Exact powers stay as they are and other sizes round up, as 33 does to 64. The 4097 case
    // shows that PowerOfTwo applies no upper limit of its own; oversized pictures are refused when
    // loaded.
    const std::pair<int, int> sizes[] = {{1, 1},   {2, 2},     {3, 4},      {33, 64},
                                         {64, 64}, {100, 128}, {4097, 8192}};
    for (const auto& [size, padded] : sizes) EXPECT_EQ(TAddTextureForm::PowerOfTwo(size), padded) << size;
}

TEST(AddTextureForm, ThePathsFollowTheFoldersThatExist) {
    // Lists the folders to create and the default paths expected. Data is looked for in the
    // current folder and in its parent, and Images is used when it exists. With no Data folder in
    // either place, both paths stay empty.
    struct Case {
        std::vector<const char*> folders;
        const char* table;
        const char* image;
    } cases[] = {
        {{"Data/Images"}, "./Data/VTgfx.gtb", "./Data/Images/rock.tga"},
        {{"Data"}, "./Data/VTgfx.gtb", "./Data/rock.tga"},
        {{"work", "Data/Images"}, "../Data/VTgfx.gtb", "../Data/Images/rock.tga"},
        {{"work", "Data"}, "../Data/VTgfx.gtb", "../Data/rock.tga"},
        {{"work"}, "", ""},
    };
    for (const Case& c : cases) {
        TempDir dir;
        for (const char* f : c.folders) fs::create_directories(dir.path() / f);
        // When work exists it becomes the current folder and Data lies beside it, which is why
        // those cases expect paths starting with "../".
        ScopedCurrentDir current(fs::exists(dir.path() / "work") ? dir.path() / "work" : dir.path());
        writeFile(dir.file("rock.bmp"), bitmapBytes(picture(4, 4)).toStdString());
        ScriptedUi ui;
        // Cancelling at once is enough, because Execute fills in the paths before it shows the
        // form and they remain readable afterwards.
        ui.user = [](TAddTextureForm& form) { form.Button5Click(); };
        TAddTextureForm form(ui);
        form.Execute(QString::fromStdString(dir.file("rock.bmp")));
        EXPECT_EQ(form.edtVTgfx, QString::fromLatin1(c.table)) << c.folders.back();
        EXPECT_EQ(form.edtNImage, QString::fromLatin1(c.image)) << c.folders.back();
    }
}

}  // namespace
