#include "editor/core/VTMapUndoUnit.h"

#include <utility>

namespace {

TUndo blank(TVTMap& map) {
    TUndo record;
    TMapUndo::InitRecord(record, &map);
    return record;
}

template <typename T>
bool indexIn(const std::vector<T>& list, qint32 index) {
    return index >= 0 && size_t(index) < list.size();
}

// Inserts may also append, so their index may equal the count.
template <typename T>
bool insertIndexIn(const std::vector<T>& list, qint32 index) {
    return index >= 0 && size_t(index) <= list.size();
}

void applyPlatform(TUndo& r, TVTMap& map) {
    auto& list = map.Platforms;
    switch (r.PlatformOp) {
        case TUndo::InsertPlatform:
            if (!insertIndexIn(list, r.PlatformIndex)) return;
            list.insert(list.begin() + r.PlatformIndex, r.Platform);
            r.PlatformOp = TUndo::RemovePlatform;
            return;
        case TUndo::ExchangePlatform:
            if (!indexIn(list, r.PlatformIndex)) return;
            std::swap(list[size_t(r.PlatformIndex)], r.Platform);
            return;
        case TUndo::RemovePlatform:
            if (!indexIn(list, r.PlatformIndex)) return;
            r.Platform = list[size_t(r.PlatformIndex)];
            list.erase(list.begin() + r.PlatformIndex);
            r.PlatformOp = TUndo::InsertPlatform;
            return;
        case TUndo::ExchangeBoundary:
            std::swap(map.Left, r.Platform.X);
            std::swap(map.Top, r.Platform.Y);
            std::swap(map.Right, r.Platform.X2);
            std::swap(map.Bottom, r.Platform.Y2);
            return;
        case TUndo::ExchangeName:
            std::swap(map.Name, r.Name);
            return;
        default:
            return;
    }
}

void applyItem(TUndo& r, TVTMap& map) {
    auto& list = map.Items;
    switch (r.ItemOp) {
        case TUndo::InsertItem:
            if (!insertIndexIn(list, r.ItemIndex)) return;
            list.insert(list.begin() + r.ItemIndex, r.Item);
            r.ItemOp = TUndo::RemoveItem;
            return;
        case TUndo::ExchangeItem:
            if (!indexIn(list, r.ItemIndex)) return;
            std::swap(list[size_t(r.ItemIndex)], r.Item);
            return;
        case TUndo::RemoveItem:
            if (!indexIn(list, r.ItemIndex)) return;
            r.Item = list[size_t(r.ItemIndex)];
            list.erase(list.begin() + r.ItemIndex);
            r.ItemOp = TUndo::InsertItem;
            return;
        case TUndo::TranslateMap:
            map.Transform(1, 1, r.Item.X, r.Item.Y);
            r.Item.X = -r.Item.X;
            r.Item.Y = -r.Item.Y;
            return;
        case TUndo::ScaleMap:
            map.Transform(r.Item.X, r.Item.Y, 0, 0);
            r.Item.X = 1 / r.Item.X;
            r.Item.Y = 1 / r.Item.Y;
            return;
        default:
            return;
    }
}

void applySpawnpoint(TUndo& r, TVTMap& map) {
    auto& list = map.Spawnpoints;
    switch (r.SpawnOp) {
        case TUndo::InsertSpawnpoint:
            if (!insertIndexIn(list, r.SpawnIndex)) return;
            list.insert(list.begin() + r.SpawnIndex, r.Spawnpoint);
            r.SpawnOp = TUndo::RemoveSpawnpoint;
            return;
        case TUndo::ExchangeSpawnpoint:
            if (!indexIn(list, r.SpawnIndex)) return;
            std::swap(list[size_t(r.SpawnIndex)], r.Spawnpoint);
            return;
        case TUndo::RemoveSpawnpoint:
            if (!indexIn(list, r.SpawnIndex)) return;
            r.Spawnpoint = list[size_t(r.SpawnIndex)];
            list.erase(list.begin() + r.SpawnIndex);
            r.SpawnOp = TUndo::InsertSpawnpoint;
            return;
        default:
            return;
    }
}

}  // namespace

TUndo TUndo::PlatformAdded(TVTMap& map, qint32 index) {
    TUndo r = blank(map);
    r.PlatformOp = RemovePlatform;
    r.PlatformIndex = index;
    return r;
}

