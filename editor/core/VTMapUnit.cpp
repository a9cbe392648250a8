/*
 * Turns maps into bytes and back, into a plain-text description, and builds them from pictures; it
 * also moves, scales and hit-tests their contents. A load runs from LoadFromFile through
 * LoadFromData to readMap, which fills the map field by field and gives up at the first short
 * read, after which the half-filled map is cleared. SaveToData writes the same fields in the same
 * order, so readMap and SaveToData must change together. A bitmap import decodes the picture first
 * and hands it to LoadFromPicture, which covers each coloured area with rectangles.
 */
#include "editor/core/VTMapUnit.h"

#include <QFileInfo>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "editor/core/ByteReader.h"
#include "editor/core/ByteWriter.h"
#include "editor/core/FileRead.h"
#include "editor/core/FileReplace.h"
#include "editor/core/TgaUnit.h"

namespace {

// Smallest number of bytes a record can take in the file, used to refuse counts that could
// never fit before anything is allocated for them.
constexpr qsizetype PlatformBytes = 24;
// Two floats and one 32-bit integer.
constexpr qsizetype SpawnpointBytes = 12;
// Type, X, Y and the name length take 4 bytes each. The name may be empty, so 16 is the least an
// item can take.
constexpr qsizetype ItemBytes = 16;

// Divides the bytes left instead of multiplying the count, so a huge count cannot overflow. With
// 100 bytes left and 24 per platform, 100 / 24 = 4, so a count of 4 passes and 5 is refused.
bool countFits(qint32 count, qsizetype recordBytes, const TByteReader& in) {
    return count >= 0 && qsizetype(count) <= in.Remaining() / recordBytes;
}

// Expects a cleared map: an empty title leaves Name as it is, and items are appended to the list.
// On false the map holds whatever was read so far, and the caller has to clear it. Bytes after the
// last item are ignored.
bool readMap(TVTMap& map, const QByteArray& data) {
    TByteReader in(data);
    qint32 nameLength;
    if (!in.ReadInt32(nameLength)) return false;
    // The title length is read as signed; 0 or less is an empty title.
    if (nameLength > 0) {
        QByteArray name;
        if (!in.ReadBytes(name, nameLength)) return false;
        map.Name = QString::fromLatin1(name);
    }
    if (!in.ReadFloat(map.Left) || !in.ReadFloat(map.Top) || !in.ReadFloat(map.Right) ||
        !in.ReadFloat(map.Bottom))
        return false;

    qint32 count;
    if (!in.ReadInt32(count) || !countFits(count, PlatformBytes, in)) return false;
    // Sized in one go only because countFits has tied the count to the bytes left; a damaged count
    // would otherwise ask for gigabytes here.
    map.Platforms.resize(size_t(count));
    for (RPlatform& p : map.Platforms) {
        if (!in.ReadFloat(p.X) || !in.ReadFloat(p.Y) || !in.ReadFloat(p.X2) || !in.ReadFloat(p.Y2) ||
            !in.ReadDouble(p.Bounce))
            return false;
    }

    if (!in.ReadInt32(count) || !countFits(count, SpawnpointBytes, in)) return false;
    map.Spawnpoints.resize(size_t(count));
    for (RSpawnpoint& s : map.Spawnpoints) {
        if (!in.ReadFloat(s.X) || !in.ReadFloat(s.Y) || !in.ReadInt32(s.Type)) return false;
    }

    if (!in.ReadInt32(count) || !countFits(count, ItemBytes, in)) return false;
    map.Items.reserve(size_t(count));
    for (qint32 i = 0; i < count; ++i) {
        RItem item;
        qint32 length;
        if (!in.ReadUInt32(item.Type) || !in.ReadFloat(item.X) || !in.ReadFloat(item.Y) ||
            !in.ReadInt32(length))
            return false;
        QByteArray name;
        if (!in.ReadBytes(name, length)) return false;
        item.Name = QString::fromLatin1(name);
        map.Items.push_back(std::move(item));
    }
    return true;
}

// The description of a large map is hundreds of thousands of lines, so its numeric lines are
// written into one reused buffer and become a string with a single allocation each.

// Coordinates in the description are whole numbers, rounded half to even.
void appendCoordinate(std::string& out, float v) {
    // nearbyint follows the current rounding mode, which is half to even by default: 2.5 gives 2
    // and 3.5 gives 4.
    const double r = std::nearbyint(double(v));
    char buffer[24];
    // The limit keeps the cast below within the range of a 64-bit integer, about 9.2e18.
    // Not-a-number fails the comparison and so takes the slower path at the end.
    if (std::abs(r) < 1e18) {  // "-0" is written "0"
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, std::int64_t(r)).ptr;
        out.append(buffer, end);
        return;
    }
    out += QString::number(r, 'f', 0).toStdString();  // far out, infinite or not a number
}

