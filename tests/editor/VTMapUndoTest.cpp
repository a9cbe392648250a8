/*
 * Checks that the undo history takes a map back and forth exactly. A test changes the map, pushes
 * a record that describes how to reverse the change, and compares the saved bytes of the map
 * around Undo and Redo. Applying a record also turns it into its own opposite, which is how one
 * record serves both directions. Records refer to the map they were made for, so that map has to
 * stay in place while its history is in use.
 */
#include "editor/core/VTMapUndoUnit.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {

TVTMap startMap() {
    TVTMap map;
    map.Name = QStringLiteral("start");
    map.Platforms = {{0, 0, 10, 10, 0}, {20, 0, 30, 10, -512}};
    map.Items = {{ItemHealth, 5, -5, QStringLiteral("pwr_health"), -1}};
    map.Spawnpoints = {{1, 2, SpawnRed}};
    return map;
}

// Everything a record can change; the file bytes cover all but nothing else matters.
QByteArray state(const TVTMap& map) {
    return map.SaveToData();
}

// The order inside make matters: whatever the change overwrites or erases must be copied before
// the change, while a record that needs only an index or an offset can be made afterwards.
struct UndoCase {
    const char* change;
    // Makes the change on the map and returns the record the editor pushes for it.
    std::function<TUndo(TVTMap&)> make;
};

const UndoCase undoCases[] = {
    {"platform added",
     [](TVTMap& m) {
         // Goes between the two existing platforms, so the undo has to remove index 1 and not
         // simply the last one.
         m.Platforms.insert(m.Platforms.begin() + 1, RPlatform{50, 50, 60, 60, -1024});
         return TUndo::PlatformAdded(m, 1);
     }},
    {"platform deleted",
     [](TVTMap& m) {
         // Has to be a copy: after the erase a reference would show the platform that moved into
         // slot 0.
         const RPlatform p = m.Platforms[0];
         m.Platforms.erase(m.Platforms.begin());
         return TUndo::PlatformDeleted(m, 0, p);
     }},
    {"platform moved",
     [](TVTMap& m) {
         const RPlatform before = m.Platforms[1];
         m.Platforms[1].X += 8;
         m.Platforms[1].X2 += 8;
         return TUndo::PlatformChanged(m, 1, before);
     }},
    {"boundary dragged",
     [](TVTMap& m) {
         // Made first, while the map still holds the old sides that the record has to bring back.
         TUndo r = TUndo::BoundaryChanged(m, m.Left, m.Top, m.Right, m.Bottom);
         m.Left = -400;
         m.Bottom = 900;
         return r;
     }},
    {"name changed",
     [](TVTMap& m) {
         TUndo r = TUndo::NameChanged(m, m.Name);
         m.Name = QStringLiteral("renamed");
         return r;
     }},
    {"item added",
     [](TVTMap& m) {
         m.Items.push_back({ItemWeapon, 3, 4, QStringLiteral("M4"), -1});
         return TUndo::ItemAdded(m, 1);
     }},
    {"item deleted",
     [](TVTMap& m) {
         const RItem item = m.Items[0];
         m.Items.erase(m.Items.begin());
         return TUndo::ItemDeleted(m, 0, item);
     }},
    {"item exchanged",
     [](TVTMap& m) {
         TUndo r;
         TMapUndo::InitRecord(r, &m);
         r.ItemOp = TUndo::ExchangeItem;
         r.ItemIndex = 0;
         // Keeps the item as it was before X becomes 99; the undo exchanges the two versions, and
         // the redo exchanges them again.
         r.Item = m.Items[0];
         m.Items[0].X = 99;
         return r;
     }},
    {"spawn point added",
     [](TVTMap& m) {
         m.Spawnpoints.push_back({7, 8, SpawnBlue});
         return TUndo::SpawnpointAdded(m, 1);
     }},
    {"spawn point deleted",
     [](TVTMap& m) {
         const RSpawnpoint s = m.Spawnpoints[0];
         m.Spawnpoints.clear();
         return TUndo::SpawnpointDeleted(m, 0, s);
     }},
    {"spawn point exchanged",
     [](TVTMap& m) {
         TUndo r;
         TMapUndo::InitRecord(r, &m);
         r.SpawnOp = TUndo::ExchangeSpawnpoint;
         r.SpawnIndex = 0;
         r.Spawnpoint = m.Spawnpoints[0];
         m.Spawnpoints[0].Type = SpawnNeutral;
         return r;
     }},
    {"delete-anything: platform, item and spawn point at once",
     [](TVTMap& m) {
         // One record can carry an operation for each of the three lists, so a single undo
         // restores all of them. The operations name what the undo will do, hence Insert for
         // records that were deleted. The copies must be taken before the lists are emptied below.
         TUndo r = TUndo::PlatformDeleted(m, 1, m.Platforms[1]);
         r.ItemOp = TUndo::InsertItem;
         r.ItemIndex = 0;
         r.Item = m.Items[0];
         r.SpawnOp = TUndo::InsertSpawnpoint;
         r.SpawnIndex = 0;
         r.Spawnpoint = m.Spawnpoints[0];
         m.Platforms.erase(m.Platforms.begin() + 1);
         m.Items.clear();
         m.Spawnpoints.clear();
         return r;
     }},
    {"map translated by 100",
     [](TVTMap& m) {
         // Adding and subtracting 100 is exact for these small whole coordinates, so the undone
         // map can match byte for byte. Scaling by 3 cannot promise that and has a test of its
         // own.
         m.Transform(1, 1, 100, 100);
         return TUndo::MapTranslated(m, 100, 100);
     }},
};

