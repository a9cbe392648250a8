#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "editor/core/GridUnit.h"
#include "editor/core/ShortCutUnit.h"

// The editor's settings, shortcut keys and list of game installations, kept in its data file.
class TSettings final {
public:
    static constexpr const char* Magic = "VTMDAT13";
    // Auto-scroll moves the view by the speed times a grid step on each pointer move.
    static constexpr double MaxScrollSpeed = 1000;

    quint8 Reserved = 0;  // stored as held; no meaning
    bool Snap = true;
    bool DebugInfo = true;
    bool ReverseDraw = false;
    bool DrawAxis = true;
    bool DrawGrid = true;
    bool DrawItems = true;
    bool DrawItemsBehind = false;
    double ScrollSpeed = 0;
    // Index into Programs; out of range means no program is selected.
    qint32 SelectedProgram = 0;
    std::vector<TShortCut> Shortcuts;  // in registration order
    QStringList Programs;              // full paths of game program files

    // Settings and program list back to their defaults; the shortcuts keep their keys.
    void Reset();
    // Registers a shortcut with its default key.
    void AddShortcut(const QString& label, quint16 key, std::function<void()> handler);

    // A scroll speed brought into -MaxScrollSpeed..MaxScrollSpeed; NaN gives 0 (no scrolling).
    static double SaneScrollSpeed(double speed);

    // Reads the data file into the settings and the grid. Fails on a missing file, another
    // magic or a short or absurd file; after an accepted magic a failure resets the settings.
    // The scroll speed, grid steps and line count are made sane as they are read.
    bool LoadFromFile(const QString& path, TGrid& grid);
    bool LoadFromData(const QByteArray& data, TGrid& grid);
    // Writes the data file; the caller ignores failures.
    bool SaveToFile(const QString& path, const TGrid& grid) const;
    QByteArray SaveToData(const TGrid& grid) const;
};
