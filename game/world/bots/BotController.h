#pragma once

class GameWorld;
class Soldier;

// The mind of a bot, kept inside its soldier and run once per frame before the movement step.
// It has no map memory and no path finding: it walks along its platform, decides at an edge
// between jumping, jetting and walking off from where the other platforms lie, reacts to
// walls, camps now and then and fights the nearest enemy it can see. It acts only through the
// soldier's controls (the ones the human's input uses, plus setFacing) and the current
// weapon's fire operations, so bots and the human share one path through the soldier.
//
// "With chance c" is rand() modulo 100 <= c; "one half" is an odd rand(). Distances are map
// units and times ticks: sight lines shorter than 15 do not count; a held target is checked
// every fifth frame; the scan looks at two enemies a frame.
class BotController final {
public:
    static constexpr float kMinSight = 15;
    static constexpr float kStopNear = 50;
    static constexpr float kTurnFar = 100;
    static constexpr float kCampCrowd = 75;
    static constexpr float kHighestStep = 100;
    static constexpr float kWidestGap = 200;
    static constexpr float kHighWall = 70;
    static constexpr float kLowWall = 3;
    static constexpr float kDetonateReach = 250;
    static constexpr float kSniperCampRange = 400;
    static constexpr float kC4Range = 500;
    static constexpr float kGrenadeRange = 600;
    static constexpr float kFlamerRange = 200;
    static constexpr float kIdleAim = 10;
    static constexpr float kLobAim = 20;
    static constexpr int kRecheckFrames = 5;
    static constexpr int kScanBudget = 2;

    // At every spawn, after placing and arming: wander in a random direction, the first
    // decision after 0..300 ticks, no target, no jetting.
    void reset(Soldier& self);
    // One frame: navigation, the decision when it is due, target upkeep, weapon use.
    void think(Soldier& self, GameWorld& world);
    void navigate(Soldier& self, GameWorld& world);
    // Advances the target scan by up to two enemies.
    void findTarget(Soldier& self, GameWorld& world);
    // Turns the aim one step toward the target; true when it faces the target and the aim is
    // within accuracy degrees.
    bool aimAt(Soldier& self, const Soldier& target, float accuracy, float dt) const;
    // Stop and stay for 100..longest ticks, crouched or standing, unless a still soldier is near.
    void camp(Soldier& self, GameWorld& world, bool crouched, float longest);
    void startJet(const Soldier& self, float ticks);
    void stopJet() { jetTimer = 0; }

    float jumpTimer = 0;
    float decisionElapsed = 0;
    float decisionInterval = 0;
    int camping = 0;
    int target = -1;
    int scanCursor = 0;
    int candidate = -1;
    int recheckCount = kRecheckFrames;
    float jetTimer = 0;

private:
    void useWeapon(Soldier& self, GameWorld& world);
};
