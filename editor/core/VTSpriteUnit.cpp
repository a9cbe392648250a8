/*
 * Reads the weapon and graphics tables, loads and cuts the pictures they name, and links weapons
 * and map items to those pictures. Both loaders run readWeapons, readGraphics and then
 * matchWeapons, which stores in each weapon an index into Sprites. MatchMapItems comes after that:
 * it copies a weapon's index to the map item and looks terrain up in Sprites directly. These links
 * are plain positions, so they hold only while Sprites keeps its order. Bad entries and missing
 * pictures become log lines and do not fail the load.
 */
#include "editor/core/VTSpriteUnit.h"

#include <algorithm>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "editor/core/FileRead.h"

namespace {

// The gap before an error or warning note in a log line.
const QString Spaces = QStringLiteral("      ");

// The text "a\nb\n" splits into three pieces, and the empty last one is dropped. Trimming also
// removes the carriage return of Windows line ends. Blank lines in between stay, and the table
// readers pass over them.
QList<QByteArray> textLines(const QByteArray& text) {
    QList<QByteArray> lines = text.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    for (QByteArray& line : lines) line = line.trimmed();
    return lines;
}

// A section line starts with "[" and contains "]"; its name lies between the first of each.
bool sectionName(const QString& line, QString& name) {
    if (!line.startsWith(QLatin1Char('['))) return false;
    const qsizetype close = line.indexOf(QLatin1Char(']'));
    if (close < 0) return false;
    // For "[Gun] x" the bracket is at 4, so three characters from position 1 give "Gun". "[]"
    // still counts as a section, with an empty name.
    name = line.mid(1, close - 1);
    return true;
}

struct ReadResult {
    QByteArray text;
    bool failed = false;
};

// A failed read does not stop the load: the table readers parse whatever text there is and log the
// failure at the end.
ReadResult readText(const QString& path) {
    ReadResult r;
    r.failed = !ReadWholeFile(path, TextFileLimit, r.text);
    return r;
}

// The file as it is spelt on disk: the exact path when it exists, else the first entry of each
// folder that matches ignoring letter case, as a case-blind file system would find it.
struct FoundFile {
    QString path;
    QString diskName;
    bool found = false;
};

// The folder must end in a slash, since the exact path is made by plain joining. Only found tells
// success: after a failed walk diskName may still hold the last folder that matched.
FoundFile findFile(const QString& folder, const QString& file) {
    FoundFile f;
    const QString name = QString(file).replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString exact = folder + name;
    // On a case-blind file system this succeeds whatever the letter case. The name is then taken
    // as asked for, so no case warning follows.
    if (QFileInfo(exact).isFile()) {
        f.path = exact;
        f.diskName = QFileInfo(exact).fileName();
        f.found = true;
        return f;
    }
    QString current = folder;
    // Skipping empty parts makes doubled slashes harmless to the walk.
    const QStringList parts = name.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        QDir dir(current.isEmpty() ? QStringLiteral(".") : current);
        QString match;
        // Sorting by name settles which entry is taken when two differ only in letter case.
        for (const QString& entry :
             dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name)) {
            if (entry.compare(part, Qt::CaseInsensitive) == 0) {
                // The choice is final: if this folder turns out not to hold the next part, the
                // search fails and does not try a sibling.
                match = entry;
                break;
            }
        }
        if (match.isEmpty()) return f;
        current =
            (current.isEmpty() || current.endsWith(QLatin1Char('/')) ? current : current + QLatin1Char('/')) +
            match;
        f.diskName = match;
    }
    // The last part may have matched a folder, which is no picture.
    if (!QFileInfo(current).isFile()) return f;
    f.path = current;
    f.found = true;
    return f;
}

// "x1,y1,x2,y2", four integers.
bool parseRegion(const QString& text, int r[4]) {
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 4) return false;
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        // Blanks around the numbers are allowed. On false the array may be partly filled, so
        // callers use it only after a true result.
        r[i] = parts[i].trimmed().toInt(&ok);
        if (!ok) return false;
    }
    return true;
}

