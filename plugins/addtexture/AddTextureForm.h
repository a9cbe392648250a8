#pragma once

#include <QString>
#include <QStringList>

#include "editor/core/TgaUnit.h"
#include "plugins/addtexture/AddTextureUi.h"

// The add-terrain dialog's state and behaviour, without its widgets: the picture chosen and
// padded to powers of two, the names derived from it, the preview of the graphics table entry
// and the checks of its Ok button. Relative paths and folder tests refer to the current
// folder at the moment they are evaluated.
class TAddTextureForm final {
public:
    static constexpr const char* Caption = "Add Map Terrain Plugin for VTMapEditor";

    // The texts of the dialog's edit boxes.
    QString edtVTgfx;   // "VTgfx:", the graphics table to extend
    QString edtName;    // "Sprite:", the new sprite's name
    QString edtOImage;  // "Original File:", read-only
    QString edtNImage;  // "New File:", read-only: the TGA file to write
    // The preview of the graphics table entry (the memo's lines).
    QStringList memInfo;

    // What Ok stored.
    QString GraphicsPath;
    QString SpriteName;
    QString NewFile;
    QString ShortName;  // the new file's name with ".tga", without folder

    // Colour and alpha layers, magenta transparent, alpha above 127 opaque.
    TTga Image;
    qint32 X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;  // the sprite's region in the padded picture
    qint32 PaddedWidth = 0, PaddedHeight = 0;
    bool Result = false;
    bool Closed = false;  // Ok or Cancel closed the dialog

    explicit TAddTextureForm(TAddTextureUi& ui);

    // Loads the picture (when a name is given), pre-fills the graphics table path, shows the
    // dialog and gives true when it was closed with Ok.
    bool Execute(const QString& fileName);
    // Reads a ".bmp" or ".tga" picture and pads it to powers of two by repeating it; a picture
    // that does not read, or whose padded size the game would refuse (a message says why),
    // leaves the dialog without one.
    void Load(const QString& fileName);
    // Derives the new file's short name and path from the picture's path.
    void UpdateFileName(const QString& path);
    // The name between the last "\" or "/" and the last ".", with ".tga".
    static QString GetSpriteShortFile(const QString& path);
    // Rewrites the preview: "VTgfx:", the section line and the entry line.
    void DisplayInfo();

    // Edits of the boxes.
    void edtNImageChange(const QString& text);
    void edtNameChange(const QString& text);
    void edtVTgfxChange(const QString& text);
    // The buttons: "Locate VTgfx", the two "Choose file", "Ok" and "Cancel".
    void Button1Click();
    void Button2Click();
    void Button4Click();
    void Button3Click();
    void Button5Click();

    // The base name of a path: after the last "\" or "/", before the last ".".
    static QString BaseName(const QString& path);
    // The smallest power of two not below size (size >= 1).
    static qint32 PowerOfTwo(qint32 size);

private:
    TAddTextureUi& ui_;
    void resetImage();
};