// General notation: up to 15 significant digits, an exponent only where needed, written
// "1E20" and "1.5E-7" rather than the C library's "1e+20".
void appendGeneral(std::string& out, double v) {
    char buffer[64];
    // Both zeros compare equal to 0, so the sign is asked for separately; the integer branch below
    // would lose it.
    if (v == 0) {
        out += std::signbit(v) ? "-0" : "0";
        return;
    }
    // Whole numbers below 1E15 are written in full, without an exponent.
    if (std::abs(v) < 1e15 && v == std::trunc(v)) {
        // Doubles below 1e15 hold whole numbers exactly, so the cast changes nothing.
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, std::int64_t(v)).ptr;
        out.append(buffer, end);
        return;
    }
    std::snprintf(buffer, sizeof buffer, "%.15G", v);
    const std::string_view text(buffer);
    // INF and NAN contain no E, so they leave unchanged through the next branch, like ordinary
    // decimals.
    const size_t e = text.find('E');
    if (e == std::string_view::npos) {
        out += text;
        return;
    }
    out += text.substr(0, e + 1);
    // For 1.5E-07 this is "-07": the minus is copied, the sign is cut off and the leading zero
    // dropped, giving 1.5E-7. For 1E+20 the plus is cut off and not copied. At least one digit is
    // kept.
    std::string_view exponent = text.substr(e + 1);
    if (exponent.front() == '-') out += '-';
    if (exponent.front() == '-' || exponent.front() == '+') exponent.remove_prefix(1);
    while (exponent.size() > 1 && exponent.front() == '0') exponent.remove_prefix(1);
    out += exponent;
}

QString lineOf(const std::string& text) {
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

// label + x + "," + y.
QString pointLine(std::string& scratch, const char* label, float x, float y) {
    // Assigning overwrites the old text but normally keeps the buffer, which is why the caller
    // passes the same scratch string for each line.
    scratch.assign(label);
    appendCoordinate(scratch, x);
    scratch += ',';
    appendCoordinate(scratch, y);
    return lineOf(scratch);
}

QString quoted(const QString& s) {
    return QLatin1Char('"') + s + QLatin1Char('"');
}

}  // namespace

QString SpawnTeamName(qint32 team) {
    switch (team) {
        case SpawnRed:
            return QStringLiteral("Red");
        case SpawnBlue:
            return QStringLiteral("Blue");
        default:
            return QStringLiteral("Neutral");
    }
}

TVTMap::TVTMap() : PlatformPen(Qt::black, 1, Qt::SolidLine), PlatformBrush(QColor(0xDD, 0xDD, 0xDD)) {}

// Resets what a map file holds. The pen, the brush and ReverseOrder are not part of the file and
// keep their values.
void TVTMap::Clear() {
    Name.clear();
    Left = -250;
    Right = 250;
    Top = -250;
    Bottom = 250;
    Platforms.clear();
    Spawnpoints.clear();
    Items.clear();
}

bool TVTMap::LoadFromFile(const QString& path, QString* error) {
    // Clearing before the read means that a file that cannot be opened also leaves an empty map,
    // not the previous one.
    Clear();
    QByteArray data;
    if (!ReadWholeFile(path, MapFileLimit, data, error)) return false;
    if (LoadFromData(data)) return true;
    if (error) *error = QStringLiteral("not a map file (empty, cut short or with absurd counts)");
    return false;
}

bool TVTMap::LoadFromData(const QByteArray& data) {
    Clear();
    if (data.isEmpty()) return false;
    if (readMap(*this, data)) return true;
    // readMap may have stopped halfway, so the records read up to then are thrown away.
    Clear();
    return false;
}