// The game draws a region with its picture repeated beyond the picture's edges; the view holds
// a copy of each region, so it keeps only the part that lies on the picture, and a copy is
// never larger than the picture itself. False when a region of some size lies wholly off the
// picture; an empty or reversed region is left to Crop, which keeps the picture whole.
bool clipRegion(int r[4], const QSize& picture) {
    if (r[2] <= r[0] || r[3] <= r[1]) return true;
    // On a 32 by 32 picture the region 10,0,50,40 becomes 10,0,32,32.
    r[0] = std::clamp(r[0], 0, picture.width());
    r[2] = std::clamp(r[2], 0, picture.width());
    r[1] = std::clamp(r[1], 0, picture.height());
    r[3] = std::clamp(r[3], 0, picture.height());
    // A region wholly off the picture collapses when clamped: 40,0,50,10 on a 32 by 32 picture
    // becomes 32,0,32,10, which has no width.
    return r[2] > r[0] && r[3] > r[1];
}

// The unknown-item picture: a question mark in a frame on magenta.
constexpr const char* UnknownArt[] = {
    "################", "#..............#", "#.....XXXX.....#", "#....XX..XX....#",
    "#....XX..XX....#", "#........XX....#", "#.......XX.....#", "#......XX......#",
    "#......XX......#", "#......XX......#", "#..............#", "#......XX......#",
    "#......XX......#", "#..............#", "#..............#", "################",
};

}  // namespace

TSprite::TSprite() {
    Image.DisplayOnly = true;
}

TSprite::TSprite(const QString& name, const QString& file) : Name(name), File(file) {
    Image.DisplayOnly = true;
}

TSpriteList::TSpriteList() {
    for (TTga& image : FixedImages) image.DisplayOnly = true;
    // Drawn by code and not loaded from a file, so it is there before any table has been read.
    FixedImages[UnknownItem] = UnknownItemPicture();
}

TTga TSpriteList::UnknownItemPicture() {
    TTga picture;
    picture.DisplayOnly = true;
    // The number of rows serves as the width too, so the art must stay square: each string needs
    // as many characters as there are strings.
    const int size = int(std::size(UnknownArt));
    picture.Display = QImage(size, size, QImage::Format_RGB32);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const char c = UnknownArt[y][x];
            picture.Display.setPixel(x, y,
                                     c == '#'   ? qRgb(255, 0, 0)
                                     : c == 'X' ? qRgb(0, 0, 0)
                                                : TTga::ToRgb(picture.TransparentColour));
        }
    }
    // No loader ran for this picture, so the flags are set by hand. The dots were painted in
    // TransparentColour.
    picture.DisplayTransparent = true;
    picture.Loaded = true;
    return picture;
}

void TSpriteList::Clear() {
    Weapons.clear();
    Sprites.clear();
    // Stops before UnknownItem: that picture is made only in the constructor and has to survive a
    // Clear.
    for (int i = 0; i < UnknownItem; ++i) FixedImages[size_t(i)].FreeImages();
}

void TSpriteList::log(const QString& line) {
    // Logging is optional; without a list the lines are dropped.
    if (Log) Log->append(line);
}

// Neither loader calls Clear, so loading on top of earlier tables adds to them, and a sprite name
// already known keeps its first definition.
bool TSpriteList::LoadTables(const QString& weaponPath, const QString& graphicsPath) {
    // Both files are checked before either is read, so a missing one leaves the lists as they
    // were.
    if (!QFileInfo(weaponPath).isFile() || !QFileInfo(graphicsPath).isFile()) return false;
    const ReadResult weapons = readText(weaponPath);
    const ReadResult graphics = readText(graphicsPath);
    log(weaponPath + QStringLiteral(" opened"));
    readWeapons(weapons.text, weapons.failed, weaponPath);
    log(graphicsPath + QStringLiteral(" opened"));
    readGraphics(graphics.text, graphics.failed, graphicsPath);
    // Has to come last, because it needs both the weapons and the sprites.
    matchWeapons(graphicsPath);
    return true;
}

