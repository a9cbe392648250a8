/*
 * Turns what a bot senses into presses on its soldier's controls and weapon. Each frame think runs
 * navigate first, then the decision if it is due, then looks for a target or keeps the one it has,
 * and uses the weapon last, so later steps can override the movement chosen by earlier ones. The
 * steps share the controller's fields: target is a soldier index with -1 for none, candidate and
 * scanCursor carry an unfinished search into the next frame, and decisionElapsed against
 * decisionInterval decides how long walking or camping lasts. reset prepares these at a spawn.
 */
#include "game/world/bots/BotController.h"

#include <cmath>

#include "game/platform/Random.h"
#include "game/soldier/Soldier.h"
#include "game/weapons/C4Charge.h"
#include "game/weapons/Explosion.h"
#include "game/world/GameWorld.h"

namespace {

bool oneHalf() {
    return randomInt() % 2 == 1;
}

int randomDirection() {
    return randomInt() % 2 + 1;
}

void crouch(Soldier& s) {
    // toggleCrouch flips the state, so without the test a second call would stand the soldier up
    // again.
    if (!s.crouched) s.toggleCrouch();
}

void standUp(Soldier& s) {
    if (s.crouched) s.toggleCrouch();
}

int kindOf(const Soldier& s) {
    const Weapon* weapon = s.currentWeaponPtr();
    // With -1 for empty hands, callers can compare kinds without a null test of their own.
    return weapon != nullptr ? weapon->kind() : -1;
}

float distanceTo(const Soldier& s, Vec2 p) {
    return distance(s.x, s.y, p.x, p.y);
}

}  // namespace

void BotController::reset(Soldier& self) {
    camping = 0;
    self.setMove(randomDirection());
    decisionInterval = random(0, 300);
    decisionElapsed = 0;
    target = -1;
    candidate = -1;
    scanCursor = 0;
    recheckCount = kRecheckFrames;
    jetTimer = 0;
}

void BotController::startJet(const Soldier& self, float ticks) {
    // Without fuel a running timer is left as it is; navigate sets it to 0.
    if (self.jetFuel > 0) jetTimer = ticks;
}

void BotController::think(Soldier& self, GameWorld& world) {
    const float dt = world.services().frameDelta();
    const BotDefinition& def = world.botDefinition(self.botDefinitionIndex);
    decisionElapsed += dt;
    // A camp begun in here zeroes decisionElapsed, so the decision below cannot undo it in the
    // same frame.
    navigate(self, world);

    if (decisionElapsed > decisionInterval) {
        decisionElapsed = 0;
        // In team games camping starts at walls instead, in navigate, so there this branch is
        // skipped and each decision sends the bot walking.
        if (!world.teamGame() && gRandom.chance(def.camp)) {
            float ahead = self.facing == kMoveLeft ? self.x - kBlastRadius : self.x + kBlastRadius;
            // A blocked look-ahead changes nothing: the bot keeps its state for another interval.
            if (!world.segmentBlocked(Segment{self.x, self.y, ahead, self.y}))
                camp(self, world, self.crouched, 500);
        } else {
            // Also the way out of a camp: once its interval is over, a decision that lands here
            // clears the flag, picks a direction and stands the bot up.
            decisionInterval = random(50, 200);
            camping = 0;
            self.setMove(randomDirection());
            standUp(self);
        }
        if (randomInt() % 3 == 0) self.nextWeapon();
    }

    if (target < 0) {
        findTarget(self, world);
        // Fighting may have stopped the bot; with the target gone it has to be set walking again
        // unless it is camping.
        if (camping == 0 && self.moveDirection == kMoveNone) self.setMove(randomDirection());
    } else {
        // Clears the search while a target is held, so that losing it starts a scan from the first
        // soldier.
        candidate = -1;
        scanCursor = 0;
        const Soldier& t = world.soldier(target);
        if (!t.alive) {
            target = -1;
        } else {
            // Set to 5 when the target is taken, the count reaches 0 on the fifth frame. Between
            // checks a target that slips behind a wall is still held.
            if (--recheckCount <= 0) {
                recheckCount = kRecheckFrames;
                Segment sight{self.x, self.y, t.x, t.y};
                if (world.segmentBlocked(sight) || distanceTo(self, t.position()) < kMinSight) target = -1;
            }
            // The check above may just have dropped the target.
            if (target >= 0) {
                float dx = t.x - self.x;
                if (self.standingOn != nullptr && std::fabs(dx) > kStopNear && std::fabs(dx) < kBlastRadius)
                    self.setMove(kMoveNone);
                // A walking bot does not turn for a target within 100, so it can pass one without
                // flipping back and forth; a standing bot turns at any distance.
                if (std::fabs(dx) > kTurnFar || self.moveDirection == kMoveNone)
                    self.setFacing(t.x > self.x ? kMoveRight : kMoveLeft);
            }
        }
    }

    // The start pistol is left for anything better; with nothing else this wraps to itself.
    if (kindOf(self) == WeaponKind::kPlatinum) self.nextWeapon();
    useWeapon(self, world);

    // Looked up again because useWeapon may have switched weapons.
    if (const Weapon* weapon = self.currentWeaponPtr(); weapon != nullptr && weapon->ammo == 0) {
        int kind = weapon->kind();
        if (kind == WeaponKind::kPlatinum)
            self.currentWeaponPtr()->secondaryPressed(self, world);
        else if (kind == WeaponKind::kM4 || kind == WeaponKind::kFlamer)
            self.nextWeapon();
    }
    // navigate has already used the contact this frame; left set, it would make the bot react to
    // an old wall in the next one.
    self.wallTouched = false;
    self.wallPlatform = nullptr;
}

