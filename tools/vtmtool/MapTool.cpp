#include "tools/vtmtool/MapTool.h"

#include <QFile>
#include <QRegularExpression>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "common/BuildVersion.h"
#include "editor/core/MergeMapUnit.h"
#include "editor/core/VTMapUnit.h"

namespace {

constexpr int GameTitleLimit = 255;
// The game's map reader holds a finite bounceY (the high half of the editor's bounce) to
// [-limit, limit]; bounceX only takes part in the not-zero test and is kept.
constexpr float GameBounceLimit = 1000;

const char* const Usage =
    "usage: vtmtool COMMAND ...\n"
    "  describe FILE                     print the map's description\n"
    "  check FILE                        say whether the map reads, what the game would refuse or ignore\n"
    "  transform FILE OUT sx sy dx dy    write x*sx+dx, y*sy+dy of every coordinate to OUT\n"
    "  import-bmp PICTURE OUT [scale]    turn a bitmap's colour regions into platforms (scale 8)\n"
    "  merge A B OUT                     append B's platforms, items and spawn points to A\n"
    "  --version                         print the version\n"
    "exit status: 0 done, 1 a file does not read or write, 2 usage, 3 check found the game would refuse it\n";

bool load(TVTMap& map, const QString& path, QTextStream& err) {
    QString reason;
    if (map.LoadFromFile(path, &reason)) return true;
    err << "vtmtool: " << path << ": " << reason << '\n';
    return false;
}

int save(const TVTMap& map, const QString& path, QTextStream& err) {
    QString reason;
    if (map.SaveToFile(path, &reason)) return ToolOk;
    err << "vtmtool: " << path << ": cannot write the map: " << reason << '\n';
    return ToolFileError;
}

// Titles and names come from the file: control bytes (a terminal escape, a line break) are
// printed as \xNN so a map cannot forge lines or drive the terminal.
QString printable(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7F || (u >= 0x80 && u <= 0x9F))
            out += QStringLiteral("\\x%1").arg(unsigned(u), 2, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

bool finite(const RPlatform& p) {
    return std::isfinite(p.X) && std::isfinite(p.Y) && std::isfinite(p.X2) && std::isfinite(p.Y2);
}

bool finite(const RSpawnpoint& s) {
    return std::isfinite(s.X) && std::isfinite(s.Y);
}

// A coordinate or factor: a decimal number a float can hold. Text that is a number but too
// large (or too small) for a float is told apart from text that is no number at all.
bool number(const QString& text, float& value, QTextStream& err) {
    static const QRegularExpression decimal(
        QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?\\s*$"));
    bool ok = false;
    const double d = text.toDouble(&ok);
    const bool tooLarge = std::isfinite(d) && std::abs(d) > double(std::numeric_limits<float>::max());
    const bool tooSmall = d != 0 && float(d) == 0;
    if ((!ok && decimal.match(text).hasMatch()) || (ok && (tooLarge || tooSmall))) {
        err << "vtmtool: \"" << printable(text) << "\" is out of range\n";
        return false;
    }
    if (!ok) {
        err << "vtmtool: \"" << printable(text) << "\" is not a number\n";
        return false;
    }
    value = float(d);
    return true;
}

// As number, and refusing nan and inf, which would turn every coordinate into them.
bool finiteNumber(const QString& text, float& value, QTextStream& err) {
    if (!number(text, value, err)) return false;
    if (std::isfinite(value)) return true;
    err << "vtmtool: \"" << printable(text) << "\" is not a finite number\n";
    return false;
}

// The editor's one double "Bounce" is the game's two floats: bounceX in the low half, bounceY
// in the high half.
void bounceHalves(double bounce, float& x, float& y) {
    quint64 bits;
    std::memcpy(&bits, &bounce, 8);
    const quint32 low = quint32(bits & 0xffffffffu), high = quint32(bits >> 32);
    std::memcpy(&x, &low, 4);
    std::memcpy(&y, &high, 4);
}

// "2 platforms and 1 spawn point", leaving out a kind of which there are none.
QString ignored(qsizetype platforms, qsizetype spawnpoints) {
    auto counted = [](qsizetype n, const char* one, const char* many) {
        return QString::number(n) + QLatin1Char(' ') + QLatin1String(n == 1 ? one : many);
    };
    QStringList parts;
    if (platforms > 0) parts << counted(platforms, "platform", "platforms");
    if (spawnpoints > 0) parts << counted(spawnpoints, "spawn point", "spawn points");
    return parts.join(QLatin1String(" and "));
}

int describe(const QString& path, QTextStream& out, QTextStream& err) {
    TVTMap map;
    if (!load(map, path, err)) return ToolFileError;
    map.Name = printable(map.Name);
    for (RItem& item : map.Items) item.Name = printable(item.Name);
    QStringList lines;
    map.Describe(lines);
    for (const QString& line : lines) out << line << '\n';
    return ToolOk;
}

int check(const QString& path, QTextStream& out, QTextStream& err) {
    TVTMap map;
    if (!load(map, path, err)) return ToolFileError;
    QStringList errors;
    QStringList warnings;

    // The game reads the title length unsigned and takes at most 255 bytes of title.
    QFile file(path);
    qint32 titleLength = 0;
    if (file.open(QIODevice::ReadOnly) && file.read(reinterpret_cast<char*>(&titleLength), 4) == 4)
        titleLength = qFromLittleEndian(titleLength);
    if (titleLength < 0)
        errors << QStringLiteral("the title length is negative (%1); the game reads it as %2 bytes")
                      .arg(titleLength)
                      .arg(quint32(titleLength));
    else if (titleLength > GameTitleLimit)
        errors << QStringLiteral("the title is %1 bytes; the game takes at most %2")
                      .arg(titleLength)
                      .arg(GameTitleLimit);

    // The game keeps records with a NaN or infinite coordinate in the map but never uses them.
    qsizetype ignoredPlatforms = 0;
    for (size_t i = 0; i < map.Platforms.size(); ++i) {
        if (finite(map.Platforms[i])) continue;
        ++ignoredPlatforms;
        warnings << QStringLiteral(
                        "platform %1 has a coordinate that is not a finite number; the game ignores it")
                        .arg(i);
    }
    // A bounce beyond the limit would throw a soldier out of every finite height.
    qsizetype heldBounces = 0;
    for (size_t i = 0; i < map.Platforms.size(); ++i) {
        float x, y;
        bounceHalves(map.Platforms[i].Bounce, x, y);
        if (!std::isfinite(y) || std::abs(y) <= GameBounceLimit) continue;
        ++heldBounces;
        warnings << QStringLiteral(
                        "platform %1 throws soldiers at %2, beyond %3 either way; the game holds it to %4")
                        .arg(i)
                        .arg(double(y))
                        .arg(double(GameBounceLimit))
                        .arg(double(std::clamp(y, -GameBounceLimit, GameBounceLimit)));
    }
    qsizetype ignoredSpawnpoints = 0;
    for (size_t i = 0; i < map.Spawnpoints.size(); ++i) {
        if (finite(map.Spawnpoints[i])) continue;
        ++ignoredSpawnpoints;
        warnings << QStringLiteral(
                        "spawn point %1 has a coordinate that is not a finite number; the game ignores it")
                        .arg(i);
    }
    if (map.Spawnpoints.empty())
        warnings << QStringLiteral("no spawn points: soldiers have nowhere to appear");
    else if (ignoredSpawnpoints == qsizetype(map.Spawnpoints.size()))
        warnings << QStringLiteral("no usable spawn points: soldiers have nowhere to appear");
    for (size_t i = 0; i < map.Spawnpoints.size(); ++i) {
        const qint32 type = map.Spawnpoints[i].Type;
        if (type < SpawnNeutral || type > SpawnBlue)
            warnings << QStringLiteral("spawn point %1 has kind %2, which no team uses").arg(i).arg(type);
    }
    for (size_t i = 0; i < map.Items.size(); ++i) {
        const RItem& item = map.Items[i];
        if (item.Type > ItemBackground)
            warnings << QStringLiteral("item %1 has type %2, which the game keeps but never uses")
                            .arg(i)
                            .arg(item.Type);
        else if (item.Name.isEmpty() &&
                 (item.Type == ItemWeapon || item.Type == ItemForeground || item.Type == ItemBackground))
            warnings << QStringLiteral("item %1 (%2) has no name").arg(i).arg(TVTMap::TypeName(item.Type));
    }

    out << path << ": reads: \"" << printable(map.Name) << "\", " << map.Platforms.size() << " platforms, "
        << map.Spawnpoints.size() << " spawn points, " << map.Items.size() << " items\n";
    for (const QString& e : errors) out << "error: " << e << '\n';
    for (const QString& w : warnings) out << "warning: " << w << '\n';
    QStringList changes;
    if (ignoredPlatforms > 0 || ignoredSpawnpoints > 0)
        changes << QStringLiteral("ignores ") + ignored(ignoredPlatforms, ignoredSpawnpoints);
    if (heldBounces > 0)
        changes << QStringLiteral("holds the bounce of %1 %2")
                       .arg(heldBounces)
                       .arg(QLatin1String(heldBounces == 1 ? "platform" : "platforms"));
    if (!errors.isEmpty())
        out << "the game refuses it\n";
    else if (!changes.isEmpty())
        out << "the game accepts it but " << changes.join(QLatin1String(" and ")) << '\n';
    else
        out << "the game accepts it\n";
    return errors.isEmpty() ? ToolOk : ToolRejected;
}

// The first part of the map whose coordinates are not finite, named for a message; empty when
// every coordinate is.
QString firstNonFinite(const TVTMap& map) {
    if (!std::isfinite(map.Left) || !std::isfinite(map.Top) || !std::isfinite(map.Right) ||
        !std::isfinite(map.Bottom))
        return QStringLiteral("the boundary");
    for (size_t i = 0; i < map.Platforms.size(); ++i)
        if (!finite(map.Platforms[i])) return QStringLiteral("platform %1").arg(i);
    for (size_t i = 0; i < map.Spawnpoints.size(); ++i)
        if (!finite(map.Spawnpoints[i])) return QStringLiteral("spawn point %1").arg(i);
    for (size_t i = 0; i < map.Items.size(); ++i)
        if (!std::isfinite(map.Items[i].X) || !std::isfinite(map.Items[i].Y))
            return QStringLiteral("item %1").arg(i);
    return {};
}

int transform(const QStringList& a, QTextStream& err) {
    float sx, sy, dx, dy;
    if (!finiteNumber(a[2], sx, err) || !finiteNumber(a[3], sy, err) || !finiteNumber(a[4], dx, err) ||
        !finiteNumber(a[5], dy, err))
        return ToolUsageError;
    TVTMap map;
    if (!load(map, a[0], err)) return ToolFileError;
    map.Transform(sx, sy, dx, dy);
    // A coordinate pushed past the largest 32-bit float would be stored as infinite, which no
    // map holds: the whole transform is refused and nothing is written.
    const QString outside = firstNonFinite(map);
    if (!outside.isEmpty()) {
        err << "vtmtool: " << a[0] << ": transformed, " << outside
            << " does not fit a 32-bit float; nothing written\n";
        return ToolUsageError;
    }
    return save(map, a[1], err);
}

int importBitmap(const QStringList& a, QTextStream& err) {
    float scale = 8;
    if (a.size() > 2 && !finiteNumber(a[2], scale, err)) return ToolUsageError;
    if (scale <= 0) {
        err << "vtmtool: the scale must be above 0, not " << printable(a[2]) << '\n';
        return ToolUsageError;
    }
    TVTMap map;
    QString reason;
    // Magenta is the background: it gives no platforms.
    if (!map.LoadFromBitmap(a[0], 0xFF00FF, scale, scale, &reason)) {
        err << "vtmtool: " << a[0] << ": " << reason << '\n';
        return ToolFileError;
    }
    return save(map, a[1], err);
}

int merge(const QStringList& a, QTextStream& err) {
    TVTMap target;
    TVTMap source;
    if (!load(target, a[0], err) || !load(source, a[1], err)) return ToolFileError;
    // The first map keeps its name and boundary; the second's records follow its own.
    MergeMaps(target, &source);
    return save(target, a[2], err);
}

}  // namespace

int runMapTool(const QStringList& args, QTextStream& out, QTextStream& err) {
    const QString command = args.value(0);
    const QStringList a = args.mid(1);
    if (command == QLatin1String("describe") && a.size() == 1) return describe(a[0], out, err);
    if (command == QLatin1String("check") && a.size() == 1) return check(a[0], out, err);
    if (command == QLatin1String("transform") && a.size() == 6) return transform(a, err);
    if (command == QLatin1String("import-bmp") && (a.size() == 2 || a.size() == 3))
        return importBitmap(a, err);
    if (command == QLatin1String("merge") && a.size() == 3) return merge(a, err);
    if (command == QLatin1String("--help") || command == QLatin1String("-h")) {
        out << Usage;
        return ToolOk;
    }
    if (command == QLatin1String("--version") && a.isEmpty()) {
        out << "vtmtool " << kBuildVersion << '\n';
        return ToolOk;
    }
    err << Usage;
    return ToolUsageError;
}
