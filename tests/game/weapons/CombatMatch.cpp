/*
 * Sets up small matches in which a test can fire one weapon under known conditions. The
 * constructor hands the weapon table to the headless match, and arm later picks a section of it by
 * name, so a test works with a weapon built by the world itself. Placing a soldier advances the
 * whole match, so the order of the set-up calls in a test matters.
 */
#include "tests/game/weapons/CombatMatch.h"

#include <gtest/gtest.h>

const char* const kCombatTable =
    "[Platinum]\nTemplate=Platinum\nName=Pistol\nSprite=pistol\nHand=0,0\nFire=-10,0\nAmmo=8\nROF=10\n"
    "Power=20,14\nAccuracy=0\nFireSound=Pistol.wav\n[End]\n"
    "[M4]\nTemplate=M4\nName=Rifle\nSprite=m4\nHand=0,0\nFire=-10,0\nAmmo=50\nROF=10\nPower=11,8\nAccuracy="
    "0\n"
    "Cannon=False\nFireSound=M4.wav\nBulletSprite=\nRange=60\n[End]\n"
    "[Cannon]\nTemplate=M4\nName=Cannon\nSprite=cannon\nHand=0,0\nFire=-10,0\nAmmo=20\nROF=10\nPower=25,20\n"
    "Accuracy=0\nCannon=True\nFireSound=M4.wav\nBulletSprite=\nRange=80\n[End]\n"
    "[SR]\nTemplate=SR\nName=Sniper\nSprite=sr\nHand=0,0\nFire=-10,0\nAmmo=10\nROF=10\nPower=80,50\n"
    "Accuracy=0\nFireSound=SR.wav\n[End]\n"
    "[SG]\nTemplate=SG\nName=Shotgun\nSprite=sg\nHand=0,0\nFire=-10,0\nAmmo=10\nROF=10\nNumPellets=9\n"
    "Power=7.5,2.5\nSpread=0\nFireSound=SG.wav\n[End]\n"
    "[GL]\nTemplate=GL\nName=Launcher\nSprite=gl\nHand=0,0\nFire=-10,0\nAmmo=10\nROF=10\n[End]\n"
    "[RL]\nTemplate=RL\nName=Rockets\nSprite=rl\nHand=0,0\nFire=-10,0\nAmmo=10\nROF=10\n[End]\n"
    "[Flamer]\nTemplate=Flamer\nName=Flamer\nSprite=fl\nHand=0,0\nFire=-10,0\nAmmo=300\nROF=3\nPower=1.5\n"
    "Accuracy=0\n[End]\n"
    "[Blaster]\nTemplate=Blaster\nName=Blaster\nSprite=bl\nHand=0,0\nFire=-10,0\nAmmo=0\n[End]\n"
    "[C4]\nTemplate=C4\nName=C4\nSprite=c4\nHand=0,0\nFire=-10,0\nAmmo=5\nROF=10\n[End]\n"
    "[Sapper]\nTemplate=Sapper\nName=Sapper\nSprite=sp\nHand=0,0\nFire=-10,0\nAmmo=100\n[End]\n";

CombatMatch::CombatMatch(const GameMap& map, CombatSetup setup)
    : match(map, {.players = setup.players, .gameType = setup.gameType, .weaponTable = kCombatTable}) {
    match.spawnAll();
    match.frames(10);
}

// Velocity, movement and aim are cleared so that nothing left from an earlier step moves the
// soldier. The frame at the end runs the whole match, so bullets in flight and the timers of other
// objects advance by a tick too.
void CombatMatch::place(int index, float x, int facing) {
    Soldier& s = soldier(index);
    s.x = x;
    s.y = 88;
    s.vx = s.vy = 0;
    s.setMove(kMoveNone);
    s.facing = facing;
    s.aimAngle = 0;
    frames(1);
}

Weapon& CombatMatch::arm(int index, const std::string& section) {
    Soldier& s = soldier(index);
    // The old weapons are destroyed here, so a reference from an earlier arm of the same soldier
    // is no longer valid.
    s.weapons.clear();
    std::unique_ptr<Weapon> weapon = world().createWeapon(section);
    EXPECT_NE(weapon, nullptr) << section;
    s.weapons.push_back(std::move(weapon));
    s.currentWeapon = 0;
    return *s.weapons[0];
}

GameMap walledMap() {
    GameMap map = floorMap();
    map.addPlatform(190, 0, 210, 100);
    // The bounds are derived from the platforms, so they are worked out again after one is added.
    map.recomputeBounds();
    return map;
}