// Every test looks the weapon up again, so a switch made by one is seen by the next.
void BotController::useWeapon(Soldier& self, GameWorld& world) {
    const float dt = world.services().frameDelta();
    const BotDefinition& def = world.botDefinition(self.botDefinitionIndex);
    auto weapon = [&self] { return self.currentWeaponPtr(); };
    if (weapon() == nullptr) return;

    if (target < 0) {
        int kind = kindOf(self);
        if (kind == WeaponKind::kGrenadeLauncher) {
            if (!world.teamGame()) {
                // The aim climbs to 20 for a lob, and firing goes on meanwhile.
                if (self.aimAngle < kLobAim) self.aimUp(dt);
                weapon()->fireHeld(self, world);
            }
        } else if (kind == WeaponKind::kC4) {
            // Comparing with the frame time keeps the rate independent of the frame rate: a dt of
            // 1 passes about once in 500 frames, a dt of 2 twice as often.
            if (dt > random(0, 500)) weapon()->firePressed(self, world);
        } else if (self.aimAngle > kIdleAim) {
            self.aimDown(dt);
            if (self.aimAngle < 0) self.aimAngle = 0;
        } else if (self.aimAngle < kIdleAim) {
            // From -5 the aim climbs step by step and is set to 0 in the frame that would carry it
            // past.
            self.aimUp(dt);
            if (self.aimAngle > 0) self.aimAngle = 0;
        }
        return;
    }

    const Soldier& t = world.soldier(target);
    const float d = distanceTo(self, t.position());
    if (kindOf(self) == WeaponKind::kScopedRifle && self.standingOn != nullptr) {
        const Platform& p = *self.standingOn;
        // At the edge means less than 10 units from the end it faces: with p.left at 100 and x at
        // 105, 100 > 95 holds.
        bool atEdge = (self.facing == kMoveLeft && p.left > self.x - 10) ||
                      (self.facing == kMoveRight && p.right < self.x + 10);
        if (atEdge && d > kSniperCampRange && gRandom.chance(def.camp))
            camp(self, world, self.crouched, 1200);
    }
    if (kindOf(self) == WeaponKind::kC4) {
        if (d >= kC4Range) {
            self.nextWeapon();
        } else {
            for (const auto& object : world.worldObjects()) {
                // The kind is a cheap filter; the cast after it still guards the access to the
                // charge's position.
                if (object->kind() != 9) continue;
                const auto* charge = dynamic_cast<const C4Charge*>(object.get());
                if (charge == nullptr) continue;
                float fromBot = distanceTo(self, charge->position);
                float fromTarget = distance(charge->position.x, charge->position.y, t.x, t.y);
                // Pressed when the target is inside the blast radius of the charge and the bot is
                // outside it, yet within 250 of the charge.
                if (fromBot < kDetonateReach && fromBot > kBlastRadius && fromTarget < kBlastRadius) {
                    weapon()->secondaryPressed(self, world);
                    // Leaving at once also means the loop does not go on over a list the press may
                    // have changed.
                    break;
                }
            }
        }
    }
    int kind = kindOf(self);
    if (kind == WeaponKind::kGrenadeLauncher) {
        // Smaller y is higher up. A moving bot gives the launcher up for a target above it or
        // beyond 600; a standing one keeps it.
        if ((t.y < self.y || d > kGrenadeRange) && self.moveDirection != kMoveNone)
            self.nextWeapon();
        else if (!world.teamGame())
            weapon()->fireHeld(self, world);
    } else if (kind == WeaponKind::kC4) {
        weapon()->firePressed(self, world);
    } else if (aimAt(self, t, def.accuracy, world.services().frameDelta())) {
        if (kind == WeaponKind::kFlamer) {
            if (d < kFlamerRange) weapon()->fireHeld(self, world);
        } else if (kind == WeaponKind::kM4 || kind == WeaponKind::kScopedRifle) {
            weapon()->fireHeld(self, world);
        } else if (random(0, 100) <= 10) {
            // Other weapons fire on roughly one frame in ten once the aim is good. Both calls are
            // made, and the weapon is tested in between because the first may leave the soldier
            // without one.
            weapon()->fireHeld(self, world);
            if (weapon() != nullptr) weapon()->firePressed(self, world);
        }
    }
}

