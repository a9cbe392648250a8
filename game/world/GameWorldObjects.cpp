// What soldiers, weapons and world objects ask of the world while a match runs: traces and
// push-outs against the platforms and the soldiers, new world objects, respawns, messages, chat
// and changes of the platform list.

#include "game/world/GameWorld.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "game/platform/Random.h"
#include "game/weapons/CreateWeapon.h"
#include "game/weapons/Particle.h"
#include "game/world/Collision.h"

namespace {

// Takes the platform by value, because a pointer into the map's list may dangle or point at
// another platform once the list is changed. Null becomes an empty optional.
std::optional<Platform> heldPlatform(const Platform* p) {
    return p != nullptr ? std::optional<Platform>(*p) : std::nullopt;
}

// Finds the platform again by its edges and bounce vector, not by address. A platform that was
// removed or had one of these values altered gives null. Of several identical platforms the first
// is returned, which may not be the one held before.
const Platform* findPlatform(const GameMap& map, const std::optional<Platform>& held) {
    if (!held) return nullptr;
    for (const Platform& p : map.platforms())
        if (p.left == held->left && p.top == held->top && p.right == held->right &&
            p.bottom == held->bottom && p.bounceX == held->bounceX && p.bounceY == held->bounceY)
            return &p;
    return nullptr;
}

}  // namespace

// Soldiers point straight into the map's platform list, so a change to that list has to go through
// here. The order matters: copy what each soldier touches, run the change, then look the copies up
// in the new list. The copies are paired with soldiers by index, so the change must not add,
// remove or reorder soldiers.
void GameWorld::changePlatforms(const std::function<void(GameMap&)>& change) {
    std::vector<std::optional<Platform>> standing, walls;
    for (const Soldier& s : soldiers_) {
        standing.push_back(heldPlatform(s.standingOn));
        walls.push_back(heldPlatform(s.wallPlatform));
    }
    change(map_);
    for (std::size_t i = 0; i < soldiers_.size(); ++i) {
        soldiers_[i].standingOn = findPlatform(map_, standing[i]);
        soldiers_[i].wallPlatform = findPlatform(map_, walls[i]);
    }
}

void GameWorld::addMessage(const std::string& text) {
    hud_.addMessage(text);
}

void GameWorld::setCentreMessage(const std::string& text, float time) {
    hud_.setCentreMessage(text, time);
}

void GameWorld::addShake(float amount) {
    // The stronger shake wins and shakes do not add up: 3 on top of a running 5 leaves 5.
    cameraShake_ = std::max(cameraShake_, amount);
}

// Takes ownership either way: an object refused for its effect level is destroyed on return, so
// callers must not keep a raw pointer to it.
void GameWorld::addWorldObject(std::unique_ptr<WorldObject> object, int level) {
    if (object == nullptr || !services_.effectsAllowed(level)) return;
    objects_.push_back(std::move(object));
    // Remembers the largest size the list has reached, which the match report gives out.
    maxWorldObjects_ = std::max(maxWorldObjects_, objects_.size());
}

void GameWorld::respawn(Soldier& soldier) {
    // A spawn point with a non-finite coordinate stays in the map (a save writes it back) but
    // is never used, as a non-finite platform is not; with none usable nobody spawns.
    std::vector<int> usable;
    for (int i = 0; i < map_.spawnPointCount(); ++i)
        if (std::isfinite(map_.spawnPoint(i).x) && std::isfinite(map_.spawnPoint(i).y)) usable.push_back(i);
    // Leaves before the reset, so the soldier keeps its present state when there is nowhere to put
    // it.
    if (usable.empty()) return;
    soldier.respawnReset(*this);
    std::vector<int> own;
    // The spawn kind is compared directly with the team number, so the two sets of constants must
    // keep equal values for red and blue.
    if (soldier.team == kTeamRed || soldier.team == kTeamBlue)
        for (int i : usable)
            if (map_.spawnPoint(i).kind == soldier.team) own.push_back(i);
    // A team without a spawn point of its own uses every usable one, including those of the other
    // team.
    const std::vector<int>& from = own.empty() ? usable : own;
    // The lists hold map indices, so the random position is translated back: with from = {2, 5, 7}
    // a choice of 1 picks spawn point 5.
    const int pick = from[std::size_t(gRandom.choice(int(from.size())))];
    const SpawnPoint& spawn = map_.spawnPoint(pick);
    soldier.x = spawn.x;
    soldier.y = spawn.y;
    ParticleParams sparkle;
    sparkle.collides = false;
    sparkle.sprite = sprites_.respawn;
    sparkle.gravity = 0;
    sparkle.velocity = {random(-0.2f, 0.2f), -0.2f};
    sparkle.position.x = spawn.x + random(-32, 32);
    sparkle.position.y = spawn.y + random(-32, 32);
    sparkle.rotation = random(-360, 360);
    sparkle.alpha = 200;
    sparkle.fade = 5;
    sparkle.spin = random(-8, 8);
    sparkle.lifetime = 80;
    sparkle.scale = 0.5f;
    sparkle.growth = 0.08f;
    addWorldObject(std::make_unique<Particle>(sparkle), 0);
    soldier.giveFirstWeapon(*this);
    if (botsThink_) soldier.resetController();
}

// Traces the platforms first, then offers each soldier's hit to the same result. passTeam is a bit
// mask: a soldier whose team shares a bit with it is passed through, so team 2 is skipped for a
// mask of 2 or 3 but not for 1, and a mask of 0 skips nobody alive.
TraceResult GameWorld::traceSegment(const Segment& segment, int flags, int passTeam) const {
    TraceResult result = ::traceSegment(map_.platformIndex(), segment, flags);
    if ((flags & kTraceSoldiers) == 0) return result;
    for (const Soldier& s : soldiers_) {
        if (!s.alive || (s.team & passTeam) != 0) continue;
        SoldierHit hit = s.hitTest(segment);
        if (hit.hit) result.offerSoldierHit(s.playerIndex, hit.bodyPart, hit.t, hit.point.x, hit.point.y);
    }
    return result;
}

bool GameWorld::segmentBlocked(const Segment& segment) const {
    return ::segmentBlocked(map_.platformIndex(), segment);
}

bool GameWorld::pointInPlatform(float x, float y) const {
    return ::pointInPlatform(map_.platforms(), x, y);
}

PushOutResult GameWorld::pushOutBox(Rect& box) const {
    return ::pushOutBox(map_.platformIndex(), box);
}

std::unique_ptr<Weapon> GameWorld::createWeapon(const std::string& sectionName) {
    // The name is turned into an index and the index into a definition; a null definition makes
    // the caller receive a null weapon.
    const WeaponDef* def = weaponTable_.weaponDefAt(weaponTable_.findWeaponDef(sectionName));
    return def != nullptr ? makeWeapon(*def, services_) : nullptr;
}

std::vector<std::string> GameWorld::weaponSectionNames() const {
    std::vector<std::string> names;
    for (const WeaponDef& def : weaponTable_.defs()) names.push_back(def.sectionName());
    return names;
}

void GameWorld::soldierSays(Soldier& soldier, int chatEvent) {
    bots_.eventLine(*this, soldier, chatEvent);
}

void GameWorld::botChatTimers(Soldier& soldier) {
    bots_.chatTimers(*this, soldier, services_.frameDelta());
}