// Only the tables come from memory. Pictures are still read from disk, from the Images folder
// beside graphicsPath or from the fallback folder.
bool TSpriteList::LoadTableData(const QByteArray& weapons, const QString& weaponPath,
                                const QByteArray& graphics, const QString& graphicsPath) {
    log(weaponPath + QStringLiteral(" opened"));
    readWeapons(weapons, false, weaponPath);
    log(graphicsPath + QStringLiteral(" opened"));
    readGraphics(graphics, false, graphicsPath);
    matchWeapons(graphicsPath);
    return true;
}

// A section opens a weapon, a Sprite line fills it in and [End] stores it. "[Gun]", "Sprite=gun1",
// "[End]" gives the weapon Gun with the sprite gun1. A weapon with no Sprite line is kept and
// logged as an error.
void TSpriteList::readWeapons(const QByteArray& text, bool readFailed, const QString& path) {
    RWeapon current;
    for (const QByteArray& raw : textLines(text)) {
        const QString line = QString::fromLatin1(raw);
        QString name;
        // Tested before sectionName, which would otherwise take the line for a weapon called End.
        if (line.left(5).compare(QLatin1String("[end]"), Qt::CaseInsensitive) == 0) {
            if (!current.Name.isEmpty()) {
                Weapons.push_back(current);
                if (!current.Sprite.isEmpty())
                    log(QStringLiteral("Weapon: ") + current.Name + QLatin1Char('(') + current.Sprite +
                        QLatin1Char(')'));
                else
                    log(QStringLiteral("Weapon: ") + current.Name + QStringLiteral("()") + Spaces +
                        QStringLiteral("-Error Sprite not declared"));
            } else {
                log(QStringLiteral("Weapon: -Error [End] found without [WEAPONTAG]"));
            }
            // Starts afresh, so that a second [End] in a row is reported and does not store the
            // same weapon twice.
            current = RWeapon();
        } else if (sectionName(line, name)) {
            // An unclosed weapon before this one is dropped.
            current = RWeapon();
            current.Name = name;
        } else if (line.left(6).compare(QLatin1String("Sprite"), Qt::CaseInsensitive) == 0 &&
                   line.contains(QLatin1Char('='))) {
            // Takes everything after the first equals sign. If a weapon has several Sprite lines,
            // the last one counts.
            current.Sprite = line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed();
        }
    }
    if (readFailed) log(path + QStringLiteral(" error reading file"));
    log(path + QStringLiteral(" closed"));
    log(QString());
}

