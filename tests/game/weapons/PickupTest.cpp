// Map items as pickups: who collects them, what they give, the pulse and the editor's view.
#include "game/weapons/Pickup.h"

#include <gtest/gtest.h>

#include "game/weapons/WorldCamera.h"
#include "tests/game/weapons/CombatMatch.h"

namespace {

// The rifle's name looks like a printf format, so a message that used it as one would not show it
// unchanged.
const char* const kTable =
    "[Platinum]\nTemplate=Platinum\nName=Pistol\nAmmo=8\n[End]\n"
    "[M4]\nTemplate=M4\nName=%s%n rifle\nAmmo=30\n[End]\n";

class PickupTest : public testing::Test {
protected:
    // Three players allow a tie between two soldiers while a third stands apart. Their health
    // starts at 50, so a collected health item shows as 100.
    PickupTest() : match(floorMap(), {.players = 3, .weaponTable = kTable}) {
        match.spawnAll();
        for (int i = 0; i < 3; ++i) match.soldier(i).health = 50;
    }
    // An item far above the floor, present, with soldiers moved around it by hand.
    MapItem itemAt(int kind, const std::string& name = "None") {
        MapItem item;
        item.kind = kind;
        item.x = 200;
        item.y = -100;
        item.name = name;
        item.present = true;
        return item;
    }
    // Moves the soldier without running a frame. The tests call updateItem directly, so nobody
    // falls from this height between the placing and the check.
    void standAt(int i, float dx) {
        match.soldier(i).x = 200 + dx;
        match.soldier(i).y = -100;
    }
    void away(int i) { standAt(i, 1000); }

