/*
 * Builds records that reverse changes to the map and keeps them in an undo and a redo list. A
 * record describes the step back, and applying it turns it into its own inverse, so the same
 * record travels between the two lists. One record can carry a platform, an item and a spawnpoint
 * operation, applied in that order. Records point at the map, which has to stay alive while they
 * may be applied. List indices hold only if the records are applied in strict last-in, first-out
 * order.
 */
#include "editor/core/VTMapUndoUnit.h"

#include <cmath>
#include <utility>

namespace {

// The factories below start here, so the operations they do not set have code 0 and index -1,
// which fits no list.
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
    // With three entries left, 3 is valid: it is where the deleted last entry of four goes back.
    return index >= 0 && size_t(index) <= list.size();
}

// The insert, exchange and remove operations every list of the map has. op is the record's
// code for this list, turned into its inverse; an index that does not fit changes nothing and
// keeps the code. False when op is none of the three.
template <typename T>
bool applyListOp(qint32& op, std::vector<T>& list, qint32 index, T& stored, qint32 insertCode,
                 qint32 exchangeCode, qint32 removeCode) {
    // Returning true on a bad index means that the code belonged to this list, so the caller does
    // not try its other codes.
    if (op == insertCode) {
        if (!insertIndexIn(list, index)) return true;
        list.insert(list.begin() + index, stored);
        op = removeCode;
    } else if (op == exchangeCode) {
        if (!indexIn(list, index)) return true;
        // An exchange is its own inverse, so the code stays and the record now holds the replaced
        // value.
        std::swap(list[size_t(index)], stored);
    } else if (op == removeCode) {
        if (!indexIn(list, index)) return true;
        // The value must be copied before the erase. A record made for an added entry holds no
        // value until this point, and redo inserts what is saved here.
        stored = list[size_t(index)];
        list.erase(list.begin() + index);
        op = insertCode;
    } else {
        return false;
    }
    return true;
}

void applyPlatform(TUndo& r, TVTMap& map) {
    if (applyListOp(r.PlatformOp, map.Platforms, r.PlatformIndex, r.Platform, TUndo::InsertPlatform,
                    TUndo::ExchangePlatform, TUndo::RemovePlatform))
        return;
    // The four platform coordinates serve as storage for the map's edges. If the left edge went
    // from -100 to -200, the swap restores -100 and leaves -200 for redo.
    if (r.PlatformOp == TUndo::ExchangeBoundary) {
        std::swap(map.Left, r.Platform.X);
        std::swap(map.Top, r.Platform.Y);
        std::swap(map.Right, r.Platform.X2);
        std::swap(map.Bottom, r.Platform.Y2);
    } else if (r.PlatformOp == TUndo::ExchangeName) {
        std::swap(map.Name, r.Name);
    }
}

void applyItem(TUndo& r, TVTMap& map) {
    if (applyListOp(r.ItemOp, map.Items, r.ItemIndex, r.Item, TUndo::InsertItem, TUndo::ExchangeItem,
                    TUndo::RemoveItem))
        return;
    // A move by 5 is recorded as -5; undo shifts by -5 and leaves 5 in the record for redo.
    if (r.ItemOp == TUndo::TranslateMap) {
        map.Transform(1, 1, r.Item.X, r.Item.Y);
        r.Item.X = -r.Item.X;
        r.Item.Y = -r.Item.Y;
    } else if (r.ItemOp == TUndo::ScaleMap) {
        // A factor that could not be undone would leave every coordinate NaN or infinite.
        if (!TUndo::UsableScale(r.Item.X) || !TUndo::UsableScale(r.Item.Y)) return;
        // A scaling by 4 is recorded as 0.25, and applying that leaves 4. Factors such as 3 have
        // no exact reciprocal in float, so coordinates may return with a small rounding error.
        map.Transform(r.Item.X, r.Item.Y, 0, 0);
        r.Item.X = 1 / r.Item.X;
        r.Item.Y = 1 / r.Item.Y;
    }
}

void applySpawnpoint(TUndo& r, TVTMap& map) {
    applyListOp(r.SpawnOp, map.Spawnpoints, r.SpawnIndex, r.Spawnpoint, TUndo::InsertSpawnpoint,
                TUndo::ExchangeSpawnpoint, TUndo::RemoveSpawnpoint);
}

}  // namespace

// The index alone is enough, because undoing the addition copies the platform out of the map.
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

// The platform must be passed as it was before the change, since undo swaps it with the one in the
// map.
TUndo TUndo::PlatformChanged(TVTMap& map, qint32 index, const RPlatform& before) {
    TUndo r = blank(map);
    r.PlatformOp = ExchangePlatform;
    r.PlatformIndex = index;
    r.Platform = before;
    return r;
}

// Takes the edges from before the change; the map supplies the new ones when the record is
// applied.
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

// tx and ty are the move that was made, and the record keeps its opposite.
TUndo TUndo::MapTranslated(TVTMap& map, float tx, float ty) {
    TUndo r = blank(map);
    r.ItemOp = TranslateMap;
    r.Item.X = -tx;
    r.Item.Y = -ty;
    return r;
}

bool TUndo::UsableScale(float factor) {
    // The last test refuses tiny factors: 1e-39 is finite and not zero, but its reciprocal exceeds
    // the range of float.
    return std::isfinite(factor) && factor != 0 && std::isfinite(1 / factor);
}

bool TUndo::Pushable() const {
    if (ItemOp == TranslateMap) return std::isfinite(Item.X) && std::isfinite(Item.Y);
    if (ItemOp == ScaleMap) return UsableScale(Item.X) && UsableScale(Item.Y);
    return true;
}

TUndo TUndo::MapScaled(TVTMap& map, float fx, float fy) {
    TUndo r = blank(map);
    r.ItemOp = ScaleMap;
    // A factor of 0 gives infinity here, which Push then refuses through Pushable.
    r.Item.X = 1 / fx;
    r.Item.Y = 1 / fy;
    return r;
}

// Serial is not reset, so records pushed later do not repeat the numbers of earlier ones.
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

bool TMapUndo::Push(const TUndo& record) {
    // Checked first so that a refused record leaves the redo list and Modified as they were.
    if (!record.Pushable()) return false;
    RedoList.clear();
    Modified = true;
    TUndo stored = record;
    stored.Serial = Serial++;
    // At the limit the oldest record is dropped to make room: with UndoMax 3, a fourth push leaves
    // the second to the fourth.
    if (qsizetype(UndoList.size()) < UndoMax) {
        UndoList.push_back(std::move(stored));
    } else if (!UndoList.empty()) {
        // A full list keeps its length, even when UndoMax was lowered below it.
        UndoList.erase(UndoList.begin());
        UndoList.push_back(std::move(stored));
    }
    return true;
}

void TMapUndo::Undo() {
    if (UndoList.empty()) return;
    TUndo record = std::move(UndoList.back());
    UndoList.pop_back();
    Apply(record);
    RedoList.push_back(std::move(record));
}

// The record goes back directly rather than through Push, which would clear the remaining redo
// steps and give it a new serial.
void TMapUndo::Redo() {
    if (RedoList.empty()) return;
    TUndo record = std::move(RedoList.back());
    RedoList.pop_back();
    Apply(record);
    UndoList.push_back(std::move(record));
}

// A record without a map is left unchanged, though Undo and Redo still move it to the other list.
void TMapUndo::Apply(TUndo& record) {
    if (!record.Map) return;
    applyPlatform(record, *record.Map);
    applyItem(record, *record.Map);
    applySpawnpoint(record, *record.Map);
}
