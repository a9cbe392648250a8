// A headless match in which one soldier fires every kind of weapon at another standing still,
// with the deaths by cause the report then gives.
#include <gtest/gtest.h>

#include <array>

#include "game/shell/ReportWriter.h"
#include "game/weapons/C4Charge.h"
#include "game/weapons/DroppedJetpack.h"
#include "tests/game/weapons/CombatMatch.h"

namespace {

class EveryWeaponMatch : public testing::Test {
protected:
    void SetUp() override {
        c.soldier(0).godMode = true;  // its own blasts would end the test early
        c.place(0, 40, kMoveRight);
    }
    Soldier& shooter() { return c.soldier(0); }
    Soldier& victim() { return c.soldier(1); }
    void standVictimAt(float x) {
        if (!victim().alive) victim().respawnReset(c.world());
        victim().weapons.clear();
        c.place(1, x, kMoveLeft);
        c.place(0, 40, kMoveRight);
    }
    // Holds fire until the victim dies; the frames it took, or -1.
    int fireUntilDead(const std::string& section, float victimX, int limit = 1500) {
        Weapon& weapon = c.arm(0, section);
        standVictimAt(victimX);
        int took = -1;
        for (int f = 0; f < limit && took < 0; ++f) {
            weapon.fireHeld(shooter(), c.world());
            c.frames(1);
            if (!victim().alive) took = f;
        }
        // What is still flying lands while the victim is away (the dead take no harm), so it
        // cannot kill the next one.
        if (took >= 0) c.frames(250);
        return took;
    }

    CombatMatch c{floorMap()};
};

TEST_F(EveryWeaponMatch, EachKindKillsByItsCauseAndTheReportCountsThem) {
    for (const char* gun : {"Platinum", "M4", "Cannon", "SR", "SG"})
        EXPECT_GE(fireUntilDead(gun, 200), 0) << gun;
    EXPECT_EQ(victim().killerIndex, 0);
    EXPECT_GE(fireUntilDead("RL", 200), 0);
    EXPECT_GE(fireUntilDead("GL", 140), 0);
    EXPECT_GE(fireUntilDead("Flamer", 110), 0);

    // A charge thrown at the feet, the victim walks up, the detonator goes.
    Weapon& c4 = c.arm(0, "C4");
    standVictimAt(300);
    c4.firePressed(shooter(), c.world());
    c.frames(60);
    ASSERT_EQ(c.count<C4Charge>(), 1);
    standVictimAt(c.first<C4Charge>()->position.x + 10);
    c4.secondaryPressed(shooter(), c.world());
    c.frames(1);
    EXPECT_FALSE(victim().alive);

    // A jetpack let go of above the victim's head.
    standVictimAt(200);
    c.add(std::make_unique<DroppedJetpack>(0, Vec2{200, 40}, Vec2{}));
    c.frames(60);
    EXPECT_FALSE(victim().alive);

    // The sapper and the blaster weaken or show, but never kill.
    standVictimAt(200);
    EXPECT_EQ(fireUntilDead("Sapper", 200, 200), -1);
    EXPECT_LE(victim().health, 2);
    EXPECT_EQ(fireUntilDead("Blaster", 200, 100), -1);

    // A head shot without a helmet: the victim bleeds to death.
    standVictimAt(200);
    victim().hasHelmet = false;
    victim().health = 100000;
    Weapon& rifle = c.arm(0, "SR");
    for (float aim = 0; aim < 12 && victim().hasHead; aim += 0.25f) {
        shooter().aimAngle = aim;
        rifle.sinceShot = 99999;
        rifle.ammo = 10;
        rifle.fireHeld(shooter(), c.world());
        c.frames(1);
    }
    ASSERT_FALSE(victim().hasHead);
    victim().health = 100;
    c.frames(420);
    EXPECT_FALSE(victim().alive);

    MatchReport report = c.world().report();
    const SoldierReport& v = report.soldiers[1];
    EXPECT_EQ(v.deathsByCause, (std::array<int, 6>{5, 3, 1, 0, 1, 1}));
    EXPECT_EQ(v.deaths, 11);
    EXPECT_EQ(report.soldiers[0].kills, 11);
    EXPECT_EQ(report.soldiers[0].deaths, 0);
    EXPECT_GT(report.maxWorldObjects, 30);

    std::string json = reportJson(report);
    EXPECT_NE(json.find("\"kills\": 11, \"deathsByCause\": {\"shot\": 0, \"explosion\": 0"),
              std::string::npos);
    EXPECT_NE(json.find("\"deathsByCause\": {\"shot\": 5, \"explosion\": 3, \"fire\": 1, \"fall\": 0, "
                        "\"jetpack\": 1, \"bleeding\": 1}"),
              std::string::npos)
        << json;
    EXPECT_NE(json.find("\"maxWorldObjects\": "), std::string::npos);
}

}  // namespace
