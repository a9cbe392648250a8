/*
 * Keeps the drawing order as a permutation of the six layers: Default fills it and Exchange swaps
 * whole entries, so neither drops or doubles a layer and the flags move with it.
 */
#include "editor/core/TDynamicRenderArray.h"

#include <utility>

void TDynamicRenderArray::Default() {
    for (int i = 0; i < LayerCount; ++i) Entries[i] = {true, false, i};
}

const TDynamicRenderArray::TEntry& TDynamicRenderArray::Find(qint32 layer) const {
    for (const TEntry& e : Entries)
        if (e.Layer == layer) return e;
    // A number that is no layer gets the first entry, whichever layer holds that place, so the
    // reference is valid.
    return Entries[0];
}

bool TDynamicRenderArray::Exchange(int a, int b) {
    if (a < 0 || b < 0 || a >= LayerCount || b >= LayerCount) return false;
    std::swap(Entries[a], Entries[b]);
    return true;
}

QString TDynamicRenderArray::LayerName(qint32 layer) {
    switch (layer) {
        case Grid:
            return QStringLiteral("Grid");
        case Background:
            return QStringLiteral("Background");
        case Platforms:
            return QStringLiteral("Platforms");
        case Foreground:
            return QStringLiteral("Foreground");
        case Items:
            return QStringLiteral("Items and weapons");
        case Spawnpoints:
            return QStringLiteral("Spawnpoints");
        default:
            return QString();
    }
}
