#pragma once

#include <QString>
#include <array>

// The order in which the view draws its six layers, each with a visibility and a reverse flag.
// Later entries are drawn on top; hit tests search a layer from the top unless it is reversed.
class TDynamicRenderArray final {
public:
    static constexpr int LayerCount = 6;
    static constexpr qint32 Grid = 0;
    static constexpr qint32 Background = 1;
    static constexpr qint32 Platforms = 2;
    static constexpr qint32 Foreground = 3;
    static constexpr qint32 Items = 4;
    static constexpr qint32 Spawnpoints = 5;

    struct TEntry {
        bool Visible = true;
        bool Reverse = false;
        qint32 Layer = 0;
    };

    std::array<TEntry, LayerCount> Entries;

    TDynamicRenderArray() { Default(); }

    // The six layers in number order, all visible, none reversed.
    void Default();
    // The entry of a layer; every layer has exactly one.
    const TEntry& Find(qint32 layer) const;
    // Exchanges two entries; false when either index is out of range.
    bool Exchange(int a, int b);

    // "Grid", "Background", "Platforms", "Foreground", "Items and weapons", "Spawnpoints".
    static QString LayerName(qint32 layer);
};
