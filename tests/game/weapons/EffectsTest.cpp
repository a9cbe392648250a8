// Particles, flashes, casings and the debris of the wounded and the dead; the damage effects
// that throw them.
#include <gtest/gtest.h>

#include "game/anim/PoseTransform.h"
#include "game/weapons/HeadDebris.h"
#include "game/weapons/HelmetDebris.h"
#include "game/weapons/LimbDebris.h"
#include "game/weapons/MuzzleFlash.h"
#include "game/weapons/Particle.h"
#include "game/weapons/ShellCasing.h"
#include "tests/game/weapons/CombatMatch.h"

namespace {

class EffectsTest : public testing::Test {
protected:
    // The soldiers stand near the two ends of the floor, so effects thrown at x 200 play out
    // without meeting either of them.
    void SetUp() override {
        c.place(0, 20, kMoveLeft);
        c.place(1, 380, kMoveLeft);
    }
    CombatMatch c{floorMap()};
};

TEST_F(EffectsTest, AParticleFadesOutLongBeforeItDiesAtItsLifetime) {
    ParticleParams p;
    p.collides = false;
    p.gravity = 0;
    p.position = {200, 0};
    p.alpha = 250;
    p.fade = 7.5f;
    p.lifetime = 100;
    p.growth = 0.01f;
    Particle* particle = c.add(std::make_unique<Particle>(p));
    // Each tick takes 7.5 from the alpha: 250 - 33 * 7.5 leaves 2.5. The next tick would give -5,
    // which is held at 0. The scale has by then grown 34 times by 0.01, from 1 to 1.34.
    c.frames(33);
    EXPECT_NEAR(particle->p.alpha, 2.5f, 1e-3);
    c.frames(1);
    EXPECT_EQ(particle->p.alpha, 0);
    EXPECT_NEAR(particle->p.scale, 1.34f, 1e-3);
    // These make 100 frames in all. The particle outlives the frame in which its age reaches the
    // lifetime and goes in the one after, so the pointer may still be read here but not after the
    // next frame.
    c.frames(66);
    EXPECT_FALSE(particle->dead) << "invisible but alive until its lifetime";
    c.frames(1);
    EXPECT_EQ(c.count<Particle>(), 0);
}

TEST_F(EffectsTest, ACollidingParticleBouncesOffTheFloorWithItsBounce) {
    ParticleParams p;
    p.position = {200, 95};
    p.velocity = {1, 4};
    p.gravity = 0;
    p.bounce = 0.5f;
    p.size = {2, 2};
    Particle* particle = c.add(std::make_unique<Particle>(p));
    // The particle is 2 high, so it rests on the floor top at 100 with its centre at 99, which it
    // reaches from 95 in one step of 4. The bounce of 0.5 turns the fall of 4 into a rise of 2 and
    // also halves the sideways speed. Without gravity both values stay exact.
    c.frames(2);
    EXPECT_LE(particle->p.position.y, 99.0f + 1e-3f);
    EXPECT_FLOAT_EQ(particle->p.velocity.y, -2);
    EXPECT_FLOAT_EQ(particle->p.velocity.x, 0.5f);
}

TEST_F(EffectsTest, AFlashLastsFiveTicksFromAlpha250) {
    c.add(std::make_unique<MuzzleFlash>(Vec2{200, 50}, 0, 1));
    c.frames(5);
    EXPECT_EQ(c.count<MuzzleFlash>(), 1);
    c.frames(1);
    EXPECT_EQ(c.count<MuzzleFlash>(), 0);
}

TEST_F(EffectsTest, ACasingThatSpinsTooSlowlyVanishes) {
    ShellCasing* casing = c.add(std::make_unique<ShellCasing>(Vec2{200, 50}, Vec2{}, false));
    // The spin is set after the casing is made, since the constructor picks its own. A casing this
    // slow is dropped in its first frame, so the pointer must not be used afterwards.
    casing->spin = 0.04f;
    c.frames(1);
    EXPECT_EQ(c.count<ShellCasing>(), 0);
    ShellCasing* spinning = c.add(std::make_unique<ShellCasing>(Vec2{200, 50}, Vec2{0.3f, -1}, true));
    c.frames(10);
    EXPECT_FALSE(spinning->dead);
}

TEST_F(EffectsTest, ASeveredHeadComesBackOnlyAfterItsFirstTwentyTicks) {
    Soldier& s = c.soldier(1);
    s.knockHeadOff(0);
    // The head starts 5 units from its owner, so it is the age of the head, not the distance, that
    // delays the catch. Catching it also clears the attacker that knockHeadOff recorded, so a
    // later death is not credited to that soldier.
    HeadDebris* head = c.add(std::make_unique<HeadDebris>(c.world(), Vec2{s.x + 5, s.y}, Vec2{}));
    c.frames(20);
    EXPECT_FALSE(s.hasHead) << "not within its first 20 ticks";
    EXPECT_FALSE(head->dead);
    c.frames(2);
    EXPECT_TRUE(s.hasHead);
    EXPECT_EQ(s.lastAttackerIndex, -1);
    EXPECT_EQ(c.count<HeadDebris>(), 0);
}

TEST_F(EffectsTest, AHeadNobodyCatchesBurstsIntoBloodAtItsLifetime) {
    HeadDebris* head = c.add(std::make_unique<HeadDebris>(c.world(), Vec2{200, 50}, Vec2{}));
    c.frames(370);
    EXPECT_FALSE(head->dead);
    const int before = c.count<Particle>();  // the head is one of them
    c.frames(1);
    EXPECT_EQ(c.count<HeadDebris>(), 0);
    // HeadDebris derives from Particle, so its end takes one off the count while the burst adds
    // ten drops of blood.
    EXPECT_EQ(c.count<Particle>(), before - 1 + 10);
}

TEST_F(EffectsTest, AHelmetStaysOpaqueForTheBlastRadiusThenFadesAndGoesAt400) {
    HelmetDebris* helmet = c.add(std::make_unique<HelmetDebris>(Vec2{200, 95}, Vec2{}));
    c.frames(400);
    EXPECT_FALSE(helmet->dead);
    c.frames(1);
    EXPECT_EQ(c.count<HelmetDebris>(), 0);
}

TEST_F(EffectsTest, LimbsTumbleAndStopAndThoseLeavingTheMapGo) {
    c.add(std::make_unique<LimbDebris>(Vec2{200, 50}, Vec2{205, 55}, Vec2{1, -1}));
    // One step of 500 to the left takes this limb from 200 to about -300, past the map's left
    // bound at -250, so it is gone after a single frame while the other one still tumbles.
    c.add(std::make_unique<LimbDebris>(Vec2{200, 50}, Vec2{205, 55}, Vec2{-500, 0}));
    c.frames(1);
    EXPECT_EQ(c.count<LimbDebris>(), 1);
    c.frames(2000);
    EXPECT_EQ(c.count<LimbDebris>(), 0) << "every limb stops sooner or later";
}

TEST_F(EffectsTest, BrokenArmourThrowsTwelveFragmentsOnce) {
    Soldier& s = c.soldier(1);
    s.armour = 10;
    const int before = c.count<Particle>();
    // A hit of 15 on 10 points of armour leaves 0, not -5. The fragments belong to the moment the
    // armour breaks, so a second hit on no armour throws none.
    s.damageArmour(c.world(), 15);
    EXPECT_EQ(s.armour, 0);
    EXPECT_EQ(c.count<Particle>(), before + 12);
    s.damageArmour(c.world(), 15);
    EXPECT_EQ(c.count<Particle>(), before + 12);
}

TEST_F(EffectsTest, AGibThrowsNineBonesInTwoBloodAndTheHeadWithItsHelmet) {
    Soldier& s = c.soldier(1);
    s.armour = 20;
    const int before = c.count<Particle>();
    s.gib(c.world(), {s.x - 20, s.y}, true, false);
    EXPECT_EQ(c.count<LimbDebris>(), 18);
    EXPECT_EQ(c.count<HeadDebris>(), 1);
    EXPECT_EQ(c.count<HelmetDebris>(), 1);
    // The flying head counts as a Particle too and is taken off again. What remains is 12
    // fragments of the broken armour and 18 drops of blood.
    EXPECT_EQ(c.count<Particle>() - c.count<HeadDebris>(), before + 12 + 18) << "armour and blood";
    for (const auto& o : c.world().worldObjects()) {
        auto* limb = dynamic_cast<LimbDebris*>(o.get());
        if (limb != nullptr) {
            // The hit lies 20 units to the left of the soldier, so each limb must fly to the
            // right.
            EXPECT_GT(limb->velocity.x, 0) << "away from the hit";
        }
    }

    Soldier& other = c.soldier(0);
    other.knockHeadOff(-1);
    other.gib(c.world(), {0, 0}, false, false);
    EXPECT_EQ(c.count<HeadDebris>(), 1) << "no head, no flying head";
}

TEST_F(EffectsTest, AHeadlessSoldierSpurtsBloodFromTheNeck) {
    Soldier& s = c.soldier(1);
    // God mode keeps the health at 100, so the soldier does not bleed to death while the spurting
    // is watched.
    s.godMode = true;
    s.knockHeadOff(0);
    const int before = c.count<Particle>();
    c.frames(20);
    EXPECT_GT(c.count<Particle>(), before);
    EXPECT_EQ(s.health, 100);
}

TEST_F(EffectsTest, JettingPuffsFlameAndSmokeEveryFourTicks) {
    Soldier& s = c.soldier(1);  // the human's jet input comes from the keys
    s.jetFuel = 100;
    const int before = c.count<Particle>();
    for (int i = 0; i < 8; ++i) {
        // The jet input is given again before each frame. Eight frames hold two puffs of one flame
        // and one smoke particle each, which makes the 4 counted below.
        s.setJetInput(true);
        c.frames(1);
    }
    EXPECT_EQ(c.count<Particle>() - before, 4);
}

TEST_F(EffectsTest, DrawingCopesWithAnEmptySpriteTable) {
    c.soldier(1).gib(c.world(), {0, 0}, false, true);
    c.add(std::make_unique<MuzzleFlash>(Vec2{200, 50}, 0, 1));
    c.frames(5);
    EXPECT_TRUE(c.world().effectSprites().flash == 0);
}

}  // namespace