// A map with an empty title and no records takes 32 bytes: the title length, four boundary floats
// and three counts, 4 bytes each.
QByteArray TVTMap::SaveToData() const {
    TByteWriter out;
    // The length written is that of the converted bytes, because readMap takes exactly that many
    // back. Characters outside Latin-1 do not survive the conversion.
    QByteArray name = Name.toLatin1();
    out.WriteInt32(qint32(name.size()));
    out.WriteBytes(name);
    out.WriteFloat(Left);
    out.WriteFloat(Top);
    out.WriteFloat(Right);
    out.WriteFloat(Bottom);
    out.WriteInt32(qint32(Platforms.size()));
    for (const RPlatform& p : Platforms) {
        out.WriteFloat(p.X);
        out.WriteFloat(p.Y);
        out.WriteFloat(p.X2);
        out.WriteFloat(p.Y2);
        out.WriteDouble(p.Bounce);
    }
    out.WriteInt32(qint32(Spawnpoints.size()));
    for (const RSpawnpoint& s : Spawnpoints) {
        out.WriteFloat(s.X);
        out.WriteFloat(s.Y);
        out.WriteInt32(s.Type);
    }
    out.WriteInt32(qint32(Items.size()));
    for (const RItem& item : Items) {
        QByteArray itemName = item.Name.toLatin1();
        out.WriteUInt32(item.Type);
        out.WriteFloat(item.X);
        out.WriteFloat(item.Y);
        out.WriteInt32(qint32(itemName.size()));
        out.WriteBytes(itemName);
    }
    return out.Data;
}

bool TVTMap::SaveToFile(const QString& path, QString* error) const {
    // The old file is replaced only once the new one is wholly written, so a failed save never
    // leaves the user's previous map half overwritten.
    return ReplaceFileContents(path, SaveToData(), error);
}

void TVTMap::Describe(QStringList& lines) const {
    // 14 counts the lines written whatever the map holds: headings, braces and the blanks between
    // sections. A platform or an item adds four lines and a spawn point three, their closing blank
    // line included.
    lines.reserve(lines.size() + 14 + 4 * qsizetype(Platforms.size()) + 3 * qsizetype(Spawnpoints.size()) +
                  4 * qsizetype(Items.size()));
    std::string scratch;
    lines << QStringLiteral("Name: ") + quoted(Name);
    scratch = "L,T,R,B: ";
    for (float v : {Left, Top, Right, Bottom}) {
        // The label is 9 characters long, so a longer text already holds a number and needs a
        // comma first. A change to the label must change the 9 too.
        if (scratch.size() > 9) scratch += ',';
        appendCoordinate(scratch, v);
    }
    lines << lineOf(scratch);
    lines << QString();
    lines << QStringLiteral("Platforms[%1]").arg(Platforms.size()) << QStringLiteral("{");
    for (const RPlatform& p : Platforms) {
        lines << pointLine(scratch, "\tX,Y: ", p.X, p.Y);
        lines << pointLine(scratch, "\tX2,Y2: ", p.X2, p.Y2);
        scratch.assign("\tBounce: ");
        appendGeneral(scratch, p.Bounce);
        lines << lineOf(scratch);
        lines << QString();
    }
    lines << QStringLiteral("}") << QString();
    lines << QStringLiteral("Spawnpoints[%1]").arg(Spawnpoints.size()) << QStringLiteral("{");
    for (const RSpawnpoint& s : Spawnpoints) {
        lines << pointLine(scratch, "\tX,Y: ", s.X, s.Y);
        lines << QStringLiteral("\tType: ") + QString::number(s.Type);
        lines << QString();
    }
    lines << QStringLiteral("}") << QString();
    lines << QStringLiteral("Items[%1]").arg(Items.size()) << QStringLiteral("{");
    for (const RItem& item : Items) {
        lines << QStringLiteral("\tType: ") + QString::number(item.Type);
        lines << pointLine(scratch, "\tX,Y: ", item.X, item.Y);
        lines << QStringLiteral("\tName: ") + quoted(item.Name);
        lines << QString();
    }
    lines << QStringLiteral("}");
}

