/*
 * Carries out what the dialog's controls ask for and checks the input before anything is written.
 * Execute resets the outcome, loads the picture it is given and waits in ShowModal, during which
 * the dialog calls the edit and button methods. Load sets the picture, its region and the names
 * together, while later edits change single names and rewrite the preview. Button3Click stores the
 * values the caller uses, which count only when Execute returns true.
 */
#include "plugins/addtexture/AddTextureForm.h"

#include <QDir>
#include <QFileInfo>

#include "plugins/addtexture/AddTexturePlugin.h"
#include "plugins/addtexture/GameTextureRule.h"

namespace {

bool folderExists(const char* path) {
    return QFileInfo(QLatin1String(path)).isDir();
}

// Characters that would break the graphics table: an entry line splits at its first blank,
// and a section name ends at its first "]".
bool breaksEntry(const QString& name) {
    for (QChar c : name)
        if (c.isSpace()) return true;
    return false;
}

bool breaksSection(const QString& name) {
    for (QChar c : name)
        if (c == QLatin1Char(']') || c == QLatin1Char('\r') || c == QLatin1Char('\n')) return true;
    return false;
}

}  // namespace

TAddTextureForm::TAddTextureForm(TAddTextureUi& ui) : ui_(ui) {
    resetImage();
}

// The assignment drops the old picture along with its settings, so the colour and threshold have
// to be set again before each read.
void TAddTextureForm::resetImage() {
    Image = TTga();
    Image.TransparentColour = 0xFF00FF;
    Image.AlphaThreshold = 127;
    Image.DisplayOnly = false;
}

bool TAddTextureForm::Execute(const QString& fileName) {
    Result = false;
    Closed = false;
    if (!fileName.isEmpty()) Load(fileName);
    // Tests for the folder, not the file, and "./Data" wins over "../Data". With neither, the path
    // keeps its text, and Ok asks for one if it is empty.
    if (folderExists("./Data"))
        edtVTgfx = QStringLiteral("./Data/VTgfx.gtb");
    else if (folderExists("../Data"))
        edtVTgfx = QStringLiteral("../Data/VTgfx.gtb");
    ui_.ShowModal(*this);
    return Result;
}

// 100 gives 128, 128 stays 128, and a size of 0 gives 1.
qint32 TAddTextureForm::PowerOfTwo(qint32 size) {
    qint32 p = 1;
    while (p < size) p *= 2;
    return p;
}

void TAddTextureForm::Load(const QString& fileName) {
    const QString extension = QFileInfo(fileName).suffix().toLower();
    bool read;
    if (extension == QLatin1String("bmp")) {
        resetImage();
        read = Image.LoadBitmap(fileName);
    } else if (extension == QLatin1String("tga")) {
        resetImage();
        read = Image.LoadTga(fileName);
    } else {
        // Any other extension leaves the form as it was, including a picture loaded earlier.
        return;
    }
    if (read) {
        // The region is taken before padding, so it covers the picture alone: 100 x 60 gives
        // 0,0,100,60 inside a padded 128 x 64. A width of 600 would pad to 1024 and is refused
        // below.
        X1 = 0;
        Y1 = 0;
        X2 = Image.Colour.width();
        Y2 = Image.Colour.height();
        PaddedWidth = PowerOfTwo(X2);
        PaddedHeight = PowerOfTwo(Y2);
        // A picture the game would refuse is refused here, before anything is padded or
        // written, with the reason.
        const QString refusal = GameTextureRefusal(PaddedWidth, PaddedHeight);
        if (!refusal.isEmpty()) {
            ui_.Message(refusal);
            read = false;
        }
        // Padding repeats the picture from its start.
        read = read &&
               ((PaddedWidth == X2 && PaddedHeight == Y2) || Image.Crop(0, 0, PaddedWidth, PaddedHeight));
    }
    // Only the picture is dropped here. Names from an earlier picture stay in the boxes, but Ok
    // stops until another one loads.
    if (!read) {
        resetImage();
        return;
    }
    // Both names must be set before DisplayInfo, which builds its lines from them.
    UpdateFileName(fileName);
    edtName = BaseName(fileName);
    DisplayInfo();
}

QString TAddTextureForm::BaseName(const QString& path) {
    // Without a separator both searches give -1, and the name starts at 0. "pics/a.b.bmp" gives
    // "a.b", since only the last dot counts.
    const qsizetype slash = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    QString name = path.mid(slash + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0) name.truncate(dot);
    return name;
}

