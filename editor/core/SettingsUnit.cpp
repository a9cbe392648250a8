/*
 * Converts the settings, grid values, shortcut keys and program paths to a binary data file and
 * back. The format has no field names, so readStored and SaveToData must agree on the order and
 * width of every field. Loading has two stages: readStored fills a Stored, and LoadFromData copies
 * it into the members and the grid only once all of it has been read. Shortcuts must be registered
 * before loading, because stored keys are matched to them by position.
 */
#include "editor/core/SettingsUnit.h"

#include <QFile>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "editor/core/ByteReader.h"
#include "editor/core/ByteWriter.h"
#include "editor/core/FileRead.h"
#include "editor/core/FileReplace.h"

namespace {

// The length of Magic without its terminating null, which is not stored.
constexpr qsizetype MagicBytes = 8;

// Everything after the magic, read into a copy first so a failure part-way changes nothing.
struct Stored {
    quint8 reserved = 0;
    double scrollSpeed = 0;
    // In the order SaveToData writes them, from Snap to DrawItemsBehind.
    bool flags[7] = {};
    qint32 selectedProgram = 0;
    double stepX = 0, stepY = 0;
    qint32 lines = 0;
    std::vector<quint16> keys;
    bool keysMatch = false;
    QStringList programs;
};

bool readBool(TByteReader& in, bool& v) {
    quint8 b;
    if (!in.ReadUInt8(b)) return false;
    // Any nonzero byte counts as true, though SaveToData writes only 0 and 1.
    v = b != 0;
    return true;
}

bool readStored(TByteReader& in, size_t shortcutCount, Stored& s) {
    if (!in.ReadUInt8(s.reserved) || !in.ReadDouble(s.scrollSpeed)) return false;
    for (bool& flag : s.flags)
        if (!readBool(in, flag)) return false;
    if (!in.ReadInt32(s.selectedProgram) || !in.ReadDouble(s.stepX) || !in.ReadDouble(s.stepY) ||
        !in.ReadInt32(s.lines))
        return false;

    qint32 n;
    // A key takes two bytes, so a count the rest of the data cannot hold is refused before the
    // loop: with 10 bytes left, at most 5 keys.
    if (!in.ReadInt32(n) || n < 0 || qsizetype(n) > in.Remaining() / 2) return false;
    // A file from an editor with another shortcut table keeps the registered defaults.
    s.keysMatch = size_t(n) == shortcutCount;
    // The keys are read even when they will not be used, because the program list starts right
    // after them.
    for (qint32 i = 0; i < n; ++i) {
        quint16 key;
        if (!in.ReadUInt16(key)) return false;
        if (s.keysMatch) s.keys.push_back(key);
    }

    qint32 m;
    // Each path needs at least its four-byte length, so 12 remaining bytes allow no more than 3
    // entries.
    if (!in.ReadInt32(m) || m < 0 || qsizetype(m) > in.Remaining() / 4) return false;
    for (qint32 i = 0; i < m; ++i) {
        qint32 length;
        QByteArray path;
        if (!in.ReadInt32(length) || !in.ReadBytes(path, length)) return false;
        s.programs << QFile::decodeName(path);
    }
    return true;
}

}  // namespace

double TSettings::SaneScrollSpeed(double speed) {
    // NaN compares false with both limits, so clamp would pass it through unchanged.
    if (std::isnan(speed)) return 0;
    return std::clamp(speed, -MaxScrollSpeed, MaxScrollSpeed);
}

void TSettings::Reset() {
    Reserved = 0;
    Snap = true;
    DebugInfo = true;
    ReverseDraw = false;
    DrawAxis = true;
    DrawGrid = true;
    DrawItems = true;
    DrawItemsBehind = false;
    ScrollSpeed = 0;
    SelectedProgram = 0;
    Programs.clear();
}

// The place in Shortcuts is also the key's place in the data file. Loading compares only the
// number of keys, so reordering registrations would give stored keys to the wrong commands.
void TSettings::AddShortcut(const QString& label, quint16 key, std::function<void()> handler) {
    Shortcuts.push_back(TShortCut{label, key, false, std::move(handler)});
}

bool TSettings::LoadFromFile(const QString& path, TGrid& grid) {
    QByteArray data;
    // An unreadable file leaves the settings as they are, unlike a damaged one.
    if (!ReadWholeFile(path, TextFileLimit, data)) return false;
    return LoadFromData(data, grid);
}

bool TSettings::LoadFromData(const QByteArray& data, TGrid& grid) {
    TByteReader in(data);
    char magic[MagicBytes];
    if (!in.ReadBytes(magic, MagicBytes) || std::memcmp(magic, Magic, MagicBytes) != 0) return false;
    Stored s;
    if (!readStored(in, Shortcuts.size(), s)) {
        // The partly filled copy is dropped; the grid and the shortcut keys keep their current
        // values.
        Reset();
        return false;
    }
    Reserved = s.reserved;
    ScrollSpeed = SaneScrollSpeed(s.scrollSpeed);
    Snap = s.flags[0];
    DebugInfo = s.flags[1];
    ReverseDraw = s.flags[2];
    DrawAxis = s.flags[3];
    DrawGrid = s.flags[4];
    DrawItems = s.flags[5];
    DrawItemsBehind = s.flags[6];
    // Kept as read, even when out of range; ProgramData::Load checks it against the list before
    // using it.
    SelectedProgram = s.selectedProgram;
    // A damaged or hand-made file must not make the view draw billions of grid lines.
    grid.StepX = TGrid::SaneStep(s.stepX);
    grid.StepY = TGrid::SaneStep(s.stepY);
    grid.Lines = TGrid::SaneLines(s.lines);
    if (s.keysMatch)
        for (size_t i = 0; i < s.keys.size(); ++i) Shortcuts[i].Key = s.keys[i];
    Programs = s.programs;
    return true;
}

QByteArray TSettings::SaveToData(const TGrid& grid) const {
    TByteWriter out;
    out.WriteBytes(QByteArray(Magic, MagicBytes));
    out.WriteUInt8(Reserved);
    out.WriteDouble(ScrollSpeed);
    for (bool flag : {Snap, DebugInfo, ReverseDraw, DrawAxis, DrawGrid, DrawItems, DrawItemsBehind})
        out.WriteUInt8(flag ? 1 : 0);
    out.WriteInt32(SelectedProgram);
    out.WriteDouble(grid.StepX);
    out.WriteDouble(grid.StepY);
    out.WriteInt32(grid.Lines);
    out.WriteInt32(qint32(Shortcuts.size()));
    for (const TShortCut& s : Shortcuts) out.WriteUInt16(s.Key);
    out.WriteInt32(qint32(Programs.size()));
    for (const QString& program : Programs) {
        const QByteArray path = QFile::encodeName(program);
        // The length counts encoded bytes, not characters, so it must be taken after encodeName.
        out.WriteInt32(qint32(path.size()));
        out.WriteBytes(path);
    }
    return out.Data;
}

bool TSettings::SaveToFile(const QString& path, const TGrid& grid) const {
    // A write cut short must not cost the user the stored program list: the old file stays
    // until the new one is complete.
    return ReplaceFileContents(path, SaveToData(grid));
}
