// What weapons fire: bullets with their hits, grenades, charges, rockets, flames, dropped
// jetpacks and the explosion they share.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "game/weapons/Bullet.h"
#include "game/weapons/C4Charge.h"
#include "game/weapons/DroppedJetpack.h"
#include "game/weapons/Explosion.h"
#include "game/weapons/Flame.h"
#include "game/weapons/Grenade.h"
#include "game/weapons/HeadDebris.h"
#include "game/weapons/HelmetDebris.h"
#include "game/weapons/LimbDebris.h"
#include "game/weapons/Particle.h"
#include "game/weapons/Rocket.h"
#include "game/weapons/ShellCasing.h"
#include "tests/game/weapons/CombatMatch.h"

namespace {

// A level bullet from the left toward a soldier standing at x 200, at the height of its torso.
std::unique_ptr<Bullet> shotAt(int owner, float y = 80) {
    // At 20 units a tick the bullet needs three steps for the 50 units to the soldier, which is
    // why the tests run three frames after adding one.
    auto bullet = std::make_unique<Bullet>(owner, Vec2{150, y}, Vec2{20, 0});
    bullet->healthDamage = 30;
    bullet->armourDamage = 20;
    return bullet;
}

TEST(Bullets, PassThroughTheShootersTeamAndHitEverybodyElse) {
    CombatMatch c(floorMap(), {.players = 4, .gameType = kTeamGame});
    // Indices 1 and 3 are red, 0 and 2 blue.
    c.place(3, 200, kMoveLeft);
    // The others stand behind the bullet or well beyond the 210 it reaches in three frames, so
    // they cannot stop it.
    c.place(0, 20, kMoveLeft);
    c.place(1, 380, kMoveLeft);
    c.place(2, 340, kMoveLeft);
    Bullet* friendly = c.add(shotAt(1));
    c.frames(3);
    EXPECT_EQ(c.soldier(3).health, 100);
    EXPECT_FALSE(friendly->dead) << "it flies on past its team mate";
    EXPECT_GT(friendly->position.x, 205);

    // The friendly bullet is still flying but is already past 200, so the health lost below comes
    // from the enemy's shot alone.
    c.place(3, 200, kMoveLeft);
    c.add(shotAt(0));
    c.frames(3);
    EXPECT_EQ(c.soldier(3).health, 70);

    CombatMatch ffa(floorMap());
    ffa.place(1, 200, kMoveLeft);
    ffa.place(0, 20, kMoveLeft);
    ffa.add(shotAt(0));
    ffa.frames(3);
    EXPECT_EQ(ffa.soldier(1).health, 70) << "without teams everybody is hit";
    // A hit on the body leaves the last attacker unset, unlike the shot that takes a head off,
    // which records the shooter.
    EXPECT_EQ(ffa.soldier(1).lastAttackerIndex, -1);
}

TEST(Bullets, AShotThroughATeamMateHitsTheEnemyBehindItInTheSameStep) {
    CombatMatch c(floorMap(), {.players = 4, .gameType = kTeamGame});
    // Indices 1 and 3 are red, 0 and 2 blue. One step of a scoped rifle's bullet (300 a tick)
    // from x 150 crosses the red mate at 200 and the blue enemy 60 behind it.
    c.place(3, 200, kMoveLeft);
    c.place(2, 260, kMoveLeft);
    c.place(0, 380, kMoveLeft);
    c.place(1, 20, kMoveLeft);
    // The step runs from 150 to 450 and so crosses three soldiers, at 200, 260 and 380. The hit
    // test has to go on past the mate at 200 and then stop at the nearest enemy, at 260, not at
    // the last one in the path.
    auto shot = std::make_unique<Bullet>(1, Vec2{150, 80}, Vec2{300, 0});
    shot->healthDamage = 30;
    c.add(std::move(shot));
    c.frames(1);
    EXPECT_EQ(c.soldier(3).health, 100) << "the mate is passed through";
    EXPECT_EQ(c.soldier(2).health, 70) << "the enemy behind it is hit";
    EXPECT_EQ(c.soldier(0).health, 100) << "the bullet stops in the first enemy";
    EXPECT_EQ(c.count<Bullet>(), 0);
}

TEST(Bullets, StopOnPlatformsWithThreeSparksUnlessTheyRicochet) {
    CombatMatch c(floorMap());
    c.place(0, 20, kMoveLeft);
    c.place(1, 380, kMoveLeft);
    const int before = c.count<Particle>();
    // The step from 85 to 105 crosses the floor top at 100, so the bullet ends in its first frame.
    c.add(std::make_unique<Bullet>(0, Vec2{200, 85}, Vec2{0, 20}));
    c.frames(1);
    EXPECT_EQ(c.count<Bullet>(), 0);
    EXPECT_EQ(c.count<Particle>(), before + 3);

    auto bouncy = std::make_unique<Bullet>(0, Vec2{200, 85}, Vec2{0, 20});
    // The bounce depends on a chance, and the test needs it to happen on every run, so the chance
    // is set above 100.
    bouncy->ricochetChance = 101;
    Bullet* ricochet = c.add(std::move(bouncy));
    c.frames(1);
    EXPECT_FALSE(ricochet->dead);
    EXPECT_LT(ricochet->velocity.y, 0) << "it bounces off the floor";
}

TEST(Bullets, APistolBulletLivesSixtyTicksAndFliesAbout1200) {
    CombatMatch c(floorMap());
    c.place(0, 20, kMoveLeft);
    c.place(1, 380, kMoveLeft);
    // Sixty steps of 20 to the left end at -1200. That is 950 units beyond the map's left bound at
    // -250, so the bullet also shows that the world does not drop objects as soon as they cross
    // the bounds.
    Bullet* bullet = c.add(std::make_unique<Bullet>(0, Vec2{0, -100}, Vec2{-20, 0}));
    c.frames(60);
    ASSERT_EQ(c.count<Bullet>(), 1);
    EXPECT_NEAR(bullet->position.x, -1200, 1);
    c.frames(1);
    EXPECT_EQ(c.count<Bullet>(), 0);

    // A bullet without speed neither moves nor divides by zero.
    Bullet* still = c.add(std::make_unique<Bullet>(0, Vec2{0, -100}, Vec2{0, 0}));
    c.frames(2);
    EXPECT_TRUE(std::isfinite(still->position.x));
}

TEST(Bullets, AHelmetStopsAHeadShotAndAnUncoveredHeadFliesOff) {
    CombatMatch c(floorMap());
    c.place(1, 200, kMoveLeft);
    c.place(0, 20, kMoveLeft);
    Soldier& target = c.soldier(1);
    // The head box of a soldier at (200, 88) runs from (196, 66) to (204, 75).
    auto sniper = shotAt(0, 70);
    // The height of 70 lies inside the head box, which runs from 66 to 75. A helmet chance of 100
    // knocks the helmet off, and -1, further down, leaves it on. Either way the helmet uses up the
    // bullet and the health stays at 100.
    sniper->helmetChance = 100;
    c.add(std::move(sniper));
    c.frames(3);
    EXPECT_EQ(target.health, 100) << "the helmet takes the shot";
    EXPECT_FALSE(target.hasHelmet);
    EXPECT_TRUE(target.hasHead);
    EXPECT_EQ(c.count<HelmetDebris>(), 1);
    EXPECT_EQ(c.count<Bullet>(), 0);

    // The helmet is gone by now, so the same shot takes the head. It also does its usual 30 of
    // health damage and records the shooter as the last attacker, which the bleeding that follows
    // can be credited to.
    c.add(shotAt(0, 70));
    c.frames(3);
    EXPECT_FALSE(target.hasHead);
    EXPECT_EQ(target.lastAttackerIndex, 0);
    EXPECT_EQ(c.count<HeadDebris>(), 1);
    EXPECT_EQ(target.health, 70);

    // A helmet that stays on still stops the shot.
    c.place(1, 200, kMoveLeft);
    // The reset gives back the head, the helmet and the health of 100 that the last part starts
    // from.
    target.respawnReset(c.world());
    // Placed again after the reset, so the path of the shot does not depend on where the respawn
    // leaves the soldier.
    c.place(1, 200, kMoveLeft);
    auto glancing = shotAt(0, 70);
    glancing->helmetChance = -1;
    c.add(std::move(glancing));
    c.frames(3);
    EXPECT_TRUE(target.hasHelmet);
    EXPECT_EQ(target.health, 100);
}

TEST(Bullets, ArmourTakesTheHitAndAKillGibsAndCredits) {
    CombatMatch c(floorMap());
    c.place(1, 200, kMoveLeft);
    c.place(0, 20, kMoveLeft);
    Soldier& target = c.soldier(1);
    // The bullet's armour damage of 20 leaves 10 of 30, and the health is spared as long as there
    // is armour.
    target.armour = 30;
    c.add(shotAt(0));
    c.frames(3);
    EXPECT_EQ(target.armour, 10);
    EXPECT_EQ(target.health, 100);

    target.armour = 0;
    // Without armour the health damage of 30 exceeds the 20 left, so this shot kills. The shooter
    // gets both a point and a kill.
    target.health = 20;
    c.add(shotAt(0));
    c.frames(3);
    EXPECT_FALSE(target.alive);
    EXPECT_EQ(c.soldier(0).score, 1);
    EXPECT_EQ(c.soldier(0).kills, 1);
    EXPECT_EQ(c.count<LimbDebris>(), 18) << "two pieces of each of the nine bones";
}

TEST(Bullets, ACannonShellBurstsWhereItStopsAndHurtsThoseNearIt) {
    CombatMatch c(floorMap());
    c.place(1, 200, kMoveLeft);
    c.place(0, 20, kMoveLeft);
    // The shell comes down 10 units beside the soldier and stops on the floor, so the damage is
    // that of the blast and not of a direct hit. The check is a range, as the loss depends on the
    // distance to the burst.
    auto shell = std::make_unique<Bullet>(0, Vec2{210, 85}, Vec2{0, 20});
    shell->cannon = true;
    c.add(std::move(shell));
    c.frames(1);
    Soldier& near = c.soldier(1);
    EXPECT_LT(near.health, 100);
    EXPECT_GT(near.health, 60);
}

TEST(Explosives, AGrenadeGoesOffAfter200TicksAndAChargeAfter2000) {
    CombatMatch c(floorMap());
    c.place(0, 20, kMoveLeft);
    c.place(1, 380, kMoveLeft);
    Grenade* grenade = c.add(std::make_unique<Grenade>(0, Vec2{200, 97}, Vec2{}));
    C4Charge* charge = c.add(std::make_unique<C4Charge>(0, Vec2{200, 97}, Vec2{}));
    EXPECT_EQ(grenade->kind(), 2);
    // Both live through the frame in which their time is reached and go off in the one after: the
    // grenade in frame 201, the charge in frame 2001. The grenade bursts right beside the charge
    // without setting it off.
    c.frames(200);
    EXPECT_FALSE(grenade->dead);
    c.frames(1);
    EXPECT_EQ(c.count<Grenade>(), 0);
    c.frames(1799);
    // Stops the test if the charge has gone, since the pointer to it is read in the next lines.
    ASSERT_EQ(c.count<C4Charge>(), 1);
    EXPECT_EQ(charge->rotation, 0) << "stuck on the floor's top";
    EXPECT_EQ(charge->kind(), 9);
    c.frames(1);
    EXPECT_EQ(c.count<C4Charge>(), 0);
}

TEST(Explosives, ARocketInOpenSpaceBurstsAfter200TicksAndOneLeavingTheMapVanishes) {
    GameMap map = floorMap();
    // Platforms two million units out stretch the bounds to the left, the right and the top, so
    // the climbing rocket stays within the map until its 200 ticks are over.
    map.addPlatform(-2000000, 0, -1999990, 10);
    map.addPlatform(2000000, 0, 2000010, 10);
    map.addPlatform(0, -2000000, 10, -1999990);
    map.recomputeBounds();
    CombatMatch c(map);
    c.place(0, 20, kMoveLeft);
    c.place(1, 380, kMoveLeft);
    Rocket* rocket = c.add(std::make_unique<Rocket>(0, Vec2{200, -100}, Vec2{0, -1}, 270));
    c.frames(200);
    EXPECT_FALSE(rocket->dead);
    c.frames(1);
    EXPECT_EQ(c.count<Rocket>(), 0);
    // The rocket is gone in both halves of the test, so the camera shake is what tells an
    // explosion from a silent removal.
    EXPECT_GT(c.world().cameraShake(), 0) << "it explodes";

    CombatMatch small(floorMap());
    small.place(0, 20, kMoveLeft);
    small.place(1, 380, kMoveLeft);
    small.add(std::make_unique<Rocket>(0, Vec2{200, -100}, Vec2{0, -1}, 270));
    // Eighty ticks are well short of the rocket's lifetime, so its end here can come from leaving
    // the map alone.
    small.frames(80);
    EXPECT_EQ(small.count<Rocket>(), 0);
    EXPECT_EQ(small.world().cameraShake(), 0) << "it left the map without a bang";
}

TEST(Explosives, NoBlastDamageBehindAPlatform) {
    CombatMatch c(walledMap());
    c.place(0, 100, kMoveLeft);
    c.place(1, 250, kMoveLeft);
    // The blast at x 180 is 80 units from soldier 0 and 70 from soldier 1. The nearer one is
    // unhurt because the wall from 190 to 210 stands between, so the distance cannot explain the
    // difference. In the open the damage is the blast radius less the distance.
    standardExplosion(c.world(), {180, 88}, -1, kDeathExplosion, 5);
    EXPECT_NEAR(c.soldier(0).health, 100 - (kBlastRadius - 80), 0.01f) << "in sight, 80 away";
    EXPECT_EQ(c.soldier(1).health, 100) << "behind the wall, 70 away";

    c.soldier(0).armour = 100;
    c.soldier(0).health = 100;
    // The same blast on full armour costs three quarters of that damage in armour and nothing in
    // health.
    standardExplosion(c.world(), {180, 88}, -1, kDeathExplosion, 5);
    EXPECT_EQ(c.soldier(0).health, 100);
    EXPECT_NEAR(c.soldier(0).armour, 100 - (kBlastRadius - 80) * 0.75f, 0.01f);
}

TEST(Explosives, AJetpackLetGoOfFallsAndExplodesWhereItLands) {
    CombatMatch c(floorMap());
    c.place(0, 20, kMoveLeft);
    c.place(1, 380, kMoveLeft);
    c.soldier(0).jetFuel = 50;
    c.soldier(0).dropJetpack(c.world());
    EXPECT_EQ(c.soldier(0).jetFuel, 0);
    DroppedJetpack* pack = c.first<DroppedJetpack>();
    ASSERT_NE(pack, nullptr);
    // The soldier at 20 faces left, so the pack starts 4 units to the right, at its back. It then
    // lands close enough to kill the soldier who dropped it.
    EXPECT_FLOAT_EQ(pack->position.x, 24);
    c.frames(30);
    EXPECT_EQ(c.count<DroppedJetpack>(), 0);
    EXPECT_FALSE(c.soldier(0).alive);
    EXPECT_EQ(c.world().hud().lines[0], "# [ Player fell on his own jetpack ]");
}

TEST(Flames, TwoFlamesBurnASoldierTwiceAsFast) {
    CombatMatch c(floorMap());
    c.place(1, 200, kMoveLeft);
    c.place(0, 20, kMoveLeft);
    Soldier& s = c.soldier(1);
    // Each flame takes 0.2 in a tick, so two of them together bring the health from 100 to 99.6.
    c.add(std::make_unique<Flame>(0, Vec2{s.x, s.y}, Vec2{}));
    c.add(std::make_unique<Flame>(0, Vec2{s.x, s.y}, Vec2{}));
    c.frames(1);
    EXPECT_NEAR(s.health, 99.6f, 1e-4);

    CombatMatch other(floorMap());
    other.place(1, 200, kMoveLeft);
    other.place(0, 20, kMoveLeft);
    Soldier& t = other.soldier(1);
    auto cold = std::make_unique<Flame>(0, Vec2{t.x, t.y}, Vec2{1, 0});
    // Without burn no health is lost, but touching the soldier still slows the flame to 0.8 of its
    // speed.
    cold->burn = 0;
    Flame* flame = other.add(std::move(cold));
    other.frames(1);
    EXPECT_EQ(t.health, 100) << "a flame without power only slows";
    EXPECT_NEAR(flame->velocity.x, 0.8f, 1e-4);
}

// Objects far outside the floor map (bounds -250, -150 to 650, 370), each with how many
// objects must lie outside the bounds after a number of frames: none once the far ones are
// dropped, one for what gravity brings back.
struct FarOutsideCase {
    const char* what;
    std::function<void(CombatMatch&)> start;
    int frames;
    int stillOutside;
};

int objectsOutsideTheBounds(CombatMatch& c) {
    int n = 0;
    for (const auto& object : c.world().worldObjects()) {
        const Vec2 at = object->location();
        // An object marked dead counts as gone, even if the list still holds it.
        if (!object->dead && !rectContainsPoint(c.world().bounds(), at.x, at.y)) ++n;
    }
    return n;
}

TEST(WorldObjects, ThoseFarOutsideTheMapAreDropped) {
    const FarOutsideCase cases[] = {
        {"shotgun pellets fired straight up",
         [](CombatMatch& c) {
             c.place(0, 100, kMoveRight);
             // An angle of 90 points straight up. The nine pellets come from NumPellets in the
             // test table.
             c.soldier(0).aimAngle = 90;
             c.arm(0, "SG").fireHeld(c.soldier(0), c.world());
             EXPECT_EQ(c.count<Bullet>(), 9);
         },
         2000, 0},
        {"a long-lived bullet flying left",
         [](CombatMatch& c) {
             auto bullet = std::make_unique<Bullet>(0, Vec2{-200, 50}, Vec2{-20, 0});
             // The huge lifetime rules out age as the reason for its end. In 100 frames the bullet
             // would fly 2000 units to -2200, far beyond the left bound at -250.
             bullet->lifetime = 1e6f;
             c.add(std::move(bullet));
         },
         100, 0},
        {"a casing spinning backwards off the map's edge",
         [](CombatMatch& c) {
             c.add(std::make_unique<ShellCasing>(Vec2{500, 80}, Vec2{1, 0}, true))->spin = -0.5f;
         },
         2000, 0},
        {"a particle at no finite place",
         [](CombatMatch& c) {
             ParticleParams p;
             p.collides = false;
             // A place that is not a number compares as neither inside nor outside any limit, so a
             // plain distance check could keep the particle for good. It must go within one frame.
             p.position = {NAN, 0};
             p.lifetime = 1e6f;
             c.add(std::make_unique<Particle>(p));
         },
         1, 0},
        {"a grenade thrown 1700 above the top, falling back",
         [](CombatMatch& c) {
             // This one must be kept although it is far above the map: gravity returns it, and at
             // 100 frames it is still outside and well short of the 200 ticks of a grenade.
             // Dropping it would give 0 instead of the 1 expected.
             c.add(std::make_unique<Grenade>(0, Vec2{200, -200}, Vec2{0, -20}));
         },
         100, 1},
    };
    for (const FarOutsideCase& k : cases) {
        SCOPED_TRACE(k.what);
        // A new match for each case, so objects left over from one cannot be counted in the next.
        CombatMatch c(floorMap());
        c.place(1, 380, kMoveLeft);
        k.start(c);
        c.frames(k.frames);
        EXPECT_EQ(objectsOutsideTheBounds(c), k.stillOutside);
    }
}

}  // namespace
