#pragma once

#include <QBrush>
#include <QByteArray>
#include <QImage>
#include <QPen>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

// A rectangle of the map. (X, Y) is normally the top-left and (X2, Y2) the bottom-right corner;
// a platform stored with X > X2 or Y > Y2 is flipped, which the game collides with differently.
struct RPlatform {
    float X = 0, Y = 0, X2 = 0, Y2 = 0;
    // The last 8 bytes of a platform record; the game reads the same bytes as two floats.
    double Bounce = 0;
};

// Spawn point kinds share the team numbering.
constexpr qint32 SpawnNeutral = 0;
constexpr qint32 SpawnRed = 1;
constexpr qint32 SpawnBlue = 2;

// "Red", "Blue" or "Neutral" for a spawn point's team number; any other number is neutral.
QString SpawnTeamName(qint32 team);

struct RSpawnpoint {
    float X = 0, Y = 0;  // the centre
    qint32 Type = SpawnNeutral;
};

// Item types of a map file; 7 and above have no meaning but are kept.
constexpr quint32 ItemAmmo = 0;
constexpr quint32 ItemHealth = 1;
constexpr quint32 ItemArmour = 2;
constexpr quint32 ItemWeapon = 3;
constexpr quint32 ItemJetpack = 4;
constexpr quint32 ItemForeground = 5;
constexpr quint32 ItemBackground = 6;

struct RItem {
    quint32 Type = ItemAmmo;
    float X = 0, Y = 0;  // the centre of the item's picture
    QString Name;
    // Index of the item's picture, filled by the sprite matching; not stored in the file.
    // -1 or out of range means the item has no picture.
    qint32 SpriteIndex = -1;
};

// The editor's model of one map file: title, boundary, platforms, spawn points and items.
class TVTMap final {
public:
    QString Name = QStringLiteral("Noname");
    // Memory order is Left, Right, Top, Bottom; the file stores Left, Top, Right, Bottom.
    float Left = -250, Right = 250, Top = -250, Bottom = 250;
    std::vector<RPlatform> Platforms;  // in drawing order
    std::vector<RSpawnpoint> Spawnpoints;
    std::vector<RItem> Items;
    QPen PlatformPen;
    QBrush PlatformBrush;
    // Platforms are drawn last to first and hit-tested first to last when set.
    bool ReverseOrder = false;

    TVTMap();

    // Empty name, default boundary, no records.
    void Clear();

    // Reads a map file of at most MapFileLimit bytes; on any failure the map is left cleared,
    // the result is false and error, when given, gets the reason.
    bool LoadFromFile(const QString& path, QString* error = nullptr);
    // The same reader over bytes already in memory.
    bool LoadFromData(const QByteArray& data);
    // Writes the map; the old file is replaced only once every byte is written. On failure
    // error, when given, gets the reason.
    bool SaveToFile(const QString& path, QString* error = nullptr) const;
    // The bytes SaveToFile writes.
    QByteArray SaveToData() const;

    // Appends the plain-text description of the map.
    void Describe(QStringList& lines) const;

    // Turns every region of one colour of a bitmap into platforms, each pixel scale units big.
    // backgroundColour is red in the low byte, green next, then blue. A picture that does not
    // read or would make more than MaxImportPlatforms platforms is refused: the result is
    // false and error, when given, gets the reason.
    bool LoadFromBitmap(const QString& path, quint32 backgroundColour, float scaleX, float scaleY,
                        QString* error = nullptr);
    // The same import from a picture already decoded; name becomes the map's name.
    bool LoadFromPicture(const QImage& picture, const QString& name, quint32 backgroundColour, float scaleX,
                         float scaleY, QString* error = nullptr);
    // More platforms than any map needs; a picture of fine noise would otherwise make one per
    // pixel, millions of them.
    static constexpr qsizetype MaxImportPlatforms = 1000000;

    // Maps every x to x * scaleX + offsetX and every y to y * scaleY + offsetY; platforms keep
    // their flipped or unflipped state. Always true.
    bool Transform(float scaleX, float scaleY, float offsetX, float offsetY);

    // Index of the platform under (x, y), or the platform count when none is hit. The top-most
    // platform is found first: the last one, or the first one when ReverseOrder is set.
    int PlatformAt(double x, double y) const;
    // Index of the spawn point under (x, y), or the spawn point count; the last one is tested
    // first unless firstFirst is set.
    int SpawnpointAt(double x, double y, bool firstFirst = false) const;

    // "Ammo", "Health", ... "Background", and "Unknown" for 7 and above.
    static QString TypeName(quint32 type);
};
