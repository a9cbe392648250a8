#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/anim/AnimationState.h"
#include "game/anim/LowerPose.h"
#include "game/anim/UpperPose.h"
#include "game/platform/Geometry.h"
#include "game/weapons/Weapon.h"
#include "game/world/MoveDirection.h"
#include "game/world/Platform.h"
#include "game/world/Team.h"
#include "game/world/bots/BotController.h"

class GameWorld;

// Causes of death.
constexpr int kDeathShot = 0;
constexpr int kDeathExplosion = 1;
constexpr int kDeathFire = 2;
constexpr int kDeathFall = 3;
constexpr int kDeathJetpack = 4;
constexpr int kDeathBleeding = 5;

// Body parts a shot can hit.
constexpr int kBodyPartBody = 0;
constexpr int kBodyPartHead = 1;

// Seconds of death before the respawn, in ticks.
constexpr float kRespawnTime = 300;

// What a shot segment met on one soldier.
struct SoldierHit {
    bool hit = false;
    Vec2 point;
    float t = 1;
    int bodyPart = kBodyPartBody;
};

// One fighter of a match: the human (player index 0) or a bot. It moves against the platforms,
// poses its two body halves from their animations, flies with its jetpack, carries weapons and
// keeps its score. The world owns every soldier and calls update on the living and deadUpdate
// on the dead once per frame.
class Soldier final {
public:
    Soldier() = default;
    Soldier(Soldier&&) = default;
    Soldier& operator=(Soldier&&) = default;

    // Controls.
    void setMove(int direction);
    void jump();
    void toggleCrouch();
    void aimUp(float dt);
    void aimDown(float dt);
    void setFacing(int direction);
    void setJetInput(bool on) { jetInput = on; }
    void dropJetpack(GameWorld& world);
    void nextWeapon();
    void prevWeapon();
    // The weapon made, or null when one of that name was refilled or the table lacks the name.
    Weapon* pickUpWeapon(GameWorld& world, const std::string& sectionName);
    // The console's "give": health, armour/armor, head, jetpack, slowmo, all.
    void give(GameWorld& world, const std::string& what);
    void setSlowMotion(GameWorld& world, bool on);
    const std::string& displayName(const GameWorld& world) const;
    // For a bot a random one of its nicknames (its display name when it has none); for the
    // human the display name.
    const std::string& chatName(const GameWorld& world) const;
    // The bot controller's spawn reset and its frame; both do nothing for the human.
    void resetController();
    void think(GameWorld& world);

    // Spawn state: full health, no fuel, no armour, at the centre of the map bounds.
    void respawnReset(GameWorld& world);
    // The whole frame of a living soldier: controller, movement, posing, drawing, jetpack.
    void update(GameWorld& world);
    // Draws the soldier as the last update left it, changing nothing (a paused match).
    void drawStill(GameWorld& world);
    // Counts the death time; the world respawns the soldier when it reaches 300.
    void deadUpdate(GameWorld& world);
    // Drops every weapon and takes the one every spawn starts with.
    void giveFirstWeapon(GameWorld& world);

    // Damage and death.
    SoldierHit hitTest(const Segment& segment) const;
    void damage(GameWorld& world, float amount, int attacker, int cause);
    void damageArmour(GameWorld& world, float amount);
    void knockHeadOff(int attacker);
    void restoreHead();
    // Throws the armour off in pieces, away from the hit point when directional, harder when
    // strong.
    void shatterArmour(GameWorld& world, Vec2 hit, bool directional, bool strong);
    // The death burst: armour, limbs, blood and, while the soldier has it, the head.
    void gib(GameWorld& world, Vec2 hit, bool directional, bool strong);
    void die(GameWorld& world, int killer, int cause);
    // Called on the killer.
    void creditKill(GameWorld& world, Soldier& victim);

