#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "editor/core/TgaUnit.h"
#include "editor/core/VTMapUnit.h"

// A weapon of the game installation's weapon table.
struct RWeapon {
    QString Name;             // the section name
    QString Sprite;           // the sprite the weapon declares
    qint32 SpriteIndex = -1;  // into the sprite list; -1 until matched
    qint32 ItemType = ItemWeapon;
};

// A named picture of the installation's graphics table.
class TSprite final {
public:
    QString Name;  // the sprite's name in the graphics table
    QString File;  // the image file named by the table's section
    TTga Image;    // only the display bitmap is held

    TSprite();
    TSprite(const QString& name, const QString& file);
};

// The weapons, sprites and fixed pictures of a game installation, and the matching of map
// items against them.
class TSpriteList final {
public:
    static constexpr int FixedCount = 8;
    // Slots 0 to 6 are filled from the graphics table entries of these names.
    static constexpr std::array<const char*, 7> FixedNames = {
        "pwr_ammo", "pwr_health", "pwr_armour", "plat", "pwr_jetpack", "foreground", "background"};
    // Slot 7: the built-in picture drawn wherever an item has no picture of its own.
    static constexpr int UnknownItem = 7;

    std::vector<RWeapon> Weapons;  // in table order
    std::array<TTga, FixedCount> FixedImages;
    std::vector<TSprite> Sprites;  // first definition of each name only
    // Where reports go, not owned; none when debug output is off.
    QStringList* Log = nullptr;
    // Where a picture of the graphics table is looked for when its own "Images" folder lacks it
    // (an installed game's shipped pictures, under the player's copy of the table); empty: nowhere.
    QString FallbackImageFolder;

    TSpriteList();

    // Empties the weapon and sprite lists and the table-filled fixed slots.
    void Clear();
    // Reads the weapon table and the graphics table with the images beside it ("Images/" next
    // to the graphics table), then matches weapons to sprites. False, with nothing read,
    // unless both files exist.
    bool LoadTables(const QString& weaponPath, const QString& graphicsPath);
    // The same over the two tables' contents already in memory; the paths name them in the
    // reports and place the image folder.
    bool LoadTableData(const QByteArray& weapons, const QString& weaponPath, const QByteArray& graphics,
                       const QString& graphicsPath);
    // Gives the map's weapon and terrain items the sprite index of their weapon or sprite.
    bool MatchMapItems(TVTMap& map);

    // The built-in unknown-item picture, transparent where magenta.
    static TTga UnknownItemPicture();

private:
    void log(const QString& line);
    void readWeapons(const QByteArray& text, bool readFailed, const QString& path);
    void readGraphics(const QByteArray& text, bool readFailed, const QString& path);
    void loadImage(TTga& image, const QString& name, const QString& file, const QString& folder);
    // Cuts a loaded picture to its region, clipped to the picture; a region wholly off the
    // picture leaves none, with an error line.
    void cutRegion(TTga& image, const QString& name, const QString& file, const int region[4]);
    void matchWeapons(const QString& graphicsPath);
};