bool TVTMap::LoadFromBitmap(const QString& path, quint32 backgroundColour, float scaleX, float scaleY,
                            QString* error) {
    const QString name = QFileInfo(path).completeBaseName();
    QByteArray data;
    TTga picture;
    picture.DisplayOnly = true;
    const bool read = ReadWholeFile(path, PictureFileLimit, data, error);
    if (!read || !picture.LoadBitmapData(data)) {
        // The null image makes LoadFromPicture leave an empty map that still carries the file's
        // name. No error pointer is passed, so its "picture is empty" text cannot replace the
        // reason reported here.
        LoadFromPicture(QImage(), name, backgroundColour, scaleX, scaleY);
        if (read && error) *error = QStringLiteral("not a bitmap picture this editor reads");
        return false;
    }
    return LoadFromPicture(picture.Display, name, backgroundColour, scaleX, scaleY, error);
}

// Scans row by row. Each pixel that is neither background nor covered starts a block, which grows
// right as far as its colour goes and then down while the full width matches. An L of three pixels
// with one below the left end becomes a 3 by 1 and a 1 by 1 block.
bool TVTMap::LoadFromPicture(const QImage& image, const QString& name, quint32 backgroundColour, float scaleX,
                             float scaleY, QString* error) {
    // Used twice: to begin the import, and to throw away a partial result when there are too many
    // platforms.
    auto start = [&] {
        Clear();
        Name = name;
        Left = -24;
        Right = 24;
        Top = -24;
        Bottom = 24;
    };
    start();
    const int w = image.width();
    const int h = image.height();
    if (w == 0 || h == 0) {
        if (error) *error = QStringLiteral("the picture is empty");
        return false;
    }

    const QRgb background = TTga::ToRgb(backgroundColour);
    // Alpha is masked off here and in the background colour, so pixels that differ only in alpha
    // count as the same colour.
    auto colourAt = [&](int x, int y) { return image.pixel(x, y) & 0xFFFFFFu; };
    std::vector<char> used(size_t(w) * size_t(h), 0);
    auto isUsed = [&](int x, int y) { return used[size_t(y) * size_t(w) + size_t(x)] != 0; };
    // Tests colour alone and ignores the used marks, because a neighbour that should overlap may
    // already belong to another platform.
    auto columnIs = [&](int x, int y0, int n, QRgb c) {
        for (int y = y0; y < y0 + n; ++y)
            if (colourAt(x, y) != c) return false;
        return true;
    };
    auto rowIs = [&](int y, int x0, int n, QRgb c) {
        for (int x = x0; x < x0 + n; ++x)
            if (colourAt(x, y) != c) return false;
        return true;
    };

    // Halves are kept as doubles so that odd sizes centre on the origin too. At 5 pixels wide and
    // scaleX 10, the first pixel starts at -25 and the last ends at 25.
    const double halfW = w / 2.0;
    const double halfH = h / 2.0;
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) {
            const QRgb c = colourAt(i, j);
            if (c == (background & 0xFFFFFFu) || isUsed(i, j)) continue;
            int k = 1;
            while (i + k < w && colourAt(i + k, j) == c && !isUsed(i + k, j)) ++k;
            int l = 1;
            for (;;) {
                if (j + l >= h) break;
                bool fits = true;
                // A row counts only if each of its k pixels fits; a single wrong or covered pixel
                // ends the block above it.
                for (int x = i; x < i + k && fits; ++x) fits = colourAt(x, j + l) == c && !isUsed(x, j + l);
                if (!fits) break;
                ++l;
            }
            RPlatform p;
            p.X = float(scaleX * (i - halfW));
            p.Y = float(scaleY * (j - halfH));
            // The far edges are worked out before the overlap moves X and Y; done afterwards, they
            // would shift by the same 2 units.
            p.X2 = float(p.X + double(scaleX) * k);
            p.Y2 = float(p.Y + double(scaleY) * l);
            // Blocks of one colour that touch overlap a little, so no seam opens between them.
            if (i - 1 >= 0 && columnIs(i - 1, j, l, c)) p.X -= 2;
            // The whole shared edge must have the colour: for a block 3 pixels wide, a row above
            // that matches in only two of them adds no overlap.
            if (j - 1 >= 0 && rowIs(j - 1, i, k, c)) p.Y -= 2;
            if (i + k < w && columnIs(i + k, j, l, c)) p.X2 += 2;
            if (j + l < h && rowIs(j + l, i, k, c)) p.Y2 += 2;
            // Tested before adding, so exactly MaxImportPlatforms platforms are still accepted.
            if (qsizetype(Platforms.size()) == MaxImportPlatforms) {
                start();
                if (error)
                    *error = QStringLiteral("the picture would make more than %1 platforms")
                                 .arg(MaxImportPlatforms);
                return false;
            }
            Platforms.push_back(p);
            // Leaves 250 units of room around the platforms: one reaching from -25 to 25 gives a
            // boundary from -275 to 275.
            Left = std::min(Left, p.X - 250);
            Top = std::min(Top, p.Y - 250);
            Right = std::max(Right, p.X2 + 250);
            Bottom = std::max(Bottom, p.Y2 + 250);
            // Marks the block as covered so that the scan does not start another platform inside
            // it.
            for (int y = j; y < j + l; ++y)
                for (int x = i; x < i + k; ++x) used[size_t(y) * size_t(w) + size_t(x)] = 1;
        }
    }
    // A picture of nothing but background also ends here, with no platforms and the starting
    // boundary of 24 units each way.
    return true;
}