    HeadlessMatch match;
};

TEST_F(PickupTest, TheNearestLivingSoldierWithin30CollectsAndTheFirstWinsATie) {
    struct Case {
        float d0, d1, d2;
        int collector;  // -1: nobody
    };
    // The first two rows give the item to the nearer of two soldiers in reach, whichever index it
    // has. In the third, soldiers 1 and 2 are both 10 away and the lower index wins. The last two
    // mark the edge of the reach: exactly 30 is too far, 29.9 is near enough.
    for (Case k : {Case{29, 10, 1000, 1}, Case{10, 29, 1000, 0}, Case{1000, 10, 10, 1},
                   Case{30, 1000, 1000, -1}, Case{1000, 29.9f, 1000, 1}}) {
        for (int i = 0; i < 3; ++i) match.soldier(i).health = 50;
        standAt(0, k.d0);
        standAt(1, k.d1);
        standAt(2, k.d2);
        MapItem item = itemAt(kItemHealth);
        updateItem(item, match.world());
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(match.soldier(i).health, i == k.collector ? 100 : 50)
                << k.d0 << " " << k.d1 << " " << i;
        EXPECT_EQ(item.present, k.collector < 0);
        // A collection sets the timer to 500 ticks. An item left alone still has the 100 it was
        // made with, since itemAt sets no timer.
        EXPECT_EQ(item.respawnTimer, k.collector >= 0 ? 500 : 100);
    }
    // The dead soldier stands right on the item and the living one 20 away, so a search by
    // distance alone would pick the dead one.
    match.soldier(1).alive = false;
    standAt(1, 0);
    standAt(0, 20);
    MapItem item = itemAt(kItemHealth);
    updateItem(item, match.world());
    EXPECT_EQ(match.soldier(0).health, 100) << "the dead collect nothing";
}

TEST_F(PickupTest, EveryKindGivesUpToItsLimit) {
    Soldier& s = match.soldier(1);
    away(0);
    away(2);
    standAt(1, 0);
    s.health = 90;
    s.armour = 80;
    s.jetFuel = 40;
    s.weapons[0]->ammo = 1;
    // Each gain stops at a limit: health 90, armour 80 and fuel 40 all end at 100, and the pistol
    // goes from 1 round to its capacity of 8. The foreground item is in the list to show that it
    // changes none of this.
    for (int kind : {kItemHealth, kItemArmour, kItemJetpack, kItemAmmo, kItemForeground}) {
        MapItem item = itemAt(kind);
        updateItem(item, match.world());
    }
    EXPECT_EQ(s.health, 100);
    EXPECT_EQ(s.armour, 100);
    EXPECT_EQ(s.jetFuel, 100);
    EXPECT_EQ(s.weapons[0]->ammo, 8);
}

TEST_F(PickupTest, WeaponsAnnounceThemselvesToTheHumanOnlyAndNamesShowLiterally) {
    away(0);
    away(2);
    standAt(1, 0);
    MapItem rifle = itemAt(kItemWeapon, "M4");
    updateItem(rifle, match.world());
    ASSERT_EQ(match.soldier(1).weapons.size(), 2u);
    // Soldier 1 is a bot, so the welcome message must still stand after its pickup. Soldier 0 is
    // the human and gets the message below.
    EXPECT_EQ(match.soldier(1).currentWeapon, 1) << "a pistol holder switches to what it picks up";
    EXPECT_EQ(match.world().hud().centreMessage, "Welcome to Vantors II") << "a bot sees no message";

    away(1);
    standAt(0, 0);
    MapItem again = itemAt(kItemWeapon, "M4");
    updateItem(again, match.world());
    EXPECT_EQ(match.world().hud().centreMessage, "You got the %s%n rifle");
    // The message is cleared first, so that the empty text checked below proves that the refill
    // announced nothing.
    match.world().setCentreMessage("", 0);
    match.soldier(0).weapons[1]->ammo = 3;
    MapItem third = itemAt(kItemWeapon, "M4");
    updateItem(third, match.world());
    EXPECT_EQ(match.soldier(0).weapons[1]->ammo, 30) << "a weapon already carried is refilled";
    EXPECT_EQ(match.world().hud().centreMessage, "") << "without a message";

    // The table has no section named Laser, so no weapon can be made. The item is used up all the
    // same.
    MapItem unknown = itemAt(kItemWeapon, "Laser");
    updateItem(unknown, match.world());
    EXPECT_FALSE(unknown.present) << "taken, for nothing";
    EXPECT_EQ(match.soldier(0).weapons.size(), 2u);
    EXPECT_EQ(match.world().hud().centreMessage, "");
}

TEST_F(PickupTest, ItemsAppearAfter100TicksAndReturn500AfterACollection) {
    MapItem item = itemAt(kItemArmour);
    item.present = false;
    item.respawnTimer = 100;
    away(0);
    away(1);
    away(2);
    // The hundred updates count the timer down and the item appears in the next one, with its
    // pulse starting from 0. The soldiers are all far away, so it is not collected in the update
    // that brings it back.
    for (int i = 0; i < 100; ++i) updateItem(item, match.world());
    EXPECT_FALSE(item.present);
    updateItem(item, match.world());
    EXPECT_TRUE(item.present);
    EXPECT_EQ(item.pulse, 0);
}

TEST(Pulse, RisesTo200ThenSwingsDownTo130ExceptForArmour) {
    MapItem health;
    health.kind = kItemHealth;
    MapItem armour;
    armour.kind = kItemArmour;
    float lowest = 255;
    for (int i = 0; i < 200; ++i) {
        pulseItem(health, 1);
        pulseItem(armour, 1);
        // The first 71 steps are left out because the pulse is still rising then, and its low
        // start would hide the 130 at the bottom of the swing.
        if (i > 70) lowest = std::min(lowest, health.pulse);
        EXPECT_LE(health.pulse, 200);
    }
    EXPECT_EQ(lowest, 130);
    EXPECT_EQ(armour.pulse, 200);
}

TEST_F(PickupTest, TheEditorShowsItemsAndLabelsTheOneUnderTheMouse) {
    MapItem rifle = itemAt(kItemWeapon, "M4");
    MapItem ammo = itemAt(kItemAmmo);
    ammo.x = 300;
    match.recorder().clear();
    // With the camera's origin at 0,0 the mouse at 205,-100 lies 5 units from the rifle and 95
    // from the ammo, so a single label is drawn. The recorder was cleared before, so earlier texts
    // do not count.
    match.world().camera().setOrigin(0, 0);
    drawItemForEditor(rifle, match.world(), 205, -100);
    drawItemForEditor(ammo, match.world(), 205, -100);
    std::vector<std::string> texts = match.textsDrawn();
    EXPECT_EQ(texts, std::vector<std::string>{"%s%n rifle"});
}

}  // namespace

namespace {

// Names from map files and bot files are shown as they are, never read as formats.
TEST(FileTexts, ItemAndSoldierNamesThatLookLikeFormatsShowLiterally) {
    GameMap map = floorMap();
    map.items().push_back({kItemForeground, 200, 80, "%s%n%s%n"});
    map.items().push_back({kItemWeapon, 100, 80, "%n%n"});
    CombatMatch c(map, {.players = 3});
    c.soldier(1).name = "%s%n";
    c.soldier(2).name = "%d%n%x";
    // Both names end up in one kill message, the victim's and the killer's, so a name read as a
    // format in either place would change the line.
    c.soldier(1).die(c.world(), 2, kDeathFire);
    c.frames(200);
    EXPECT_EQ(c.world().hud().lines[0], "# [ %s%n was incinerated by %d%n%x ]");
}

}  // namespace
