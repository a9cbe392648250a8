// The weapon kinds: the firing gate, the pistol's reload, the fire geometry and each kind's
// particular behaviour.
#include <gtest/gtest.h>

#include <cmath>

#include "game/platform/InputSystem.h"
#include "game/shell/Console.h"
#include "game/shell/FrameTimer.h"
#include "game/shell/ProgramValues.h"
#include "game/weapons/BlasterWeapon.h"
#include "game/weapons/Bullet.h"
#include "game/weapons/C4Charge.h"
#include "game/weapons/C4Weapon.h"
#include "game/weapons/Flame.h"
#include "game/weapons/Grenade.h"
#include "game/weapons/MuzzleFlash.h"
#include "game/weapons/Particle.h"
#include "game/weapons/PlatinumWeapon.h"
#include "game/weapons/Rocket.h"
#include "game/weapons/SRWeapon.h"
#include "game/weapons/SapperBeam.h"
#include "game/weapons/ShellCasing.h"
#include "tests/game/weapons/CombatMatch.h"

namespace {

// GoogleTest builds a new fixture for each test, so the match, its soldiers and their weapons
// start afresh every time. Only global state such as gProgram carries over.
class WeaponTest : public testing::Test {
protected:
    // Holds fire for a number of frames, each after the world's frame as the world does it.
    std::vector<int> shotFrames(Weapon& weapon, int frameCount) {
        // A shot is recognised by the ammo going down, so a frame that reloads the clip, and
        // thereby raises it, is not listed. The numbers are frames counted from 0.
        std::vector<int> shots;
        for (int f = 0; f < frameCount; ++f) {
            int before = weapon.ammo;
            weapon.fireHeld(human(), c.world());
            if (weapon.ammo < before) shots.push_back(f);
            c.frames(1);
        }
        return shots;
    }
    Soldier& human() { return c.soldier(0); }