TEST(MapUndo, EveryRecordKindUndoesAndRedoes) {
    for (const UndoCase& c : undoCases) {
        TVTMap map = startMap();
        const QByteArray before = state(map);
        TMapUndo undo;
        undo.Push(c.make(map));
        const QByteArray after = state(map);
        // A case that changed nothing would pass the checks below without testing anything.
        ASSERT_NE(before, after) << c.change;
        EXPECT_TRUE(undo.Modified);

        undo.Undo();
        EXPECT_EQ(state(map), before) << c.change << ": undo";
        undo.Redo();
        EXPECT_EQ(state(map), after) << c.change << ": redo";
        // Undoing again after the redo shows that the record still holds all it needs once it has
        // been turned round twice.
        undo.Undo();
        EXPECT_EQ(state(map), before) << c.change << ": second undo";
    }
}

TEST(MapUndo, ScalingByThreeIsUndoneUpToFloatPrecisionAndRedone) {
    TVTMap map = startMap();
    const TVTMap original = map;
    TMapUndo undo;
    map.Transform(3, 3, 0, 0);
    undo.Push(TUndo::MapScaled(map, 3, 3));
    undo.Undo();
    // The undo multiplies by the reciprocal, and a third has no exact float form, so values are
    // compared within a few rounding steps instead of by bytes.
    for (size_t i = 0; i < map.Platforms.size(); ++i) {
        EXPECT_FLOAT_EQ(map.Platforms[i].X, original.Platforms[i].X);
        EXPECT_FLOAT_EQ(map.Platforms[i].Y2, original.Platforms[i].Y2);
    }
    EXPECT_FLOAT_EQ(map.Items[0].X, original.Items[0].X);
    EXPECT_FLOAT_EQ(map.Right, original.Right);
    undo.Redo();
    EXPECT_FLOAT_EQ(map.Platforms[1].X2, 90);
}

TEST(MapUndo, FiftyFirstPushDropsTheOldestRecord) {
    TVTMap map;
    TMapUndo undo;
    QByteArray afterFirst;
    for (int i = 0; i < 51; ++i) {
        map.Platforms.push_back({float(i), 0, float(i + 1), 1, 0});
        undo.Push(TUndo::PlatformAdded(map, i));
        if (i == 0) afterFirst = state(map);
    }
    EXPECT_EQ(undo.UndoList.size(), 50u);
    // Serials start at 0, so a front record with serial 1 means that the first push is the one
    // dropped; the history's own counter already holds the next number, 51.
    EXPECT_EQ(undo.UndoList.front().Serial, 1);
    EXPECT_EQ(undo.Serial, 51);
    for (int i = 0; i < 60; ++i) undo.Undo();  // extra undos do nothing
    // Fifty records can be undone but 51 platforms were added, so the platform of the dropped
    // record stays on the map.
    EXPECT_EQ(state(map), afterFirst);
    EXPECT_EQ(undo.RedoList.size(), 50u);

    undo.Push(TUndo::NameChanged(map, map.Name));
    EXPECT_TRUE(undo.RedoList.empty()) << "a new change drops the redo history";
    undo.Clear();
    EXPECT_FALSE(undo.Modified);
    EXPECT_EQ(undo.Serial, 52) << "serial numbers keep growing";
}

