/*
 * Checks how a section of the weapon table turns into a weapon object. The tests ask the world for
 * a weapon by section name and compare its class, its common fields and the fields of that class
 * with the text of the table below. Sections with unreadable or missing values show which defaults
 * stay in place. The last tests follow the table into what soldiers carry after spawning, with and
 * without a table.
 */
#include <gtest/gtest.h>

#include "game/weapons/BlasterWeapon.h"
#include "game/weapons/M4Weapon.h"
#include "game/weapons/PlatinumWeapon.h"
#include "game/weapons/SGWeapon.h"
#include "game/weapons/SRWeapon.h"
#include "game/weapons/WeaponDefaults.h"
#include "tests/game/world/HeadlessMatch.h"

namespace {

// The sections are looked up by name, but the test of "all" also relies on their number and order:
// seven, with Odd last.
const char* const kTable =
    "[Platinum]\nTemplate=Platinum\nName=Pistol\nSprite=pistol\nHand=3,5\nFire=-20,2\nAmmo=8\n[End]\n"
    "[Bad]\nTemplate=Platinum\nAmmo=abc\nHand=7\n[End]\n"
    "[Beam]\nTemplate=Blaster\nAmmo=abc\n[End]\n"
    "[M4]\nTemplate=M4\nAmmo=30\nROF=4\nPower=9\nCannon=True\nRange=80\n[End]\n"
    "[SG]\nTemplate=SG\nAmmo=6\nPower=5\nNumPellets=99999999\n[End]\n"
    "[SR]\nTemplate=SR\nAmmo=5\nPower=60,30\nCannon=true\n[End]\n"
    "[Odd]\nTemplate=Nothing\nName=%s%n\n[End]\n";

class CreateWeapon : public testing::Test {
protected:
    HeadlessMatch match{floorMap(), {.weaponTable = kTable}};
    GameWorld& world() { return match.world(); }
};

TEST_F(CreateWeapon, MakesTheClassOfTheTemplateWithItsCommonFields) {
    auto pistol = world().createWeapon("Platinum");
    ASSERT_NE(dynamic_cast<PlatinumWeapon*>(pistol.get()), nullptr);
    EXPECT_EQ(pistol->ammo, 8);
    EXPECT_EQ(pistol->capacity, 8);
    EXPECT_EQ(pistol->handOffset.x, 3);
    EXPECT_EQ(pistol->handOffset.y, 5);
    EXPECT_EQ(pistol->fireOffset.x, -20);
    EXPECT_EQ(pistol->fireOffset.y, 2);
    EXPECT_EQ(pistol->name, "Pistol");
    EXPECT_EQ(pistol->sectionName, "Platinum");
    EXPECT_EQ(pistol->kind(), WeaponKind::kPlatinum);

    // A template that names no known class still gives a weapon, of the plain kind, while a
    // section that is not in the table gives null. The lookup is case-sensitive, so "platinum"
    // finds nothing.
    auto odd = world().createWeapon("Odd");
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->kind(), WeaponKind::kPlain);
    EXPECT_EQ(odd->name, "%s%n");
    EXPECT_EQ(world().createWeapon("Missing"), nullptr);
    EXPECT_EQ(world().createWeapon("platinum"), nullptr);
}

TEST_F(CreateWeapon, UnreadableValuesKeepTheDefaultsOfTheKind) {
    auto bad = world().createWeapon("Bad");
    EXPECT_EQ(bad->ammo, 8) << "the pistol's own default";
    EXPECT_EQ(bad->capacity, 8);
    // Hand=7 holds one number of two: x takes it and y stays 0.
    EXPECT_EQ(bad->handOffset.x, 7);
    EXPECT_EQ(bad->handOffset.y, 0);
    EXPECT_EQ(bad->fireOffset.x, 7) << "\"Fire\" missing takes the \"Hand\" numbers";
    auto* pistol = static_cast<PlatinumWeapon*>(bad.get());
    EXPECT_EQ(pistol->rateOfFire, weapondefaults::kRateOfFire);
    EXPECT_EQ(pistol->healthDamage, 20);
    EXPECT_EQ(pistol->accuracy, 4);

    auto beam = world().createWeapon("Beam");
    ASSERT_NE(dynamic_cast<BlasterWeapon*>(beam.get()), nullptr);
    EXPECT_EQ(beam->kind(), WeaponKind::kPlatinum) << "the blaster reports itself as a pistol";
    EXPECT_EQ(beam->ammo, 0);

    // release gives up the ownership so that the pointer can be cast, and own takes it back to
    // free the weapon at the end of the test.
    auto* m4 = dynamic_cast<M4Weapon*>(world().createWeapon("M4").release());
    ASSERT_NE(m4, nullptr);
    std::unique_ptr<Weapon> own(m4);
    EXPECT_EQ(m4->rateOfFire, 4);
    EXPECT_EQ(m4->healthDamage, 9);
    EXPECT_EQ(m4->armourDamage, 9) << "one number of \"Power\" serves both";
    EXPECT_EQ(m4->accuracy, 3);
    EXPECT_TRUE(m4->cannon);
    EXPECT_EQ(m4->range, 80);
    EXPECT_EQ(m4->bulletSprite, 0);

    auto sg = world().createWeapon("SG");
    auto* shotgun = static_cast<SGWeapon*>(sg.get());
    // Power=5 sets the health damage alone here. The armour damage keeps 2.5, unlike the M4, where
    // one number fills both.
    EXPECT_EQ(shotgun->healthDamage, 5);
    EXPECT_EQ(shotgun->armourDamage, 2.5f);
    EXPECT_EQ(shotgun->spread, 12);
    EXPECT_LE(shotgun->numPellets, 64) << "an absurd pellet count is held to a sane one";

    auto sr = world().createWeapon("SR");
    auto* rifle = static_cast<SRWeapon*>(sr.get());
    EXPECT_EQ(rifle->healthDamage, 60);
    EXPECT_EQ(rifle->armourDamage, 30);
    EXPECT_EQ(rifle->accuracy, 1);
}

TEST_F(CreateWeapon, SoldiersStartWithThePistolAndGiveAllTakesTheTableInOrder) {
    match.spawnAll();
    Soldier& human = match.soldier(0);
    ASSERT_EQ(human.weapons.size(), 1u);
    EXPECT_EQ(human.currentWeaponPtr()->sectionName, "Platinum");
    human.give(world(), "all");
    // Seven sections make seven weapons: the pistol carried since the spawn is not added a second
    // time, and Bad, which shares its template, counts as a weapon of its own.
    ASSERT_EQ(human.weapons.size(), 7u);
    EXPECT_EQ(human.weapons[6]->sectionName, "Odd");
    // From the last index, 6, the next weapon wraps round to 0.
    human.currentWeapon = 6;
    human.nextWeapon();
    EXPECT_EQ(human.currentWeapon, 0);
}

TEST(CreateWeaponWithoutTable, GivesNothingAndSoldiersCarryNothing) {
    HeadlessMatch match{floorMap()};
    EXPECT_EQ(match.world().createWeapon("Platinum"), nullptr);
    match.spawnAll();
    EXPECT_TRUE(match.soldier(0).weapons.empty());
    // Frames must also run for soldiers whose weapon list is empty.
    match.frames(5);
}

}  // namespace
