#pragma once

#include <QString>
#include <vector>

#include "editor/core/VTMapUnit.h"

// One undo record: up to one platform, one item and one spawn point operation on a map.
// It describes how to undo the change just made; applying it turns it into its inverse.
struct TUndo {
    // PlatformOp codes.
    static constexpr qint32 InsertPlatform = 1;
    static constexpr qint32 ExchangePlatform = 2;
    static constexpr qint32 RemovePlatform = 3;
    static constexpr qint32 ExchangeBoundary = 4;
    static constexpr qint32 ExchangeName = 5;
    // ItemOp codes.
    static constexpr qint32 InsertItem = 256;
    static constexpr qint32 ExchangeItem = 512;
    static constexpr qint32 RemoveItem = 768;
    static constexpr qint32 TranslateMap = 1024;
    static constexpr qint32 ScaleMap = 1280;
    // SpawnOp codes.
    static constexpr qint32 InsertSpawnpoint = 65536;
    static constexpr qint32 ExchangeSpawnpoint = 131072;
    static constexpr qint32 RemoveSpawnpoint = 196608;

    TVTMap* Map = nullptr;  // the map the record applies to, not owned
    QString Name;           // a map name, for ExchangeName
    qint32 PlatformOp = 0;
    qint32 ItemOp = 0;
    qint32 SpawnOp = 0;
    qint32 PlatformIndex = -1;
    qint32 ItemIndex = -1;
    qint32 SpawnIndex = -1;
    // For ExchangeBoundary X, Y, X2, Y2 hold Left, Top, Right, Bottom.
    RPlatform Platform;
    // For TranslateMap and ScaleMap X and Y hold the horizontal and vertical factor.
    RItem Item;
    RSpawnpoint Spawnpoint;
    qint32 Serial = 0;  // set by TMapUndo::Push

    // The records the editor pushes after each kind of change.
    static TUndo PlatformAdded(TVTMap& map, qint32 index);
    static TUndo PlatformDeleted(TVTMap& map, qint32 index, const RPlatform& deleted);
    static TUndo PlatformChanged(TVTMap& map, qint32 index, const RPlatform& before);
    static TUndo BoundaryChanged(TVTMap& map, float left, float top, float right, float bottom);
    static TUndo NameChanged(TVTMap& map, const QString& oldName);
    static TUndo ItemAdded(TVTMap& map, qint32 index);
    static TUndo ItemDeleted(TVTMap& map, qint32 index, const RItem& deleted);
    static TUndo SpawnpointAdded(TVTMap& map, qint32 index);
    static TUndo SpawnpointDeleted(TVTMap& map, qint32 index, const RSpawnpoint& deleted);
    static TUndo MapTranslated(TVTMap& map, float tx, float ty);
    // Check both factors with UsableScale before scaling the map: the record of a factor that
    // is not usable is refused by Push.
    static TUndo MapScaled(TVTMap& map, float fx, float fy);

    // A scale factor whose change can be undone: finite, not 0, with a finite reciprocal.
    static bool UsableScale(float factor);
    // False for a translate or scale record whose factors could not be undone (non-finite
    // offsets, a scale of 0 or a non-finite one).
    bool Pushable() const;
};

// The undo and redo history of the open map.
class TMapUndo final {
public:
    std::vector<TUndo> UndoList;  // oldest first
    std::vector<TUndo> RedoList;  // the record to redo next is the last one
    qint32 UndoMax = 50;          // most records kept in UndoList
    bool Modified = false;        // the map has changes not yet saved
    qint32 Serial = 0;            // given to the next pushed record; only grows

    // Empties both lists and clears Modified; Serial goes on counting.
    void Clear();
    // Map := map, no operations, all indices -1.
    static void InitRecord(TUndo& record, TVTMap* map);
    // Stores the record of a change just made; the redo history is dropped. A record that is
    // not Pushable is refused before anything changes: the result is false.
    bool Push(const TUndo& record);
    // Undoes the latest change; nothing when there is none.
    void Undo();
    // Redoes the latest undone change; nothing when there is none.
    void Redo();
    // Carries out the record's operations and turns each into its inverse. An operation whose
    // index does not fit the map does nothing and keeps its code.
    static void Apply(TUndo& record);
};
