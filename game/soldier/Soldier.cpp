/*
 * Runs one soldier: its controls, movement, body, weapons, wounds and death. The control methods
 * set fields that update reads; update then moves the soldier in sub-steps, places the two poses
 * in the map, draws them and burns jet fuel. Drawing, hitTest and gib work from the placed poses,
 * so they need a placeBody before them. Health runs out through damage or bleed, and these, like a
 * fall, end in die, after which deadUpdate counts the time to the respawn. Points for a kill come
 * from creditKill, the loss for a suicide from die.
 */
#include "game/soldier/Soldier.h"

#include <algorithm>
#include <cmath>

#include "game/anim/AnimationSet.h"
#include "game/anim/Playback.h"
#include "game/anim/PoseDrawing.h"
#include "game/anim/PoseTransform.h"
#include "game/platform/Random.h"
#include "game/platform/Renderer.h"
#include "game/soldier/AimRule.h"
#include "game/weapons/DroppedJetpack.h"
#include "game/weapons/HeadDebris.h"
#include "game/weapons/HelmetDebris.h"
#include "game/weapons/LimbDebris.h"
#include "game/weapons/Particle.h"
#include "game/weapons/TracePush.h"
#include "game/weapons/WorldCamera.h"
#include "game/world/Collision.h"
#include "game/world/GameWorld.h"