QString TAddTextureForm::GetSpriteShortFile(const QString& path) {
    return BaseName(path) + QStringLiteral(".tga");
}

void TAddTextureForm::UpdateFileName(const QString& path) {
    ShortName = GetSpriteShortFile(path);
    // The first folder that exists wins, so an Images folder is preferred to its parent. If none
    // exists, the new file's box keeps its earlier text.
    for (const char* folder : {"./Data/Images/", "../Data/Images/", "./Data/", "../Data/"}) {
        if (folderExists(folder)) {
            edtNImage = QLatin1String(folder) + ShortName;
            break;
        }
    }
    edtOImage = path;
}

void TAddTextureForm::DisplayInfo() {
    // For "grass.bmp" of 100 x 60 the lines are "VTgfx:", "[grass.tga]" and "grass 0,0,100,60".
    memInfo = {QStringLiteral("VTgfx:"), QLatin1Char('[') + ShortName + QLatin1Char(']'),
               edtName + QStringLiteral(" %1,%2,%3,%4").arg(X1).arg(Y1).arg(X2).arg(Y2)};
}

// Changes the section name in the preview but not the sprite's name, which stays as typed.
void TAddTextureForm::edtNImageChange(const QString& text) {
    edtNImage = text;
    ShortName = GetSpriteShortFile(text);
    DisplayInfo();
}

void TAddTextureForm::edtNameChange(const QString& text) {
    edtName = text;
    DisplayInfo();
}

void TAddTextureForm::edtVTgfxChange(const QString& text) {
    edtVTgfx = text;
}

void TAddTextureForm::Button1Click() {
    const QString path = ui_.OpenFile(QStringLiteral("Locate VTgfx"), QStringLiteral("gtb"),
                                      QStringLiteral("VTgfx (*.gtb);;Any file (*)"), edtVTgfx);
    if (!path.isEmpty()) edtVTgfx = path;
}

void TAddTextureForm::Button2Click() {
    const QString path = ui_.OpenFile(QStringLiteral("Choose file"), QStringLiteral("bmp"),
                                      QLatin1String(AddTextureImageFilter), edtOImage);
    if (!path.isEmpty()) Load(path);
}

void TAddTextureForm::Button4Click() {
    const QString path = ui_.SaveFile(QStringLiteral("tga"), QStringLiteral("Tga File (*.tga)"), edtNImage);
    if (!path.isEmpty()) edtNImageChange(path);
}

void TAddTextureForm::Button3Click() {
    // The first check that fails shows its message and returns with Closed still false, which
    // keeps the dialog open for another try.
    if (edtVTgfx.isEmpty()) return ui_.Message(QStringLiteral("You must locate VTgfx"));
    if (edtName.isEmpty()) return ui_.Message(QStringLiteral("You must choose a name for the sprite"));
    if (breaksEntry(edtName))
        return ui_.Message(QStringLiteral("The sprite name must not contain blanks or line breaks"));
    if (!Image.Loaded) return ui_.Message(QStringLiteral("You must choose a file to load"));
    if (edtNImage.isEmpty()) return ui_.Message(QStringLiteral("You must choose the file for the new Image"));
    if (breaksSection(GetSpriteShortFile(edtNImage)))
        return ui_.Message(QStringLiteral("The new file's name must not contain \"]\" or line breaks"));
    // Asked after all the checks, so the answer No clears the table path only when Ok is about to
    // succeed.
    if (QFileInfo::exists(edtNImage)) {
        switch (
            ui_.Ask(QStringLiteral("You are about to overwrite an existing image file\rdo you want the entry "
                                   "for VTgfx to be added?"),
                    QStringLiteral("Warning"))) {
            case TAddTextureUi::Cancel:
                // Nothing has been stored yet, so the user is back in the dialog with the boxes
                // unchanged.
                return;
            case TAddTextureUi::No:
                // Only the image is written.
                edtVTgfx.clear();
                break;
            case TAddTextureUi::Yes:
                break;
        }
    }
    GraphicsPath = edtVTgfx;
    SpriteName = edtName;
    NewFile = edtNImage;
    ShortName = GetSpriteShortFile(edtNImage);
    Result = true;
    Closed = true;
}

// The stored values need no clearing, because the caller drops the form's outcome when Result is
// false.
void TAddTextureForm::Button5Click() {
    Result = false;
    Closed = true;
}