TUndo TUndo::PlatformDeleted(TVTMap& map, qint32 index, const RPlatform& deleted) {
    TUndo r = blank(map);
    r.PlatformOp = InsertPlatform;
    r.PlatformIndex = index;
    r.Platform = deleted;
    return r;
}

TUndo TUndo::PlatformChanged(TVTMap& map, qint32 index, const RPlatform& before) {
    TUndo r = blank(map);
    r.PlatformOp = ExchangePlatform;
    r.PlatformIndex = index;
    r.Platform = before;
    return r;
}

TUndo TUndo::BoundaryChanged(TVTMap& map, float left, float top, float right, float bottom) {
    TUndo r = blank(map);
    r.PlatformOp = ExchangeBoundary;
    r.Platform.X = left;
    r.Platform.Y = top;
    r.Platform.X2 = right;
    r.Platform.Y2 = bottom;
    return r;
}

TUndo TUndo::NameChanged(TVTMap& map, const QString& oldName) {
    TUndo r = blank(map);
    r.PlatformOp = ExchangeName;
    r.Name = oldName;
    return r;
}

TUndo TUndo::ItemAdded(TVTMap& map, qint32 index) {
    TUndo r = blank(map);
    r.ItemOp = RemoveItem;
    r.ItemIndex = index;
    return r;
}

TUndo TUndo::ItemDeleted(TVTMap& map, qint32 index, const RItem& deleted) {
    TUndo r = blank(map);
    r.ItemOp = InsertItem;
    r.ItemIndex = index;
    r.Item = deleted;
    return r;
}

TUndo TUndo::SpawnpointAdded(TVTMap& map, qint32 index) {
    TUndo r = blank(map);
    r.SpawnOp = RemoveSpawnpoint;
    r.SpawnIndex = index;
    return r;
}

TUndo TUndo::SpawnpointDeleted(TVTMap& map, qint32 index, const RSpawnpoint& deleted) {
    TUndo r = blank(map);
    r.SpawnOp = InsertSpawnpoint;
    r.SpawnIndex = index;
    r.Spawnpoint = deleted;
    return r;
}

TUndo TUndo::MapTranslated(TVTMap& map, float tx, float ty) {
    TUndo r = blank(map);
    r.ItemOp = TranslateMap;
    r.Item.X = -tx;
    r.Item.Y = -ty;
    return r;
}

TUndo TUndo::MapScaled(TVTMap& map, float fx, float fy) {
    TUndo r = blank(map);
    r.ItemOp = ScaleMap;
    r.Item.X = 1 / fx;
    r.Item.Y = 1 / fy;
    return r;
}

void TMapUndo::Clear() {
    UndoList.clear();
    RedoList.clear();
    Modified = false;
}

void TMapUndo::InitRecord(TUndo& record, TVTMap* map) {
    record.Map = map;
    record.PlatformOp = 0;
    record.ItemOp = 0;
    record.SpawnOp = 0;
    record.PlatformIndex = -1;
    record.ItemIndex = -1;
    record.SpawnIndex = -1;
}

void TMapUndo::Push(const TUndo& record) {
    RedoList.clear();
    Modified = true;
    TUndo stored = record;
    stored.Serial = Serial++;
    if (qsizetype(UndoList.size()) < UndoMax) {
        UndoList.push_back(std::move(stored));
    } else if (!UndoList.empty()) {
        // A full list keeps its length, even when UndoMax was lowered below it.
        UndoList.erase(UndoList.begin());
        UndoList.push_back(std::move(stored));
    }
}

void TMapUndo::Undo() {
    if (UndoList.empty()) return;
    TUndo record = std::move(UndoList.back());
    UndoList.pop_back();
    Apply(record);
    RedoList.push_back(std::move(record));
}

void TMapUndo::Redo() {
    if (RedoList.empty()) return;
    TUndo record = std::move(RedoList.back());
    RedoList.pop_back();
    Apply(record);
    UndoList.push_back(std::move(record));
}

void TMapUndo::Apply(TUndo& record) {
    if (!record.Map) return;
    applyPlatform(record, *record.Map);
    applyItem(record, *record.Map);
    applySpawnpoint(record, *record.Map);
}