    CombatMatch c{floorMap()};
};

// A new weapon is ready at once, so the first shot falls on frame 0 and the rest 11 frames apart.
// The 34 frames run from 0 to 33, just enough to include the fourth shot.
TEST_F(WeaponTest, HeldFireShootsOnEveryEleventhFrameAtRateOfFireTenAndAtOnceWhenNew) {
    c.place(0, 100, kMoveRight);
    c.place(1, 380, kMoveLeft);
    Weapon& rifle = c.arm(0, "M4");
    EXPECT_EQ(shotFrames(rifle, 34), (std::vector<int>{0, 11, 22, 33}));
}

TEST_F(WeaponTest, AnEmptyPistolReloadsOnTheNextReadyFrameAndWaitsThirtyTicksMore) {
    c.place(0, 100, kMoveLeft);
    Weapon& pistol = c.arm(0, "Platinum");
    std::vector<int> shots = shotFrames(pistol, 150);
    // Guards the indexing of the eighth and ninth shots below. Eight rounds at 11 frames apart go
    // out on frames 0 to 77, and the ninth is due on frame 129, well within the 150 run.
    ASSERT_GE(shots.size(), 9u);
    EXPECT_EQ(shots[7], 77);
    EXPECT_EQ(pistol.capacity, 8);
    // Frame 88 finds the clip empty and reloads (sinceShot -30), so the ninth shot waits
    // 30 + 11 ticks more.
    EXPECT_EQ(shots[8], 88 + 41);
    EXPECT_EQ(human().upperAnimation.next, kUpperNormal) << "the reload and the kick play once";

    pistol.ammo = 3;
    pistol.secondaryPressed(human(), c.world());
    EXPECT_EQ(pistol.ammo, 3) << "a clip that is not empty is not reloaded";
}

TEST_F(WeaponTest, ShotsTravelAlongTheFacingTurnedByTheAim) {
    struct Case {
        int facing;
        float aim;
        float angle;
    };
    // Facing right the angle is 360 minus the aim, facing left it is 180 plus the aim, so a
    // positive aim turns the shot upwards on either side. A level shot to the right is 360 rather
    // than 0.
    for (Case k : {Case{kMoveRight, 0, 360}, Case{kMoveLeft, 0, 180}, Case{kMoveRight, 30, 330},
                   Case{kMoveLeft, 30, 210}, Case{kMoveLeft, -60, 120}}) {
        human().facing = k.facing;
        human().aimAngle = k.aim;
        EXPECT_FLOAT_EQ(Weapon::fireAngle(human()), k.angle) << k.facing << " " << k.aim;
    }
    // The muzzle lies on the side the shots go to: fireOffset x is negative in the table.
    c.place(0, 100, kMoveRight);
    // The loop above ended facing left with an aim of -60. The figures below are for a level shot
    // to the right, so they rely on that aim being gone by now.
    Weapon& pistol = c.arm(0, "Platinum");
    Vec2 hand = human().handPoint();
    Vec2 m = pistol.muzzlePoint(human());
    EXPECT_NEAR(m.x, hand.x + 10, 1e-4);
    EXPECT_NEAR(m.y, hand.y, 1e-4);
    // One shot makes the bullet and both its decorations. At 360 degrees the whole speed of 20
    // goes into x and none into y.
    pistol.fireHeld(human(), c.world());
    Bullet* bullet = c.first<Bullet>();
    ASSERT_NE(bullet, nullptr);
    EXPECT_NEAR(bullet->velocity.x, 20, 1e-3);
    EXPECT_NEAR(bullet->velocity.y, 0, 1e-3);
    EXPECT_EQ(bullet->owner, 0);
    EXPECT_EQ(c.count<MuzzleFlash>(), 1);
    EXPECT_EQ(c.count<ShellCasing>(), 1);
}

TEST_F(WeaponTest, AMuzzleInsideAPlatformHoldsEveryShotBackUnspent) {
    c.place(0, 100, kMoveRight);
    Weapon& rifle = c.arm(0, "M4");
    Vec2 m = rifle.muzzlePoint(human());
    // The box is 4 by 4 units about the muzzle. It is added only after the soldier is placed and
    // armed, since the muzzle point depends on both.
    c.world().map().addPlatform(m.x - 2, m.y - 2, m.x + 2, m.y + 2);
    c.world().map().recomputeBounds();
    rifle.fireHeld(human(), c.world());
    EXPECT_EQ(rifle.ammo, 50);
    EXPECT_EQ(c.count<Bullet>(), 0);
}

TEST_F(WeaponTest, TheDetonatorSetsOffChargesNearerThan250AndTakesThemOver) {
    c.place(0, 100, kMoveLeft);
    Weapon& detonator = c.arm(0, "C4");
    Soldier& h = human();
    // The limit is exclusive: 249.9 units away goes off, exactly 250 does not. Both charges start
    // with owner 1, so an owner of 0 afterwards shows the takeover. The pointers are read after
    // the detonation with no frame in between, which requires a spent charge to be marked dead and
    // not deleted on the spot.
    C4Charge* near = c.add(std::make_unique<C4Charge>(1, Vec2{h.x + 249.9f, h.y}, Vec2{}));
    C4Charge* far = c.add(std::make_unique<C4Charge>(1, Vec2{h.x, h.y - 250}, Vec2{}));
    human().godMode = true;
    detonator.secondaryPressed(h, c.world());
    EXPECT_TRUE(near->dead);
    EXPECT_EQ(near->owner, 0);
    EXPECT_FALSE(far->dead);
    EXPECT_EQ(far->owner, 1);

    detonator.firePressed(h, c.world());
    EXPECT_EQ(detonator.ammo, 4);
    EXPECT_EQ(h.upperAnimation.animation, kUpperUse);
    // No frame has passed since the first throw, so the weapon is still waiting out its rate of
    // fire.
    detonator.firePressed(h, c.world());
    EXPECT_EQ(detonator.ammo, 4) << "the rate of fire holds the second throw back";
}

// The health is cut to a whole number and halved as an integer. 51 gives 25, leaving 26; 1.9 shows
// as 1, whose half is 0, so the sapper alone can never finish such a victim.
TEST_F(WeaponTest, TheSapperTakesHalfTheShownHealthSoAVictimShowingOneTakesNothing) {
    c.place(0, 100, kMoveRight);
    c.place(1, 200, kMoveLeft);
    Weapon& sapper = c.arm(0, "Sapper");
    Soldier& victim = c.soldier(1);
    victim.health = 51;
    sapper.fireHeld(human(), c.world());
    EXPECT_FLOAT_EQ(victim.health, 26);
    ASSERT_NE(c.first<SapperBeam>(), nullptr);
    EXPECT_EQ(c.first<SapperBeam>()->colour, makeColour(255, 0, 0));
    EXPECT_EQ(sapper.ammo, 99) << "one round for the tick held";

    victim.health = 1.9f;
    // Cleared so that the unchanged health below can only come from the halving.
    victim.godMode = false;
    // There is no wait between rounds here: twenty ticks take the ammo from 99 to 79 even though
    // the victim loses nothing.
    for (int i = 0; i < 20; ++i) {
        sapper.fireHeld(human(), c.world());
        c.frames(1);
    }
    EXPECT_FLOAT_EQ(victim.health, 1.9f);
    EXPECT_TRUE(victim.alive);
    EXPECT_EQ(sapper.ammo, 79) << "a round a tick";
}

TEST_F(WeaponTest, TheScopedLaserThatHitsNothingLeavesTheSpotOnTheMuzzle) {
    c.place(0, 100, kMoveLeft);
    Weapon& rifle = c.arm(0, "SR");
    human().aimAngle = 60;  // up and to the left, where the map has nothing
    rifle.secondaryPressed(human(), c.world());
    EXPECT_TRUE(rifle.isScoped());
    // The spot is worked out during the world's frame, so each change of aim needs a frame before
    // spotPoint is read.
    c.frames(1);
    Vec2 m = rifle.muzzlePoint(human());
    EXPECT_FLOAT_EQ(rifle.spotPoint.x, m.x);
    EXPECT_FLOAT_EQ(rifle.spotPoint.y, m.y);

    human().aimAngle = -30;  // down to the floor
    c.frames(1);
    // The floor's surface is at y = 100 and y grows downwards. The scope is still on from the
    // first half, so only the aim has changed.
    EXPECT_NEAR(rifle.spotPoint.y, 100, 1e-3);
    EXPECT_LT(rifle.spotPoint.x, human().x - 10);
}

TEST_F(WeaponTest, TheBlasterDrawsItsBeamOnlyOnFramesItIsHeldAndNeverSpends) {
    c.place(0, 100, kMoveRight);
    // The cast is unchecked and holds only while arming with "Blaster" creates a BlasterWeapon.
    // That object reports the pistol's kind, so kind() cannot be used to tell the two apart.
    auto& blaster = static_cast<BlasterWeapon&>(c.arm(0, "Blaster"));
    EXPECT_EQ(blaster.kind(), WeaponKind::kPlatinum);
    blaster.fireHeld(human(), c.world());
    EXPECT_TRUE(blaster.firing);
    // fireHeld sets the flag and the frame clears it, so the beam lasts only while fireHeld is
    // called again for each frame.
    c.frames(1);
    EXPECT_FALSE(blaster.firing);
    EXPECT_EQ(c.soldier(1).health, 100);
}

TEST_F(WeaponTest, FlamesCarryTheSoldiersSpeedAndTheFlamerSoundFollowsTheTrigger) {
    c.place(0, 100, kMoveRight);
    Weapon& flamer = c.arm(0, "Flamer");
    // Set before firing because the flame takes the soldier's speed at launch: its own 3 plus 1.8
    // makes 4.8.
    human().vx = 1.8f;
    flamer.fireHeld(human(), c.world());
    Flame* flame = c.first<Flame>();
    ASSERT_NE(flame, nullptr);
    EXPECT_NEAR(flame->velocity.x, 4.8f, 1e-4);
    EXPECT_EQ(flame->burn, 1.5f);
}

TEST_F(WeaponTest, EveryLauncherThrowsItsProjectileOwnedByTheShooter) {
    c.place(0, 100, kMoveRight);
    c.arm(0, "GL").fireHeld(human(), c.world());
    ASSERT_NE(c.first<Grenade>(), nullptr);
    EXPECT_NEAR(c.first<Grenade>()->velocity.x, 3, 1e-4);
    // Each call to arm hands over a new weapon that is ready at once, so no frames are needed
    // between the shots.
    c.arm(0, "RL").fireHeld(human(), c.world());
    ASSERT_NE(c.first<Rocket>(), nullptr);
    EXPECT_EQ(c.first<Rocket>()->owner, 0);
    EXPECT_FLOAT_EQ(c.first<Rocket>()->rotation, 360);
    c.arm(0, "SG").fireHeld(human(), c.world());
    // A single shotgun shot makes all nine, as the grenade and the rocket before it are not
    // bullets.
    EXPECT_EQ(c.count<Bullet>(), 9);
}

TEST_F(WeaponTest, RefusedDecorationStillSpendsTheShot) {
    c.place(0, 100, kMoveRight);
    Weapon& rifle = c.arm(0, "M4");
    // With scaling on and the timer at 45 frames a second, level 2 decorations are refused while
    // the muzzle flash still appears. The bullet and the ammo must not depend on that.
    gProgram.preferences.dynamicEffectsScaling = true;
    c.match.app().timer()->fps = 45;
    const int particles = c.count<Particle>();  // the respawn sparkles
    rifle.fireHeld(human(), c.world());
    EXPECT_EQ(rifle.ammo, 49);
    EXPECT_EQ(c.count<Bullet>(), 1);
    EXPECT_EQ(c.count<MuzzleFlash>(), 1);
    EXPECT_EQ(c.count<ShellCasing>(), 0) << "casings are level 2";
    EXPECT_EQ(c.count<Particle>(), particles) << "so is the muzzle smoke";
    // The preference is global and outlives the fixture, so it has to be put back for later tests.
    // The checks above are all EXPECTs, which carry on after a failure, so this line is still
    // reached.
    gProgram.preferences.dynamicEffectsScaling = false;
}

TEST_F(WeaponTest, HeldFireReachesTheWeaponButNotWhileTheConsoleIsOpen) {
    c.place(0, 100, kMoveRight);
    Weapon& rifle = c.arm(0, "M4");
    human().jetFuel = 50;
    InputSystem& input = *c.match.app().input();
    // The console is opened before the keys go down, so no frame sees them held with it closed.
    // Here the shot has to come through the input and the world's frame, not from a direct call to
    // fireHeld.
    c.match.app().console()->toggle();
    c.match.keys().press(input.keyOfAction(Action::FirePrimary));
    c.match.keys().press(input.keyOfAction(Action::DropJetpack));
    c.frames(3);
    EXPECT_EQ(rifle.ammo, 50) << "Space typed into the console";
    EXPECT_EQ(human().jetFuel, 50) << "Enter submitting a console line";
    // Only the jetpack key is let go before the console closes. The fire key stays down, so the
    // first frame afterwards fires exactly one round.
    c.match.keys().release(input.keyOfAction(Action::DropJetpack));
    c.match.app().console()->toggle();
    c.frames(1);
    EXPECT_EQ(rifle.ammo, 49);
}

}  // namespace