namespace {

// Map y grows downwards, so a negative speed rises.
constexpr float kJumpSpeed = -4.5f;
constexpr float kJetThrust = 0.05f;
constexpr float kJetClimbLimit = -2;
// A full tank of 100 lasts about 833 ticks of thrust.
constexpr float kJetFuelPerTick = 0.12f;
constexpr float kHealthBarTime = 50;

// A frame of a stalled machine can last seconds. The movement of such a frame is cut to one
// second and run in steps of at most four ticks, so velocities stay bounded and every sub-step
// sweeps a short distance; ordinary frames take one step exactly as before.
constexpr float kMaxMoveTicks = 80;
constexpr float kMaxSubStep = 4;

const Colour kBlack = makeColour(0, 0, 0, 255);

// The sentence announcing a death, empty when the cause has none.
std::string deathMessage(int cause, bool suicide, const std::string& victim, const std::string& killer) {
    const std::string v = "# [ " + victim;
    if (suicide) {
        switch (cause) {
            case kDeathExplosion:
                return v + " blew himself up ]";
            case kDeathFire:
                return v + " flame-grilled his own nuts ]";
            case kDeathFall:
                return v + " missed his step ]";
            case kDeathJetpack:
                return v + " fell on his own jetpack ]";
            default:
                return "";
        }
    }
    // A fall has no sentence here: moveStep names the soldier as its own killer, so falls take the
    // branch above.
    switch (cause) {
        case kDeathShot:
            return v + " got fragged by " + killer + " ]";
        case kDeathExplosion:
            return v + "'s innards were rearranged by " + killer + " ]";
        case kDeathFire:
            return v + " was incinerated by " + killer + " ]";
        case kDeathJetpack:
            return v + " tried to catch " + killer + "'s jetpack ]";
        case kDeathBleeding:
            return v + " was decapitated by " + killer + " ]";
        default:
            return "";
    }
}

Vec2 midpoint(Vec2 a, Vec2 b) {
    return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

}  // namespace

void Soldier::setMove(int direction) {
    if (!alive) return;
    // In the air the legs are left alone, since update gives an airborne soldier the jetting
    // animation.
    if (direction != moveDirection && standingOn != nullptr) {
        int legs = direction == kMoveNone ? (crouched ? kLowerCrouched : kLowerStanding)
                                          : (crouched ? kLowerCrouchMove : kLowerRunning);
        setAnimation(lowerAnimation, legs, AnimationState::kLoop);
    }
    if (direction != kMoveNone) facing = direction;
    moveDirection = direction;
}

void Soldier::jump() {
    if (crouched) return;
    // The flag is raised in the air too, while the upward speed is given only from the ground.
    jumpFlag = true;
    if (standingOn != nullptr) vy = kJumpSpeed;
}

void Soldier::toggleCrouch() {
    // Off the ground there is no crouching; update also clears crouched there.
    if (standingOn == nullptr) return;
    crouched = !crouched;
    bool moving = moveDirection != kMoveNone;
    int legs =
        crouched ? (moving ? kLowerCrouchMove : kLowerCrouched) : (moving ? kLowerRunning : kLowerStanding);
    setAnimation(lowerAnimation, legs, AnimationState::kLoop);
}

namespace {

// Aim turns one degree a tick, half that through an open rifle scope: two ticks give 2 degrees, or
// 1 when scoped.
float aimStep(const Soldier& soldier, float dt) {
    float s = dt;
    const Weapon* weapon = soldier.currentWeaponPtr();
    if (weapon != nullptr && weapon->kind() == kWeaponScopedRifle && weapon->isScoped()) s /= 2;
    return s;
}

}  // namespace

void Soldier::aimUp(float dt) {
    aimAngle = std::min(kAimLimit, aimAngle + aimStep(*this, dt));
}

void Soldier::aimDown(float dt) {
    aimAngle = std::max(-kAimLimit, aimAngle - aimStep(*this, dt));
}

void Soldier::setFacing(int direction) {
    facing = direction;
    if (moveDirection != kMoveNone) moveDirection = direction;
}

void Soldier::dropJetpack(GameWorld& world) {
    if (jetFuel <= 0) return;
    // Fuel above zero is what having a jetpack means, so emptying it takes the pack off; otherwise
    // the soldier would keep a pack it has dropped.
    jetFuel = 0;
    dropJetpackAt(world, facing == kMoveRight ? x - 4 : x + 4, y + 2);
}

void Soldier::dropJetpackAt(GameWorld& world, float px, float py) {
    world.addWorldObject(std::make_unique<DroppedJetpack>(playerIndex, Vec2{px, py}, Vec2{0, 0}), 0);
}

void Soldier::nextWeapon() {
    if (weapons.empty()) return;
    currentWeapon = (currentWeapon + 1) % int(weapons.size());
}

void Soldier::prevWeapon() {
    if (weapons.empty()) return;
    currentWeapon = currentWeapon <= 0 ? int(weapons.size()) - 1 : currentWeapon - 1;
}

// Returns the weapon only when a new one joins the list, which owns it; null means that a weapon
// of that name was refilled or none could be made.
Weapon* Soldier::pickUpWeapon(GameWorld& world, const std::string& sectionName) {
    for (auto& weapon : weapons) {
        if (weapon->sectionName == sectionName) {
            weapon->ammo = weapon->capacity;
            return nullptr;
        }
    }
    std::unique_ptr<Weapon> weapon = world.createWeapon(sectionName);
    if (weapon == nullptr) return nullptr;
    const Weapon* current = currentWeaponPtr();
    // The new weapon is taken in hand only while the soldier holds the Platinum; otherwise it
    // waits at the end of the list.
    bool switchTo = current != nullptr && current->kind() == kWeaponPlatinum;
    Weapon* made = weapon.get();
    weapons.push_back(std::move(weapon));
    if (switchTo) currentWeapon = int(weapons.size()) - 1;
    return made;
}

void Soldier::refillWeapons() {
    for (auto& weapon : weapons) weapon->ammo = weapon->capacity;
}

void Soldier::addHealth(float amount) {
    health = std::min(maxHealth, health + amount);
}

void Soldier::addArmour(float amount) {
    armour = std::min(100.0f, armour + amount);
}

// Since fuel stands for the pack, fuel given to a soldier without one also gives it a jetpack.
void Soldier::addJetFuel(float amount) {
    jetFuel = std::min(100.0f, jetFuel + amount);
}

void Soldier::give(GameWorld& world, const std::string& what) {
    if (what == "health") {
        health = maxHealth;
    } else if (what == "armour" || what == "armor") {
        armour = 100;
    } else if (what == "head") {
        restoreHead();
    } else if (what == "jetpack") {
        jetFuel = 100;
    } else if (what == "all") {
        health = maxHealth;
        armour = 100;
        restoreHead();
        jetFuel = 100;
        // The old weapons are destroyed here, so pointers from currentWeaponPtr or pickUpWeapon
        // are dead afterwards.
        weapons.clear();
        for (const std::string& section : world.weaponSectionNames())
            if (std::unique_ptr<Weapon> weapon = world.createWeapon(section))
                weapons.push_back(std::move(weapon));
        currentWeapon = 0;
    }
}

void Soldier::setSlowMotion(GameWorld& world, bool on) {
    // The speed target is not the soldier's own, and die calls this for bots too, so a bot's death
    // must not reset it.
    if (!isHuman()) return;
    slowMotionOn = on;
    world.services().setSpeedTarget(on ? 0.25f : 1.0f);
}

const std::string& Soldier::displayName(const GameWorld& world) const {
    return isHuman() ? world.services().playerName() : name;
}

bool Soldier::botChats(const GameWorld& world) const {
    return !isHuman() && world.personInput(playerIndex) == nullptr;
}

bool Soldier::viewedHere(const GameWorld& world) const {
    return playerIndex == world.viewedSoldier();
}

const std::string& Soldier::chatName(const GameWorld& world) const {
    if (!botChats(world) || nicknames.empty()) return displayName(world);
    return nicknames[std::size_t(gRandom.choice(int(nicknames.size())))];
}

void Soldier::resetController() {
    if (!isHuman()) controller.reset(*this);
}

void Soldier::think(GameWorld& world) {
    // The controller drives the bots' soldiers: neither soldier 0 while the person at this
    // machine plays it nor a soldier a person across the network has taken over. Soldier 0
    // without a person (a dedicated host's) is a bot like the others.
    const bool person = world.personInput(playerIndex) != nullptr || (isHuman() && !world.lockstep());
    if (!person && world.botsThink()) controller.think(*this, world);
}

// Score, kills and the weapon list are left as they are; giveFirstWeapon replaces the weapons.
void Soldier::respawnReset(GameWorld& world) {
    healthBarTime = 0;
    jetEffectTimer = 0;
    jetFuel = 0;
    jetInput = false;
    slowMotionOn = false;
    lastAttackerIndex = -1;
    bleedTimer = 0;
    controller.jumpTimer = random(200, 1000);
    jumpFlag = true;
    crouched = false;
    setAnimation(lowerAnimation, kLowerStanding, AnimationState::kLoop);
    setAnimation(upperAnimation, kUpperNormal, AnimationState::kLoop);
    deathTime = 0;
    health = 100;
    maxHealth = 100;
    armour = 0;
    hasHead = true;
    hasHelmet = true;
    alive = true;
    Vec2 centre = world.map().boundsCentre();
    x = centre.x;
    y = centre.y;
    vx = 0;
    vy = 0;
    standingOn = nullptr;
    moveDirection = kMoveNone;
    facing = kMoveLeft;
    aimAngle = 0;
    currentWeapon = 0;
    // The hello is said only while greeted is true, and the flag is cleared below, so a later
    // reset says none unless it is set again.
    if (greeted) world.soldierSays(*this, kChatHello);
    greeted = false;
}

void Soldier::giveFirstWeapon(GameWorld& world) {
    if (!isHuman() && botDefinitionIndex == -1) world.assignDefinition(*this);
    weapons.clear();
    if (std::unique_ptr<Weapon> weapon = world.createWeapon("Platinum")) weapons.push_back(std::move(weapon));
    currentWeapon = 0;
}

void Soldier::playUpperOnce(int animation) {
    setAnimation(upperAnimation, animation, kUpperNormal);
}

Weapon* Soldier::currentWeaponPtr() const {
    // An empty list or an index out of range gives null, which callers must check.
    if (currentWeapon < 0 || currentWeapon >= int(weapons.size())) return nullptr;
    return weapons[std::size_t(currentWeapon)].get();
}

void Soldier::update(GameWorld& world) {
    // dt is the whole frame, for animation, fuel and timers; movement uses moveDt, cut to 80
    // ticks.
    const float dt = world.services().frameDelta();
    const float moveDt = std::min(dt, kMaxMoveTicks);
    world.botChatTimers(*this);
    think(world);

    // standingOn still holds the result of the last movement here. A soldier back on the ground
    // swaps the jetting legs for standing or running ones.
    if (standingOn == nullptr) {
        crouched = false;
    } else if (!jetInput && lowerAnimation.animation == kLowerJetting) {
        setAnimation(lowerAnimation, moveDirection == kMoveNone ? kLowerStanding : kLowerRunning,
                     AnimationState::kLoop);
    }

    // With 10 ticks, ceil(10 / 4) gives 3 sub-steps of 3.33; a 200-tick frame is cut to 80 and
    // takes 20 of 4. The minimum of 1 keeps a zero-length frame from dividing by zero.
    const int subSteps = std::max(1, int(std::ceil(moveDt / kMaxSubStep)));
    const float subDt = moveDt / float(subSteps);
    Vec2 velocity{vx, vy};
    // The first sub-step's velocity change is made here, before the animations; the loop makes it
    // for the later ones, so each sub-step gets it once.
    applySoldierVelocity(velocity, moveDirection, crouched, subDt);
    vx = velocity.x;
    vy = velocity.y;

    advance(world.lowerSet(), lowerAnimation, lowerPose, dt);
    advance(world.upperSet(), upperAnimation, upperPose, dt);
    // The torso turns to the aim while its points are still in the pose's own space; placeBody
    // mirrors and moves it afterwards.
    for (Vec2& p : upperPose.point) p = rotatePoint(p, aimAngle);

    for (int step = 0; step < subSteps; ++step) {
        if (step > 0) {
            velocity = {vx, vy};
            applySoldierVelocity(velocity, moveDirection, crouched, subDt);
            vx = velocity.x;
            vy = velocity.y;
        }
        const float fromX = x;
        const float fromY = y;
        moveStep(world, subDt);
        if (!alive) return;  // fell out of the map
        // One value that is not finite would spoil the running total for good, so it is left out.
        const float walked = distance(fromX, fromY, x, y);
        if (std::isfinite(walked)) distanceMoved += walked;
    }

    placeBody();
    drawBody(world);
    if (standingOn == nullptr && lowerAnimation.animation != kLowerJetting)
        setAnimation(lowerAnimation, kLowerJetting, AnimationState::kLoop);
    // Running before drawJetpack, this may burn the last fuel and drop the pack, which is then no
    // longer drawn on the back.
    jetpackStep(world, dt);
    drawJetpack(world);
    // The input lasts one frame and must be given again; it is cleared after drawJetpack because
    // that reads it.
    jetInput = false;
    drawHead(world);
    drawWeapon(world);
    if (!hasHead) bleed(world);
    drawLabel(world, dt);
    for (std::size_t i = 0; i < weapons.size(); ++i) weapons[i]->update(*this, world);
}

void Soldier::drawStill(GameWorld& world) {
    // The poses already stand where the last update placed them.
    drawBody(world);
    drawJetpack(world);
    drawHead(world);
    drawWeapon(world);
    // Zero time keeps the health bar from fading while the picture stands still.
    drawLabel(world, 0);
}

void Soldier::moveStep(GameWorld& world, float dt) {
    Vec2 position{x, y};
    Vec2 velocity{vx, vy};
    SoldierStep step = moveSoldierBox(world.map().platformIndex(), world.bounds(), position, velocity, dt);
    x = position.x;
    y = position.y;
    vx = velocity.x;
    vy = velocity.y;
    standingOn = step.standingOn;
    if (step.wall != nullptr) {
        // The flag is not cleared when a step meets no wall, so a touch in an early sub-step
        // survives the later ones.
        wallTouched = true;
        wallPlatform = step.wall;
    }
    // Naming the soldier itself as killer makes die treat the fall as a suicide, which costs a
    // point.
    if (step.fell) die(world, playerIndex, kDeathFall);
}

void Soldier::placeBody() {
    // The poses face left as they come, so a right-facing soldier mirrors them before they are
    // moved into the map.
    if (facing == kMoveRight) {
        mirror(lowerPose);
        mirror(upperPose);
    }
    // The torso's top is read before lowerPose moves. With it at (1, -9) and the soldier at (100,
    // 50), the upper pose shifts by (101, 41) in all; read later, the position would count twice.
    Vec2 torso = point(lowerPose, LowerPose::kTorsoTop);
    translate(upperPose, torso.x, torso.y);
    translate(lowerPose, x, y);
    translate(upperPose, x, y);
    lowerPose.computeBounds();
}

void Soldier::drawBody(GameWorld& world) {
    Renderer& renderer = world.camera().renderer();
    renderer.setLineSmoothing(true);
    // Thick limbs show that there is armour left. Width and smoothing are put back below, as the
    // renderer keeps them for what is drawn next.
    renderer.setLineWidth(armour > 0 ? 5.0f : 1.0f);
    drawPose(lowerPose, world.camera(), kBlack);
    drawPose(upperPose, world.camera(), kBlack);
    renderer.setLineWidth(1);
    renderer.setLineSmoothing(false);
}

Vec2 Soldier::nozzlePoint() const {
    Vec2 p = midpoint(lowerPose.point[0], lowerPose.point[1]);
    p.x += facing == kMoveRight ? -4.0f : 4.0f;
    p.y += 2;
    return p;
}

void Soldier::jetpackStep(GameWorld& world, float dt) {
    if (!jetInput || jetFuel <= 0) return;
    crouched = false;
    // Thrust stops once the soldier climbs at 2 or faster, but fuel still burns. Over 2 ticks the
    // first subtraction offsets two ticks of gravity and the second adds 0.1 of upward speed.
    if (vy > kJetClimbLimit) {
        // The same bound on a stalled frame as for the movement: thrust for one second at most.
        float thrustDt = std::min(dt, kMaxMoveTicks);
        vy -= thrustDt * kGravityPerTick;
        vy -= thrustDt * kJetThrust;
    }
    jetFuel -= dt * kJetFuelPerTick;
    Vec2 nozzle = nozzlePoint();
    // The last step can take the fuel below zero, so it is set to 0 before the empty pack falls
    // off at the nozzle.
    if (jetFuel <= 0) {
        jetFuel = 0;
        dropJetpackAt(world, nozzle.x, nozzle.y);
    }
    jetEffectTimer -= dt;
    if (jetEffectTimer <= 0) {
        jetEffectTimer = 4;
        jetPuffs(world, nozzle);
    }
}

void Soldier::jetPuffs(GameWorld& world, Vec2 nozzle) {
    const EffectSprites& e = world.effectSprites();
    ParticleParams flame;
    flame.collides = false;
    flame.gravity = 0;
    flame.velocity = {random(-0.2f, 0.2f), 0.75f};
    flame.rotation = random(-360, 360);
    flame.growth = random(0.04f, 0.05f);
    // The copy is taken before the flame's own values are set, so the two share the lack of
    // gravity and collision, and the puff then draws its own speed, turn and growth.
    ParticleParams puff = flame;
    puff.velocity = {random(-0.2f, 0.2f), 0.75f};
    puff.rotation = random(-360, 360);
    puff.growth = random(0.04f, 0.05f);

    flame.sprite = e.flame;
    flame.position = {nozzle.x, nozzle.y + 4};
    flame.alpha = 255;
    flame.fade = 10;
    flame.spin = random(-8, 8);
    flame.lifetime = 10;
    flame.scale = 0.4f;
    world.addWorldObject(std::make_unique<Particle>(flame), 0);

    puff.sprite = e.smoke;
    puff.position = nozzle;
    puff.alpha = 200;
    puff.fade = 6;
    puff.spin = random(-4, 4);
    puff.lifetime = 25;
    puff.scale = 0.3f;
    world.addWorldObject(std::make_unique<Particle>(puff), 0);
}

void Soldier::drawJetpack(GameWorld& world) {
    if (jetFuel <= 0) return;
    Vec2 p = midpoint(lowerPose.point[0], lowerPose.point[1]);
    p.x += facing == kMoveRight ? -4.0f : 4.0f;
    world.camera().drawSprite(world.sprites().jetpack, p.x, p.y, 0.8f, 0.8f, 255, 0);
    if (jetInput) world.soldierJetted(position());
}

void Soldier::drawHead(GameWorld& world) {
    if (!hasHead) return;
    WorldCamera& camera = world.camera();
    Vec2 p = point(lowerPose, LowerPose::kTorsoTop);
    camera.renderer().setLineWidth(2);
    if (facing == kMoveLeft)
        camera.drawLine(p.x - 8, p.y + 2, p.x - 2, p.y, kBlack, kBlack);
    else
        camera.drawLine(p.x + 8, p.y + 2, p.x + 2, p.y, kBlack, kBlack);
    camera.renderer().setLineWidth(1);
    // These offsets are the left and top of the head box in hitTest; change both together, or
    // shots will miss the head that is drawn.
    camera.drawSpriteAt(world.sprites().head, p.x - 4, p.y - 8, 255);
    if (hasHelmet) camera.drawSpriteAt(world.sprites().helmet, p.x - 5, p.y - 10, 255);
}

void Soldier::drawWeapon(GameWorld& world) {
    Weapon* weapon = currentWeaponPtr();
    if (weapon == nullptr) return;
    Renderer& renderer = world.camera().renderer();
    Vec2 hand = handPoint();
    // The flip is renderer state and must be undone, or what is drawn next would be mirrored. The
    // angle is reversed to go with it: an aim of 30 degrees is passed as 330.
    if (facing == kMoveRight) renderer.setFlipHorizontal(true);
    weapon->draw(facing, hand.x, hand.y, facing == kMoveLeft ? aimAngle : 360 - aimAngle, world);
    if (facing == kMoveRight) renderer.setFlipHorizontal(false);
}

void Soldier::bleed(GameWorld& world) {
    // Renewed on each bleeding frame, the bar stays up while the viewed soldier bleeds or while
    // its last victim does.
    if (viewedHere(world) || lastAttackerIndex == world.viewedSoldier()) healthBarTime = kHealthBarTime;
    bleedTimer -= world.services().gameSpeed();
    if (bleedTimer < 0) {
        bleedTimer = random(2, 5);
        ParticleParams p;
        p.sprite = world.effectSprites().blood[std::size_t(randomInt() % 3)];
        p.collides = false;
        p.size = {5, 5};
        p.bounce = 0.3f;
        p.gravity = random(1.0f, 1.5f);
        p.velocity = {random(-0.5f, 0.5f), random(-1.5f, -0.8f)};
        p.position = point(lowerPose, LowerPose::kTorsoTop);
        p.rotation = random(0, 360);
        p.alpha = 255;
        p.fade = random(5, 10);
        p.spin = random(-12, 12);
        p.lifetime = random(30, 60);
        p.scale = 0.5f;
        p.growth = 0.003f;
        world.addWorldObject(std::make_unique<Particle>(p), 2);
    }
    // A quarter point a tick: 100 health lasts 400 ticks. With godMode the blood flows but the
    // health stays.
    if (!godMode) health -= world.services().frameDelta() * 0.25f;
    if (health > 0) return;
    health = 0;
    gib(world, {0, 0}, false, false);
    int killer = -1;
    // The index is checked because -1 stands for no attacker. creditKill ignores a soldier that is
    // its own victim; die then takes a point instead.
    if (lastAttackerIndex >= 0 && lastAttackerIndex < world.soldierCount()) {
        killer = lastAttackerIndex;
        world.soldier(killer).creditKill(world, *this);
    }
    die(world, killer, kDeathBleeding);
}

void Soldier::drawLabel(GameWorld& world, float dt) {
    WorldCamera& camera = world.camera();
    Vec2 h = point(lowerPose, LowerPose::kTorsoTop);
    if (!world.arcadeDisplay() || (world.teamGame() && viewedHere(world))) {
        Colour colour = team == kTeamRed    ? makeColour(200, 0, 0, 100)
                        : team == kTeamBlue ? makeColour(0, 0, 200, 100)
                                            : makeColour(0, 0, 0, 100);
        const Font* font = viewedHere(world) ? world.smallBoldFont() : world.smallFont();
        camera.drawTextInRect(font, x - 12, h.y - 20, x + 12, h.y - 12, colour, "%s",
                              displayName(world).c_str());
    }
    if (healthBarTime <= 0) return;
    healthBarTime = std::max(0.0f, healthBarTime - dt);
    // With maxHealth 100 and health 60, p is 60: the bar is 12 units long and its colour has 105
    // red and 150 green.
    int p = int(health * maxHealth / 100);
    auto g = std::uint8_t(int(float(p) * 2.5f));
    // The bar fades over its last 30 ticks: at 20 left, alpha is 165.
    auto alpha = healthBarTime < 30 ? std::uint8_t(int(healthBarTime * 8.25f)) : std::uint8_t(255);
    camera.fillRect(x - 10, h.y - 30, x - 10 + float(p / 5), h.y - 27, makeColour(255 - g, g, 0, alpha));
}

void Soldier::deadUpdate(GameWorld& world) {
    deathTime += world.services().frameDelta();
    if (deathTime >= kRespawnTime) world.respawn(*this);
}

SoldierHit Soldier::hitTest(const Segment& s) const {
    SoldierHit result;
    result.point = {s.x2, s.y2};
    bool near = (x - 8 <= s.x1 || x - 8 <= s.x2) && (s.x1 <= x + 8 || s.x2 <= x + 8) &&
                (y - 12 <= s.y1 || y - 20 <= s.y2) && (s.y1 <= y + 12 || s.y2 <= y + 12);
    if (!near) return result;

    static constexpr int kHitBones[5][2] = {{0, 1}, {1, 2}, {2, 4}, {1, 3}, {3, 5}};
    // -1 means no crossing yet; the crossing nearest the segment's start wins.
    float best = -1;
    for (const auto& bone : kHitBones) {
        Vec2 a = lowerPose.point[std::size_t(bone[0])];
        Vec2 b = lowerPose.point[std::size_t(bone[1])];
        Vec2 crossing;
        if (!segmentIntersection(s, Segment{a.x, a.y, b.x, b.y}, &crossing)) continue;
        float d = distance(s.x1, s.y1, crossing.x, crossing.y);
        if (best < 0 || d < best) {
            best = d;
            result.point = crossing;
        }
    }
    float length = distance(s.x1, s.y1, s.x2, s.y2);
    // A crossed bone settles the hit, and the head is not tried. t is the share of the segment
    // travelled: 5 of 20 units gives 0.25, and a segment without length gives 0.
    if (best >= 0) {
        result.hit = true;
        result.bodyPart = kBodyPartBody;
        result.t = length > 0 ? best / length : 0;
        return result;
    }
    if (!hasHead) return result;
    Vec2 p = point(lowerPose, LowerPose::kTorsoTop);
    Platform box{p.x - 4, p.y - 8, p.x + 4, p.y + 1};
    bool overlaps = (box.left <= s.x1 || box.left <= s.x2) && (s.x1 <= box.right || s.x2 <= box.right) &&
                    (box.top <= s.y1 || box.top <= s.y2) && (s.y1 <= box.bottom || s.y2 <= box.bottom);
    if (!overlaps) return result;
    SegmentHit face = segmentVsPlatform(box, s, 0);
    if (face.side == kHitNone) return result;
    result.hit = true;
    result.bodyPart = kBodyPartHead;
    result.point = {face.x, face.y};
    result.t = face.t;
    return result;
}

void Soldier::damage(GameWorld& world, float amount, int attacker, int cause) {
    if (!alive || godMode) return;
    hitThisFrame = true;
    // Armour is not taken into account here; damageArmour wears it down by itself.
    health -= amount;
    if (attacker == world.viewedSoldier() || viewedHere(world)) healthBarTime = kHealthBarTime;
    // Less than one point counts as dead, so a hit that leaves 0.5 health kills.
    if (health < 1) die(world, attacker, cause);
}

void Soldier::damageArmour(GameWorld& world, float amount) {
    if (!alive || godMode || armour <= 0) return;
    armour -= amount;
    if (armour > 0) return;
    armour = 0;
    // The hit point has no effect here, since it steers the pieces only when directional is true.
    shatterArmour(world, {1, 1}, false, false);
}

void Soldier::shatterArmour(GameWorld& world, Vec2 hit, bool directional, bool strong) {
    const Vec2 u = unitOrZero({x - hit.x, y - hit.y});
    for (int i = 0; i < 12; ++i) {
        ParticleParams p;
        p.sprite = world.effectSprites().armourFragment[std::size_t(randomInt() % 4)];
        p.collides = true;
        p.size = {6, 6};
        p.gravity = 0.8f;
        p.bounce = 0.8f;
        p.position = {x + random(-1, 1), y + random(-7, 7)};
        if (directional)
            p.velocity = {random(0.5f, 2.5f) * u.x, random(1.5f, 3.5f) * u.y};
        else if (strong)
            p.velocity = {random(-2, 2), random(-3.5f, 3.5f)};
        else
            p.velocity = {random(-1.5f, 1.5f), random(-1.5f, 1.5f)};
        p.rotation = random(0, 360);
        p.alpha = 255;
        p.fade = random(1, 1.2f);
        p.spin = random(-2, 2);
        p.lifetime = random(180, 285);
        p.scale = 1;
        world.addWorldObject(std::make_unique<Particle>(p), 1);
    }
}

// The velocity of one gib piece: away from the hit along the axes that are aimed, random on
// the others; calm is the range when nothing is directional and the hit is not strong.
Vec2 Soldier::debrisVelocity(Vec2 u, bool aimX, bool aimY, bool directional, bool strong, float calm) const {
    // directional wins over strong. With u.x at 0.6, an aimed piece gets 0.15 to 2.1 sideways.
    if (directional) {
        float vx = aimX ? random(0.25f, 3.5f) * u.x : random(-3.5f, 3.5f);
        float vy = aimY ? random(1.0f, 3.5f) * u.y : random(-3.5f, 3.5f);
        return {vx, vy};
    }
    if (strong) return {random(-2, 2), random(-3.5f, 3.5f)};
    return {random(-calm, calm), random(-calm, calm)};
}

// Throws the pieces only: health, armour and hasHead stay as they are, and the death itself is
// left to die, which bleed calls afterwards.
void Soldier::gib(GameWorld& world, Vec2 hit, bool directional, bool strong) {
    if (armour > 0) shatterArmour(world, hit, directional, strong);
    world.services().playSoundAt("Gib1.wav", false, position());
    const Vec2 u = unitOrZero({x - hit.x, y - hit.y});
    // Within 7 units on an axis a piece is not aimed along it: a directional hit 3 units left and
    // 20 below sends pieces up but spreads them freely sideways.
    const bool aimX = std::fabs(x - hit.x) >= 7;
    const bool aimY = std::fabs(y - hit.y) >= 7;
    auto velocity = [&] { return debrisVelocity(u, aimX, aimY, directional, strong, 1.5f); };

    static constexpr int kLowerBones[5][2] = {{0, 1}, {1, 2}, {2, 4}, {1, 3}, {3, 5}};
    static constexpr int kUpperBones[4][2] = {{0, 1}, {0, 2}, {1, 3}, {2, 4}};
    auto throwBone = [&](Vec2 a, Vec2 b) {
        float t = random(0.2f, 0.8f);
        // With t = 0.25, a bone from (0, 0) to (8, 4) splits at (2, 1), and both parts get a
        // velocity of their own.
        Vec2 split{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
        world.addWorldObject(std::make_unique<LimbDebris>(a, split, velocity()), 0);
        world.addWorldObject(std::make_unique<LimbDebris>(split, b, velocity()), 0);
    };
    for (const auto& bone : kLowerBones)
        throwBone(lowerPose.point[std::size_t(bone[0])], lowerPose.point[std::size_t(bone[1])]);
    for (const auto& bone : kUpperBones)
        throwBone(upperPose.point[std::size_t(bone[0])], upperPose.point[std::size_t(bone[1])]);

    for (int i = 0; i < 18; ++i) {
        ParticleParams p;
        p.sprite = world.effectSprites().blood[std::size_t(randomInt() % 3)];
        p.collides = true;
        p.size = {2, 2};
        p.bounce = 0.3f;
        p.gravity = random(0.5f, 0.9f);
        p.velocity = velocity();
        p.position = {x, y + random(-5, 5)};
        p.rotation = random(0, 360);
        p.alpha = 255;
        p.fade = random(5, 8);
        p.spin = random(-1, 1);
        p.lifetime = random(30, 50);
        p.scale = 0.5f;
        p.growth = 0.015f;
        world.addWorldObject(std::make_unique<Particle>(p), 1);
    }
    if (!hasHead) return;
    const Vec2 neck = point(lowerPose, LowerPose::kTorsoTop);
    auto head = std::make_unique<HeadDebris>(world, Vec2{x, neck.y},
                                             debrisVelocity(u, aimX, aimY, directional, false, 1.5f));
    head->p.gravity = 0.3f;
    head->p.size = {8, 8};
    head->p.bounce = 0.75f;
    head->p.fade = random(0.05f, 0.09f);
    // Ownership passes to the world here, so head is empty afterwards and its values must be set
    // before.
    world.addWorldObject(std::move(head), 0);
    if (hasHelmet) world.addWorldObject(std::make_unique<HelmetDebris>(Vec2{x, neck.y}, velocity()), 0);
}

// This does not kill: update bleeds a headless soldier until its health is gone, and the attacker
// kept here gets the kill. The zero timer lets the first blood come at the next bleed.
void Soldier::knockHeadOff(int attacker) {
    hasHead = false;
    bleedTimer = 0;
    lastAttackerIndex = attacker;
}

void Soldier::restoreHead() {
    hasHead = true;
    lastAttackerIndex = -1;
}

void Soldier::die(GameWorld& world, int killer, int cause) {
    // A human's death must end the slow motion, or the speed target would stay at a quarter.
    setSlowMotion(world, false);
    killerIndex = killer;
    alive = false;
    deathTime = 0;
    world.countDeath(playerIndex, cause);
    world.services().playSoundAt("die4.wav", false, position());
    if (jetFuel > 0) dropJetpack(world);

    std::string message;
    if (killer == playerIndex) {
        message = deathMessage(cause, true, displayName(world), "");
        world.soldierSays(*this, kChatSuicide);
        score -= 1;
        if (world.teamGame()) world.addTeamScore(team, -1);
    } else if (killer >= 0 && killer < world.soldierCount()) {
        // The killer's points come from creditKill, not from here; bleed calls it just before die.
        message = deathMessage(cause, false, displayName(world), world.soldier(killer).displayName(world));
        world.soldierSays(*this, kChatDeath);
    }
    // Without a killer, or with a cause that has no sentence, the death is counted but not
    // announced.
    if (message.empty()) return;
    world.services().printToConsole("%s", message.c_str());
    world.addMessage(message);
}

void Soldier::creditKill(GameWorld& world, Soldier& victim) {
    // Nothing scores once the end has begun, and a suicide is left to die.
    if (world.endBegun() || &victim == this) return;
    // In a team game a team-mate's death takes a point from the killer and from its team, and
    // kills does not grow.
    int delta = world.teamGame() && victim.team == team ? -1 : 1;
    if (viewedHere(world) && !victim.viewedHere(world))
        world.setCentreMessage("You fragged " + victim.displayName(world), 300);
    else if (victim.viewedHere(world))
        world.setCentreMessage("You were fragged by " + displayName(world), 300);
    lastVictimIndex = victim.playerIndex;
    if (delta > 0) ++kills;
    if (alive) world.soldierSays(*this, kChatKill);
    score += delta;
    // Either the soldier's own score or, in a team game, its team's can reach the limit and ask
    // for the end.
    if (delta > 0 && score >= world.fragLimit()) world.requestGameOver();
    if (world.teamGame()) {
        world.addTeamScore(team, delta);
        if (delta > 0 && world.teamScore(team) >= world.fragLimit()) world.requestGameOver();
    }
}