bool TVTMap::Transform(float scaleX, float scaleY, float offsetX, float offsetY) {
    // Calculates in double and rounds to float once, at the end.
    auto tx = [&](float x) { return float(double(x) * scaleX + offsetX); };
    auto ty = [&](float y) { return float(double(y) * scaleY + offsetY); };
    const float l = tx(Left), r = tx(Right), t = ty(Top), b = ty(Bottom);
    // A negative scale swaps the sides, so they are sorted again: -250 and 250 with scale -1 and
    // offset 10 become 260 and -240, stored as Left -240 and Right 260.
    Left = std::min(l, r);
    Right = std::max(l, r);
    Top = std::min(t, b);
    Bottom = std::max(t, b);
    for (RPlatform& p : Platforms) {
        const float x = tx(p.X), x2 = tx(p.X2), y = ty(p.Y), y2 = ty(p.Y2);
        // A mirrored axis swaps the two edges so the platform keeps its flipped state.
        if (scaleX > 0) {
            p.X = x;
            p.X2 = x2;
        } else {
            // With scale -1 an unflipped 0 to 10 becomes -10 to 0, still unflipped, and a flipped
            // 10 to 0 becomes 0 to -10, still flipped.
            p.X = x2;
            p.X2 = x;
        }
        if (scaleY > 0) {
            p.Y = y;
            p.Y2 = y2;
        } else {
            p.Y = y2;
            p.Y2 = y;
        }
    }
    // Items and spawn points are single points, so a mirrored axis needs no swap.
    for (RItem& item : Items) {
        item.X = tx(item.X);
        item.Y = ty(item.Y);
    }
    for (RSpawnpoint& s : Spawnpoints) {
        s.X = tx(s.X);
        s.Y = ty(s.Y);
    }
    return true;
}

int TVTMap::PlatformAt(double x, double y) const {
    const int n = int(Platforms.size());
    for (int step = 0; step < n; ++step) {
        // With three platforms the steps visit 2, 1, 0, or 0, 1, 2 when ReverseOrder is set.
        const int i = ReverseOrder ? step : n - 1 - step;
        const RPlatform& p = Platforms[size_t(i)];
        // Sorting the corners lets flipped platforms be hit too. The margin of 1 unit keeps very
        // thin ones within reach: 0 to 10 answers from -1 to 11.
        if (std::min(p.X, p.X2) - 1 <= x && x <= std::max(p.X, p.X2) + 1 && std::min(p.Y, p.Y2) - 1 <= y &&
            y <= std::max(p.Y, p.Y2) + 1)
            return i;
    }
    return n;
}

int TVTMap::SpawnpointAt(double x, double y, bool firstFirst) const {
    const int n = int(Spawnpoints.size());
    for (int step = 0; step < n; ++step) {
        const int i = firstFirst ? step : n - 1 - step;
        const RSpawnpoint& s = Spawnpoints[size_t(i)];
        // The target is a square of 16 units centred on the point, edges included.
        if (std::abs(s.X - x) <= 8 && std::abs(s.Y - y) <= 8) return i;
    }
    return n;
}

QString TVTMap::TypeName(quint32 type) {
    static const char* const names[] = {"Ammo",    "Health",     "Armour",     "Weapon",
                                        "Jetpack", "Foreground", "Background", "Unknown"};
    // Clamping to 7 sends each higher type to "Unknown", so type 200 reads the last entry. The
    // table must keep its eight names in the order of the Item constants.
    return QString::fromLatin1(names[std::min<quint32>(type, 7)]);
}