void BotController::navigate(Soldier& self, GameWorld& world) {
    const float dt = world.services().frameDelta();
    const BotDefinition& def = world.botDefinition(self.botDefinitionIndex);
    if (jetTimer > 0) {
        jetTimer = std::max(0.0f, jetTimer - dt);
        self.setJetInput(true);
        if (self.jetFuel <= 0) jetTimer = 0;
        // Above the top of the map the jet is cut, so the bot comes down again.
        if (self.y < world.bounds().top) jetTimer = 0;
    }

    if (self.standingOn != nullptr) {
        const Platform& p = *self.standingOn;
        bool atEdge = false;
        bool canJump = false;
        bool canDrop = false;
        if (p.left > self.x && self.moveDirection == kMoveLeft) {
            atEdge = true;
            for (const Platform& q : world.map().platforms()) {
                if (q.top <= p.top) {
                    // With p.left 500 and p.top 300, a platform from 200 to 350 at top 250
                    // qualifies: the step is 50, under 100, and the gap 150, under 200. The
                    // platform itself drops out because its left is not less than its own.
                    if (p.top - q.top < kHighestStep && q.left < p.left && p.left - q.right < kWidestGap)
                        canJump = true;
                } else if (q.left < p.left && p.left < q.right) {
                    // A lower platform that lies beneath the edge catches a bot that simply walks
                    // off.
                    canDrop = true;
                }
            }
        } else if (p.right < self.x && self.moveDirection == kMoveRight) {
            // Walking right only lower platforms count; the asymmetry is part of how bots move.
            atEdge = true;
            for (const Platform& q : world.map().platforms()) {
                if (q.top <= p.top) continue;
                if (q.left < p.right && p.right < q.right)
                    canDrop = true;
                else if (q.right > p.right && q.left - p.right < kWidestGap)
                    canJump = true;
            }
        }
        if (atEdge) {
            if (canJump && canDrop) {
                // Clearing the flag skips the jump and the jet below, so the bot walks off and
                // drops.
                if (oneHalf()) self.jumpFlag = false;
                if (self.jumpFlag) {
                    if (self.jetFuel > 0 && oneHalf())
                        startJet(self, random(100, 500));
                    else
                        self.jump();
                }
            } else if (canDrop) {
                // No jump here: without the jet the bot keeps walking and falls to the platform
                // below.
                if (self.jetFuel > 0 && oneHalf()) startJet(self, random(100, 500));
            } else if (canJump) {
                if (self.jetFuel > 0 && oneHalf())
                    startJet(self, random(100, 500));
                else
                    self.jump();
            } else {
                // Nothing to reach and nothing below: turning round keeps the bot on its platform.
                self.setMove(self.moveDirection == kMoveLeft ? kMoveRight : kMoveLeft);
            }
        }
    }

    if (self.wallTouched && self.standingOn != nullptr && self.wallPlatform != nullptr) {
        const Platform& w = *self.wallPlatform;
        // With y at 400, a wall top at 320 is too high (390 < 400) and the bot turns; at 350 it
        // turns half the time and otherwise camps or jumps.
        if (w.top + kHighWall < self.y || oneHalf()) {
            self.setMove(self.facing == kMoveLeft ? kMoveRight : kMoveLeft);
            if (world.teamGame() && gRandom.chance(def.camp)) camp(self, world, self.crouched, 500);
        } else {
            int r = randomInt() % 100;
            if (r <= def.camp && w.top + kLowWall < self.y)
                camp(self, world, false, 500);
            else
                self.jump();
        }
    }

    jumpTimer -= dt;
    // Besides the random hop every 300 to 1500 ticks, a hit makes a moving bot jump; either way
    // the timer starts anew.
    if (jumpTimer <= 0 || (self.hitThisFrame && self.moveDirection != kMoveNone)) {
        jumpTimer = random(300, 1500);
        self.jump();
    }
    self.hitThisFrame = false;
}