    Weapon* currentWeaponPtr() const;
    // Plays an arm animation once, then the arms return to "Normal".
    void playUpperOnce(int animation);
    // The other hand, where spent cases leave.
    Vec2 ejectionPoint() const { return upperPose.point[UpperPose::kHandB]; }
    // The health the health bar and the HUD show.
    int displayedHealth() const { return int(health * maxHealth / 100); }
    // Pickups: every weapon refilled; health, armour and fuel raised, not above their limits.
    void refillWeapons();
    void addHealth(float amount);
    void addArmour(float amount);
    void addJetFuel(float amount);
    // The hand point of the placed upper pose, where the weapon is held.
    Vec2 handPoint() const { return upperPose.point[UpperPose::kHandA]; }
    Vec2 position() const { return {x, y}; }
    // Soldier 0: the player at this machine, or the place a network match gives the host's
    // person (a dedicated host's bot keeps it). Its name is the player name.
    bool isHuman() const { return playerIndex == 0; }
    // Whether the soldier's chat lines and replies come from its bot: not while it is soldier 0
    // nor while a person across the network drives it. Alike on every peer of a match.
    bool botChats(const GameWorld& world) const;
    // Whether this machine's camera and HUD follow the soldier: its name is bold, its pickups
    // sound and show, its health bar shows on every hit, and "You fragged" is said to it.
    bool viewedHere(const GameWorld& world) const;

    UpperPose upperPose;
    LowerPose lowerPose;
    std::string name = "Bot";
    float healthBarTime = 0;
    bool slowMotionOn = false;
    int killerIndex = -1;
    int lastVictimIndex = -1;
    bool greeted = true;
    bool godMode = false;
    int lastAttackerIndex = -1;
    float bleedTimer = 0;
    int score = 0;
    // Kills of enemies credited to this soldier, for the match report.
    int kills = 0;
    int rank = 0;
    float deathTime = 0;
    float health = 100;
    float maxHealth = 100;
    float jetFuel = 0;
    bool jetInput = false;
    float jetEffectTimer = 0;
    float armour = 0;
    bool hasHead = true;
    bool hasHelmet = true;
    AnimationState upperAnimation;
    AnimationState lowerAnimation;
    bool alive = false;
    bool crouched = false;
    float x = 0;
    float y = 0;
    float vx = 0;
    float vy = 0;
    float aimAngle = 0;
    const Platform* standingOn = nullptr;
    int moveDirection = kMoveNone;
    int facing = kMoveLeft;
    std::vector<std::unique_ptr<Weapon>> weapons;
    int currentWeapon = 0;
    int team = kTeamNone;
    bool hitThisFrame = false;
    bool wallTouched = false;
    const Platform* wallPlatform = nullptr;
    bool jumpFlag = false;
    int playerIndex = 0;
    // The bot definition of the world's rotation; the human never has one and stays at -1.
    int botDefinitionIndex = -1;
    BotController controller;
    // Bot chat: the line waiting to be said (at most one), the ticks to the next misc line and
    // to the next chance to speak, and the definition's nicknames.
    std::vector<std::string> chatQueue;
    float chatMiscTimer = 0;
    float chatSpeakTimer = 0;
    std::vector<std::string> nicknames;
    // Map units walked and flown, for the match report.
    double distanceMoved = 0;

private:
    void moveStep(GameWorld& world, float dt);
    void placeBody();
    void drawBody(GameWorld& world);
    void jetpackStep(GameWorld& world, float dt);
    void drawJetpack(GameWorld& world);
    void drawHead(GameWorld& world);
    void drawWeapon(GameWorld& world);
    void bleed(GameWorld& world);
    void drawLabel(GameWorld& world, float dt);
    void dropJetpackAt(GameWorld& world, float px, float py);
    void jetPuffs(GameWorld& world, Vec2 nozzle);
    Vec2 debrisVelocity(Vec2 u, bool aimX, bool aimY, bool directional, bool strong, float calm) const;
    Vec2 nozzlePoint() const;
};
