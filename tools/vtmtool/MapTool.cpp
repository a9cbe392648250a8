#include "tools/vtmtool/MapTool.h"

#include <QFile>
#include <QtEndian>

#include "editor/core/MergeMapUnit.h"
#include "editor/core/VTMapUnit.h"

namespace {

constexpr int GameTitleLimit = 255;
// The game reads map files of up to 64 MiB.
constexpr qint64 GameFileLimit = qint64(64) << 20;

const char* const Usage =
    "usage: vtmtool COMMAND ...\n"
    "  describe FILE                     print the map's description\n"
    "  check FILE                        say whether the map reads and what the game would refuse\n"
    "  transform FILE OUT sx sy dx dy    write x*sx+dx, y*sy+dy of every coordinate to OUT\n"
    "  import-bmp PICTURE OUT [scale]    turn a bitmap's colour regions into platforms (scale 8)\n"
    "  merge A B OUT                     append B's platforms, items and spawn points to A\n"
    "exit status: 0 done, 1 a file does not read or write, 2 usage, 3 check found the game would refuse it\n";

bool load(TVTMap& map, const QString& path, QTextStream& err) {
    if (map.LoadFromFile(path)) return true;
    err << "vtmtool: " << path
        << ": not a readable map file (missing, empty, cut short or with absurd counts)\n";
    return false;
}

int save(const TVTMap& map, const QString& path, QTextStream& err) {
    if (map.SaveToFile(path)) return ToolOk;
    err << "vtmtool: " << path << ": cannot write the map\n";
    return ToolFileError;
}

bool number(const QString& text, float& value, QTextStream& err) {
    bool ok = false;
    value = text.toFloat(&ok);
    if (!ok) err << "vtmtool: \"" << text << "\" is not a number\n";
    return ok;
}

int describe(const QString& path, QTextStream& out, QTextStream& err) {
    TVTMap map;
    if (!load(map, path, err)) return ToolFileError;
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
    if (file.size() > GameFileLimit)
        errors << QStringLiteral("the file is %1 bytes; the game reads at most %2")
                      .arg(file.size())
                      .arg(GameFileLimit);
    if (titleLength < 0)
        errors << QStringLiteral("the title length is negative (%1); the game reads it as %2 bytes")
                      .arg(titleLength)
                      .arg(quint32(titleLength));
    else if (titleLength > GameTitleLimit)
        errors << QStringLiteral("the title is %1 bytes; the game takes at most %2")
                      .arg(titleLength)
                      .arg(GameTitleLimit);

    if (map.Spawnpoints.empty())
        warnings << QStringLiteral("no spawn points: soldiers have nowhere to appear");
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

    out << path << ": reads: \"" << map.Name << "\", " << map.Platforms.size() << " platforms, "
        << map.Spawnpoints.size() << " spawn points, " << map.Items.size() << " items\n";
    for (const QString& e : errors) out << "error: " << e << '\n';
    for (const QString& w : warnings) out << "warning: " << w << '\n';
    out << (errors.isEmpty() ? "the game accepts it\n" : "the game refuses it\n");
    return errors.isEmpty() ? ToolOk : ToolRejected;
}

int transform(const QStringList& a, QTextStream& err) {
    float sx, sy, dx, dy;
    if (!number(a[2], sx, err) || !number(a[3], sy, err) || !number(a[4], dx, err) || !number(a[5], dy, err))
        return ToolUsageError;
    TVTMap map;
    if (!load(map, a[0], err)) return ToolFileError;
    map.Transform(sx, sy, dx, dy);
    return save(map, a[1], err);
}

int importBitmap(const QStringList& a, QTextStream& err) {
    float scale = 8;
    if (a.size() > 2 && !number(a[2], scale, err)) return ToolUsageError;
    TVTMap map;
    // Magenta is the background: it gives no platforms.
    if (!map.LoadFromBitmap(a[0], 0xFF00FF, scale, scale)) {
        err << "vtmtool: " << a[0] << ": not a readable bitmap\n";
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
    err << Usage;
    return ToolUsageError;
}