void BotController::findTarget(Soldier& self, GameWorld& world) {
    int budget = kScanBudget;
    const int count = world.soldierCount();
    const bool scoped = kindOf(self) == WeaponKind::kScopedRifle;
    int i = std::max(0, scanCursor);
    for (; i < count; ++i) {
        if (i == self.playerIndex) continue;
        const Soldier& other = world.soldier(i);
        if (!other.alive) continue;
        if (other.team == self.team && other.team != kTeamNone) continue;
        // Soldiers skipped above cost nothing. With enemies 1 to 4, the first frame tests 1 and 2
        // and stops at 3, which is still untested, so the scan resumes there.
        if (--budget < 0) break;
        Vec2 aim = scoped ? other.lowerPose.point[0] : other.position();
        Segment sight{self.x, self.y, aim.x, aim.y};
        if (distanceTo(self, aim) < kMinSight || world.segmentBlocked(sight)) continue;
        // Both distances are measured now, as the candidate may have been found frames ago and
        // moved since.
        if (candidate < 0 ||
            distanceTo(self, other.position()) < distanceTo(self, world.soldier(candidate).position()))
            candidate = i;
    }
    if (i < count) {
        scanCursor = i;
        return;
    }
    // The candidate may have died in the frames the scan took.
    if (candidate >= 0 && world.soldier(candidate).alive) {
        target = candidate;
        recheckCount = kRecheckFrames;
    }
    // A finished scan starts the next one from nothing, so a candidate that died meanwhile
    // cannot hide the living.
    candidate = -1;
    scanCursor = 0;
}

bool BotController::aimAt(Soldier& self, const Soldier& t, float accuracy, float dt) const {
    const bool scoped = kindOf(self) == WeaponKind::kScopedRifle && t.hasHead;
    const Vec2 p = scoped ? t.lowerPose.point[0] : t.position();
    // Stays 0 while the target is behind the bot, so the aim levels out until it turns.
    float v = 0;
    if (self.facing == kMoveRight && p.x > self.x)
        v = -segmentAngle(self.x, self.y, p.x, p.y);
    else if (self.facing == kMoveLeft && p.x < self.x)
        v = segmentAngle(self.x, self.y, p.x, p.y);
    if (self.aimAngle > v) {
        self.aimDown(dt);
        // Stops the step at the wanted angle; without this the aim would swing around it.
        if (self.aimAngle < v) self.aimAngle = v;
    } else if (self.aimAngle < v) {
        self.aimUp(dt);
        if (self.aimAngle > v) self.aimAngle = v;
    }
    bool inFront = (self.facing == kMoveLeft && p.x < self.x) || (self.facing == kMoveRight && p.x > self.x);
    // With accuracy 5, a wanted angle of 12 and an aim of 8 count as on target, being 4 apart.
    return inFront && std::fabs(v - self.aimAngle) <= accuracy;
}

void BotController::camp(Soldier& self, GameWorld& world, bool crouched, float longest) {
    for (int i = 0; i < world.soldierCount(); ++i) {
        if (i == self.playerIndex) continue;
        const Soldier& other = world.soldier(i);
        // Soldiers of either side count. The return comes before any change, so a refused camp
        // leaves movement and timers as they were.
        if (other.alive && other.moveDirection == kMoveNone &&
            distanceTo(self, other.position()) < kCampCrowd)
            return;
    }
    if (crouched)
        crouch(self);
    else
        standUp(self);
    // Keeps think from setting the bot walking again while it has no target.
    camping = 1;
    decisionElapsed = 0;
    decisionInterval = random(100, longest);
    self.setMove(kMoveNone);
    // Otherwise navigate would go on pressing the jet until the timer ran out.
    stopJet();
}