TEST(MapUndo, LoweredOrZeroUndoMax) {
    TVTMap map;
    TMapUndo undo;
    for (int i = 0; i < 5; ++i) undo.Push(TUndo::NameChanged(map, QString::number(i)));
    // A lower limit does not trim the list at once: at or above the limit a push drops one record
    // and adds one, so five stay five.
    undo.UndoMax = 2;
    undo.Push(TUndo::NameChanged(map, QStringLiteral("x")));
    EXPECT_EQ(undo.UndoList.size(), 5u) << "the list keeps its length";
    EXPECT_EQ(undo.UndoList.back().Name, QStringLiteral("x"));

    TMapUndo none;
    // Nothing can be stored with a limit of 0, yet the map did change, so Modified must still be
    // set.
    none.UndoMax = 0;
    none.Push(TUndo::NameChanged(map, QStringLiteral("y")));
    EXPECT_TRUE(none.UndoList.empty());
    EXPECT_TRUE(none.Modified);
}

// After a plug-in changed the map a record may point past its arrays; it must do nothing.
TEST(MapUndo, RecordWhoseIndexNoLongerFitsDoesNothingAndKeepsItsCode) {
    TVTMap map = startMap();
    const QByteArray before = state(map);
    // The map has two platforms, one item and one spawn point. Inserting at 3 would leave a gap,
    // item 1 lies just past the end and -1 lies before the start, so none of the three operations
    // may run.
    TUndo r = TUndo::PlatformDeleted(map, 3, RPlatform{});
    r.ItemOp = TUndo::RemoveItem;
    r.ItemIndex = 1;
    r.SpawnOp = TUndo::ExchangeSpawnpoint;
    r.SpawnIndex = -1;
    TMapUndo::Apply(r);
    EXPECT_EQ(state(map), before);
    // An operation that ran would have become its opposite, so the unchanged codes show that all
    // three were skipped.
    EXPECT_EQ(r.PlatformOp, TUndo::InsertPlatform);
    EXPECT_EQ(r.ItemOp, TUndo::RemoveItem);
    EXPECT_EQ(r.SpawnOp, TUndo::ExchangeSpawnpoint);

    TUndo insertAtEnd = TUndo::PlatformDeleted(map, 2, RPlatform{1, 1, 2, 2, 0});
    TMapUndo::Apply(insertAtEnd);
    EXPECT_EQ(map.Platforms.size(), 3u) << "an insert may append";
    EXPECT_EQ(insertAtEnd.PlatformOp, TUndo::RemovePlatform);
}

// Undoing a scale by 0 would scale by its infinite reciprocal and leave every coordinate NaN,
// so such a record (or one of a non-finite factor) never reaches the history.
TEST(MapUndo, ScaleFactorsThatCannotBeUndoneAreRefused) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // 1e-40f is not zero, but its reciprocal of 1e40 is beyond the largest float, about 3.4e38,
    // and becomes infinite. The 1e-30f accepted further down has a reciprocal that still fits.
    for (float f : {0.0f, -0.0f, nan, inf, -inf, 1e-40f}) {
        EXPECT_FALSE(TUndo::UsableScale(f)) << f;
        TVTMap map = startMap();
        TMapUndo undo;
        undo.Push(TUndo::PlatformAdded(map, 1));
        // Leaves one record in the redo list, so that a refused push which wrongly cleared it
        // would be noticed.
        undo.Undo();
        const QByteArray before = state(map);
        for (const TUndo& record : {TUndo::MapScaled(map, f, 1), TUndo::MapScaled(map, 1, f)}) {
            undo.Modified = false;
            EXPECT_FALSE(undo.Push(record)) << f;
            EXPECT_TRUE(undo.UndoList.empty()) << f;
            EXPECT_EQ(undo.RedoList.size(), 1u) << f << ": the redo history stays";
            EXPECT_FALSE(undo.Modified) << f;
            // Apply rewrites the record it is given, so it works on a copy of the const loop
            // variable.
            TUndo applied = record;
            TMapUndo::Apply(applied);
            EXPECT_EQ(state(map), before) << f << ": applied anyway, it changes nothing";
        }
    }
    for (float f : {3.0f, -0.5f, 1e-30f, 1e30f}) EXPECT_TRUE(TUndo::UsableScale(f)) << f;
    TVTMap map = startMap();
    TMapUndo undo;
    EXPECT_FALSE(undo.Push(TUndo::MapTranslated(map, nan, 0)));
    // Negative factors are accepted: mirroring can be undone, since -2 has the finite reciprocal
    // -0.5.
    EXPECT_TRUE(undo.Push(TUndo::MapScaled(map, -2, 0.5f)));
}

}  // namespace