// Looks in the table's own folder first and in FallbackImageFolder only when the file is not
// there. Failure shows only in the log and in the image's Loaded flag, which callers check before
// cutting.
void TSpriteList::loadImage(TTga& image, const QString& name, const QString& file, const QString& folder) {
    FoundFile found = findFile(folder, file);
    if (!found.found && !FallbackImageFolder.isEmpty()) found = findFile(FallbackImageFolder, file);
    const QString head = QStringLiteral("Sprite: ") + name + QLatin1Char('(') + file + QLatin1Char(')');
    // A file that exists but does not load gets the same message as a missing one.
    if (!found.found || !image.LoadFromFile(found.path)) {
        log(head + Spaces + QStringLiteral("-Error image not found"));
        return;
    }
    // Only the last part of the path is compared, so a folder spelt in another letter case raises
    // no warning.
    const QString filePart = QFileInfo(QString(file).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
    if (found.diskName == filePart)
        log(head);
    else
        log(head + QStringLiteral(" = ") + found.diskName + Spaces +
            QStringLiteral("-Warning case difference"));
}

void TSpriteList::cutRegion(TTga& image, const QString& name, const QString& file, const int region[4]) {
    // A copy, because clipRegion changes the numbers and the caller may use the same region for a
    // second picture.
    int r[4] = {region[0], region[1], region[2], region[3]};
    if (!clipRegion(r, image.Display.size())) {
        // The picture is dropped but its entry stays in the list, so the positions of the other
        // sprites do not move.
        image.FreeImages();
        log(QStringLiteral("Sprite: ") + name + QLatin1Char('(') + file + QLatin1Char(')') + Spaces +
            QStringLiteral("-Error region outside image"));
        return;
    }
    image.Crop(r[0], r[1], r[2], r[3]);
}

// A section names a picture file, and the lines below it name sprites with their regions. Under
// "[a.bmp]", the line "gun 0,0,32,32" defines the sprite gun as that part of a.bmp.
void TSpriteList::readGraphics(const QByteArray& text, bool readFailed, const QString& path) {
    // The closing slash is needed by findFile.
    QString folder = QFileInfo(path).path() + QStringLiteral("/Images/");
    QString currentFile;
    for (const QByteArray& raw : textLines(text)) {
        const QString line = QString::fromLatin1(raw);
        QString section;
        if (sectionName(line, section)) {
            currentFile = section;
            continue;
        }
        // The first blank or tab ends the name, and the rest is the region. A line with neither is
        // skipped.
        const qsizetype blank = line.indexOf(QRegularExpression(QStringLiteral("[ \t]")));
        if (blank < 0) continue;
        const QString name = line.left(blank).trimmed();
        const QString region = line.mid(blank + 1).trimmed();
        if (currentFile.isEmpty() || name.isEmpty()) continue;

        int r[4];
        // When this is false r is not to be read, and the picture is kept whole.
        const bool hasRegion = parseRegion(region, r);
        // A fixed name is loaded again for each line that defines it, unlike Sprites, where a
        // repeat is ignored. The line then goes on to be added as an ordinary sprite too.
        for (size_t slot = 0; slot < FixedNames.size(); ++slot) {
            if (name != QLatin1String(FixedNames[slot])) continue;
            loadImage(FixedImages[slot], name, currentFile, folder);
            // The game draws a pickup from its region of a shared sheet; so does the view.
            if (FixedImages[slot].Loaded && hasRegion) cutRegion(FixedImages[slot], name, currentFile, r);
        }
        bool known = false;
        for (const TSprite& s : Sprites) {
            // Names are compared with letter case, so Gun and gun become two sprites. matchWeapons
            // relies on this to prefer the exact one.
            if (s.Name == name) {
                known = true;
                break;
            }
        }
        if (known) continue;  // the first definition of a name wins
        // Added before its picture is loaded, so a sprite whose picture is missing still has an
        // index and can be matched by name.
        Sprites.emplace_back(name, currentFile);
        TSprite& sprite = Sprites.back();
        loadImage(sprite.Image, name, currentFile, folder);
        if (sprite.Image.Loaded && hasRegion) cutRegion(sprite.Image, name, currentFile, r);
    }
    if (readFailed) log(path + QStringLiteral(" error reading file"));
    log(path + QStringLiteral(" closed"));
    log(QString());
}

void TSpriteList::matchWeapons(const QString& graphicsPath) {
    log(QStringLiteral("Matching VTwep.wtb weapons to VTgfx.gtb sprites"));
    for (RWeapon& weapon : Weapons) {
        const QString head =
            QStringLiteral("Match: ") + weapon.Name + QLatin1Char('(') + weapon.Sprite + QLatin1Char(')');
        // Reset first, because the tests below take -1 to mean that nothing has matched yet.
        weapon.SpriteIndex = -1;
        for (size_t i = 0; i < Sprites.size(); ++i) {
            if (Sprites[i].Name == weapon.Sprite) {
                weapon.SpriteIndex = qint32(i);
                log(head + QStringLiteral(" = ") + Sprites[i].File);
                break;
            }
        }
        if (weapon.SpriteIndex >= 0) continue;
        // A separate pass, run only when no exact name exists. In a single pass a sprite "gun" at
        // 0 would win over the exact "Gun" at 3.
        for (size_t i = 0; i < Sprites.size(); ++i) {
            if (Sprites[i].Name.compare(weapon.Sprite, Qt::CaseInsensitive) == 0) {
                weapon.SpriteIndex = qint32(i);
                log(head + QStringLiteral(" = ") + Sprites[i].File + QLatin1Char('(') + Sprites[i].Name +
                    QLatin1Char(')') + Spaces + QStringLiteral("-Warning case difference"));
                break;
            }
        }
        // Weapons that declared no sprite end here as well, since readGraphics adds no sprite with
        // an empty name.
        if (weapon.SpriteIndex < 0)
            log(head + Spaces + QStringLiteral("-Error not found in ") + graphicsPath);
    }
    log(QStringLiteral("Complete"));
    log(QString());
}

// Runs through the items twice, first for weapons and a log line per item, then for terrain.
// Weapons must have been matched to sprites before, as their indices are copied as they stand.
bool TSpriteList::MatchMapItems(TVTMap& map) {
    log(QStringLiteral("Matching Map Weapons to VTwep.wtb Weapons"));
    for (RItem& item : map.Items) {
        if (item.Type == ItemWeapon) {
            // Drops the index of an earlier match, so a weapon no longer in the table ends up
            // without a picture.
            item.SpriteIndex = -1;
            const RWeapon* exact = nullptr;
            const RWeapon* loose = nullptr;
            for (const RWeapon& w : Weapons) {
                if (w.Name == item.Name) {
                    exact = &w;
                    break;
                }
                // Remembers the first match that ignores case but goes on searching, because an
                // exact one may still follow.
                if (!loose && w.Name.compare(item.Name, Qt::CaseInsensitive) == 0) loose = &w;
            }
            if (exact) {
                // May be -1 when the weapon is known but its sprite was not found; the item then
                // has no picture, although the log line carries no error.
                item.SpriteIndex = exact->SpriteIndex;
                log(QStringLiteral("Map object: ") + item.Name);
            } else if (loose) {
                item.SpriteIndex = loose->SpriteIndex;
                log(QStringLiteral("Map object: ") + item.Name + QStringLiteral(" = ") + loose->Name +
                    Spaces + QStringLiteral("-Warning case difference"));
            } else {
                log(QStringLiteral("Map object: ") + item.Name + Spaces +
                    QStringLiteral("-Error not found in VTwep.wtb"));
            }
        } else if (item.Type <= 7) {
            // Type 7 is logged here as "Unknown" without an error note; only 8 and above are
            // reported as errors.
            log(QStringLiteral("Map object: ") + TVTMap::TypeName(item.Type));
        } else {
            log(QStringLiteral("Map object: ") + QString::number(item.Type) + Spaces +
                QStringLiteral("-Error unknown item"));
        }
    }
    log(QStringLiteral("Complete"));
    log(QString());

    log(QStringLiteral("Matching Map Terrain to VTgfx.gtb Sprites"));
    for (RItem& item : map.Items) {
        if (item.Type != ItemForeground && item.Type != ItemBackground) continue;
        bool matched = false;
        for (size_t i = 0; i < Sprites.size(); ++i) {
            // One search ignoring case is enough for terrain: the first such sprite is taken, even
            // if a later one is spelt exactly like the item.
            if (Sprites[i].Name.compare(item.Name, Qt::CaseInsensitive) != 0) continue;
            item.SpriteIndex = qint32(i);
            QString line =
                QStringLiteral("Map terrain: ") + item.Name + QStringLiteral(" = ") + Sprites[i].Name;
            if (Sprites[i].Name != item.Name) line += Spaces + QStringLiteral("-Warning case difference");
            log(line);
            matched = true;
            break;
        }
        if (!matched)
            log(QStringLiteral("Map terrain: ") + item.Name + Spaces +
                QStringLiteral("-Error not found in VTgfx.gtb"));
    }
    log(QStringLiteral("Complete"));
    log(QString());
    // The result does not tell whether everything matched; misses are found only in the log.
    return true;
}
