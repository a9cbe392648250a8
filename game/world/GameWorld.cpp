#include "game/world/GameWorld.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>

#include "game/anim/AnimationFile.h"
#include "game/anim/Animator.h"
#include "game/platform/InputSystem.h"
#include "game/platform/Random.h"
#include "game/platform/Renderer.h"
#include "game/platform/SpriteTable.h"
#include "game/shell/Console.h"
#include "game/shell/GameApp.h"
#include "game/weapons/CreateWeapon.h"
#include "game/weapons/Particle.h"
#include "game/weapons/Pickup.h"
#include "game/weapons/WorldCamera.h"
#include "game/world/Collision.h"
#include "game/world/InGameEditor.h"

namespace {

constexpr int kKeyF5 = functionKey(5);
constexpr int kKeyG = letterKey('G');
constexpr int kKeyN = letterKey('N');
constexpr int kKeyX = letterKey('X');
constexpr int kKeyY = letterKey('Y');

std::string screenshotPath(int number) {
    return "Screenshots/Screen" + std::to_string(number) + ".tga";
}

}  // namespace

GameWorld::GameWorld(int maxClients, int gameType) : gameType_(gameType) {
    const Preferences& prefs = gApp->preferences();
    teamGame_ = gameType == kTeamGame;
    botChat_ = prefs.botChat;
    arcadeDisplay_ = prefs.arcadeMode;

    std::error_code ignored;
    std::filesystem::create_directory("Screenshots", ignored);
    while (screenshotNumber_ < kMaxScreenshots &&
           std::filesystem::exists(screenshotPath(screenshotNumber_), ignored))
        ++screenshotNumber_;

    Renderer& renderer = *gApp->renderer();
    bigFont_ = renderer.createFont("Arial", 24, 0);
    smallFont_ = renderer.createFont("Arial", 14, 0);
    smallBoldFont_ = renderer.createFont("Arial", 14, kFontBold);
    camera_ = std::make_unique<WorldCamera>(renderer, [](int id) { return gApp->sprite(id); });
    sprites_.jetpack = gApp->spriteId("jetpack");
    sprites_.head = gApp->spriteId("Head");
    sprites_.helmet = gApp->spriteId("helmet");
    sprites_.cursor = gApp->spriteId("Cursor");
    sprites_.respawn = gApp->spriteId("respawn");
    resolveEffectSprites();
    // A missing or damaged file leaves the default poses.
    readSet(lowerSet_, gApp->dataFile("Data/LDefault.vtv"));
    readSet(upperSet_, gApp->dataFile("Data/UDefault.vtv"));
    weaponTable_.load(gApp->dataFile("Data/VTwep.wtb"), gApp->log());

    maxClients_ = maxClients;
    hud_.setCentreMessage("Welcome to Vantors II", 400);
    if (prefs.musicOn) gApp->playSound("GameMusic01.wav", true);
}

GameWorld::~GameWorld() {
    gApp->stopSound("Flamer.wav");
    gApp->stopSound("Jetpack.wav");
    gApp->stopSound("GameMusic01.wav");
    if (gApp->preferences().musicOn) gApp->playSound("GameMusicEnd.wav", false);
    gApp->logLine("Average SF for game: %f", double(gApp->averageFrameStep()));
    animator_.reset();
    editor_.reset();
    objects_.clear();
    soldiers_.clear();
    camera_.reset();
    bigFont_.reset();
    smallFont_.reset();
    smallBoldFont_.reset();
}

namespace {

template <typename Source>
bool readInto(GameWorld& world, Source source) {
    GameMap map;
    bool ok = map.readMap(source);
    // A map that does not read leaves an empty one, as before any read.
    world.setMap(ok ? std::move(map) : GameMap{});
    return ok;
}

}  // namespace

bool GameWorld::readMap(std::FILE* file) {
    return readInto(*this, file);
}

bool GameWorld::readMap(std::string_view bytes) {
    return readInto(*this, bytes);
}

void GameWorld::setMap(GameMap map) {
    std::string name = map_.mapFileName();
    map_ = std::move(map);
    map_.setMapFileName(name);
    cameraPosition_ = cameraTarget_ = map_.boundsCentre();
    map_.resolveSprites(
        [](const std::string& spriteName) { return gApp->spriteId("%s", spriteName.c_str()); });
}

const Sprite* GameWorld::sprite(int id) const {
    return gApp->sprite(id);
}

void GameWorld::setPlayerCount(int) {
    gApp->printToConsole("That don't work.");
}

void GameWorld::start() {
    bots_.load(gApp->log(), [](const std::string& path) { return gApp->dataFile(path); });
    flamerFiring_ = flamerSoundPlaying_ = jettingThisFrame_ = jetpackSoundPlaying_ = false;
    soldiers_.clear();
    // A negative count (the console sets no lower limit) makes a match without soldiers.
    int count = std::max(0, maxClients_);
    soldiers_.resize(std::size_t(count));
    deaths_.assign(std::size_t(count), 0);
    deathsByCause_.assign(std::size_t(count), {});
    const Vec2 centre = map_.boundsCentre();
    for (int i = 0; i < count; ++i) {
        Soldier& s = soldiers_[std::size_t(i)];
        s.playerIndex = i;
        // The soldiers wait for their first spawn at the centre of the map, so the camera, which
        // follows soldier 0 even while it is dead, stays on the map.
        s.x = centre.x;
        s.y = centre.y;
        s.team = teamGame_ ? (i % 2 == 1 ? kTeamRed : kTeamBlue) : kTeamNone;
        // The chat timers run only with bot chat on; without it they draw no random numbers.
        if (botChat_) {
            s.chatMiscTimer = random(500, 1000);
            s.chatSpeakTimer = random(10, 20);
        }
        s.giveFirstWeapon(*this);
    }
    map_.recomputeBounds();
    gApp->restartFrameAverage();
}

void GameWorld::runFrame() {
    ++frames_;
    if ((gameType_ & kSupportedTypes) == 0) {
        gApp->printToConsole("Game type not supported.");
        finished_ = true;
        return;
    }
    Renderer& renderer = *gApp->renderer();
    jettingThisFrame_ = false;
    flamerFiring_ = false;
    renderer.beginFrame();
    if (toolModeFrame()) {
        endOfFrame();
        return;
    }

    const bool hasHuman = !soldiers_.empty();
    readHeldActions();
    moveCamera();
    if (cameraShake_ > 0) {
        cameraPosition_.x += random(-cameraShake_, cameraShake_);
        cameraPosition_.y += random(-cameraShake_, cameraShake_);
        cameraShake_ = std::max(0.0f, cameraShake_ - gApp->frameDelta() * 0.2f);
    }
    bots_.tickResponses(gApp->frameDelta());
    if (gApp->isKeyDown(kKeyG)) map_.platformIndex().drawDebug(*camera_, false);
    map_.draw(*camera_);
    for (Soldier& s : soldiers_) {
        if (s.alive)
            s.update(*this);
        else
            s.deadUpdate(*this);
    }
    for (MapItem& item : map_.items()) {
        updateItem(item, *this);
        map_.drawForegroundItem(*camera_, item);
    }
    // Objects added during the loop are updated in the same frame, as a list would be. One far
    // outside the map is dropped without its own end (a charge does not go off there): a
    // pellet lives for a million ticks and a casing spinning backwards never stops on its own.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        WorldObject& object = *objects_[i];
        object.update(*this);
        if (leftTheMap(map_.bounds(), object.location(), object.fliesStraight())) object.dead = true;
    }
    maxWorldObjects_ = std::max(maxWorldObjects_, objects_.size());
    std::erase_if(objects_, [](const std::unique_ptr<WorldObject>& o) { return o->dead; });
    if (hasHuman && soldiers_[0].alive && !consoleOpen()) {
        Soldier& human = soldiers_[0];
        if (Weapon* weapon = human.currentWeaponPtr()) {
            if (gApp->isActionDown(Action::FirePrimary))
                weapon->fireHeld(human, *this);
            else if (gApp->isActionDown(Action::FireSecondary))
                weapon->secondaryHeld(human, *this);
        }
    }
    hud_.draw(*this, gApp->frameDelta());
    endOfFrame();
}

bool GameWorld::toolModeFrame() {
    if (editor_) {
        editor_->frame();
        if (editor_->finished()) editor_.reset();
    } else if (animator_) {
        animator_->frame();
        if (animator_->finished()) animator_.reset();
    } else {
        return false;
    }
    return true;
}

void GameWorld::endOfFrame() {
    Renderer& renderer = *gApp->renderer();
    gApp->drawConsole();
    if (editor_ || animator_) {
        // The cursor's picture is centred on the mouse point.
        Vec2 mouse = gApp->mousePosition();
        if (const Sprite* cursor = sprite(sprites_.cursor))
            renderer.drawSpriteScaled(*cursor, mouse.x, mouse.y, 1, 1, 240, 0);
    }
    drawEndFade();
    if (fpsDisplay_)
        renderer.drawText(smallBoldFont_.get(), 720, 10, makeColour(255, 0, 0, 200), "FPS: %d",
                          int(gApp->framesPerSecond()));
    if (endQuestionOpen_) drawEndQuestion();
    if (gameOverRequest_) {
        gameOverRequest_ = false;
        endSetup();
    }
    soundsEndOfFrame();
    renderer.endFrame();
}

// Keys typed into the console (Space, Enter) are held keys too; they must not also fire or drop
// the jetpack.
bool GameWorld::consoleOpen() const {
    return gApp->consoleOpenForPlay();
}

void GameWorld::readHeldActions() {
    // Without a keyboard (a test driving the soldiers itself) nothing is read.
    if (!gApp->hasInput() || soldiers_.empty() || endQuestionOpen_ || consoleOpen()) return;
    Soldier& human = soldiers_[0];
    // Aiming works even while dead, so the aim is ready at the next spawn.
    if (gApp->isActionDown(Action::AimUp)) human.aimUp();
    if (gApp->isActionDown(Action::AimDown)) human.aimDown();
    if (!human.alive) return;
    if (gApp->isActionDown(Action::MoveLeft))
        human.setMove(kMoveLeft);
    else if (gApp->isActionDown(Action::MoveRight))
        human.setMove(kMoveRight);
    else
        human.setMove(kMoveNone);
    human.setJetInput(gApp->isActionDown(Action::Jet));
    if (gApp->isActionDown(Action::DropJetpack)) human.dropJetpack(*this);
    if (gApp->isActionDown(Action::Jump)) human.jump();
}

void GameWorld::moveCamera() {
    camera_->setOrigin(std::trunc(cameraPosition_.x - 400), std::trunc(cameraPosition_.y - 300));
    if (soldiers_.empty()) return;
    const Soldier& human = soldiers_[0];
    Vec2 target = human.position();
    if (human.alive) {
        const Weapon* weapon = human.currentWeaponPtr();
        if (weapon != nullptr && weapon->isScoped()) target = weapon->spotPoint;
    }
    float dx = target.x - cameraPosition_.x;
    float dy = target.y - cameraPosition_.y;
    float d = std::sqrt(dx * dx + dy * dy);
    if (d > 5) {
        // The camera closes 3% of the distance per tick. A frame long enough to pass the target
        // would swing the camera further out each frame, so it stops at the target instead.
        float share = std::min(1.0f, 0.03f * gApp->frameDelta());
        cameraPosition_.x += dx * share;
        cameraPosition_.y += dy * share;
        cameraTarget_ = target;
    }
}

void GameWorld::drawEndFade() {
    Renderer& renderer = *gApp->renderer();
    if (endTimer_ != kEndTimerIdle) {
        endTimer_ -= gApp->gameSpeed();
        if (endTimer_ < 0) {
            endTimer_ = 0;
            gameOver_ = true;
        }
    }
    auto alpha = endTimer_ <= 255 ? std::uint8_t(int(255 - endTimer_)) : std::uint8_t(0);
    // A quad of alpha 0 changes no pixel; a match that is not ending draws none.
    if (alpha > 0) renderer.fillRect(0, 0, 800, 600, makeColour(0, 0, 0, alpha));
}

void GameWorld::drawEndQuestion() {
    Renderer& renderer = *gApp->renderer();
    renderer.fillRect(262, 287, 538, 308, makeColour(0, 0, 0, 200));
    renderer.drawTextInRect(smallBoldFont_.get(), 0, 290, 800, 310, makeColour(255, 0, 0, 200), "%s",
                            "Are you sure you want to end this game? (Y/N)");
}

void GameWorld::soundsEndOfFrame() {
    if (!jettingThisFrame_ && jetpackSoundPlaying_) {
        gApp->stopSound("Jetpack.wav");
        jetpackSoundPlaying_ = false;
    }
    if (flamerFiring_ && !flamerSoundPlaying_) {
        flamerSoundPlaying_ = true;
        gApp->playSound("Flamer.wav", true);
    } else if (!flamerFiring_ && flamerSoundPlaying_) {
        gApp->stopSound("Flamer.wav");
        flamerSoundPlaying_ = false;
    }
}

void GameWorld::soldierJetted() {
    if (!jettingThisFrame_ && !jetpackSoundPlaying_) {
        gApp->playSound("Jetpack.wav", true);
        jetpackSoundPlaying_ = true;
    }
    jettingThisFrame_ = true;
}

void GameWorld::flamerFired() {
    flamerFiring_ = true;
}

void GameWorld::endSetup() {
    if (endSetupDone_) return;
    endSetupDone_ = true;
    gApp->setSpeedTarget(1.0f);
    if (endTimer_ == kEndTimerIdle) endTimer_ = kEndFadeTime;
    endScreen_.setup(*this);
}

void GameWorld::gameOverFrame() {
    ++frames_;
    endScreenReached_ = true;
    Renderer& renderer = *gApp->renderer();
    renderer.beginFrame();
    renderer.fillRect(0, 0, 800, 600, makeColour(255, 255, 255, 255));
    camera_->setOrigin(0, 0);
    endScreen_.draw(*this, gApp->frameDelta());
    renderer.drawTextInRect(smallFont_.get(), 0, 560, 800, 600, makeColour(0, 0, 0, 230), "%s",
                            "Press Escape to return to the main menu.");
    // The console takes keys here as in the match, so it shows here as well.
    gApp->drawConsole();
    renderer.endFrame();
}

void GameWorld::keyDown(int keyCode) {
    if (editor_ && keyCode != KeyCode::Escape) {
        editor_->keyPressed(keyCode);
        return;
    }
    if (keyCode == KeyCode::Escape) {
        if (editor_)
            command(KeyCommand::Editor);
        else if (animator_)
            command(KeyCommand::Animator);
        else if (gameOver_)
            finished_ = true;
        else
            endQuestionOpen_ = true;
    } else if (keyCode == kKeyF5) {
        fpsDisplay_ = !fpsDisplay_;
    } else if (keyCode == kKeyN) {
        endQuestionOpen_ = false;
    } else if (keyCode == kKeyX) {
        if (!soldiers_.empty() && soldiers_[0].alive) soldiers_[0].setSlowMotion(!soldiers_[0].slowMotionOn);
    } else if (keyCode == kKeyY) {
        if (endQuestionOpen_) finished_ = true;
    } else if (keyCode == KeyCode::Tab) {
        arcadeDisplay_ = !arcadeDisplay_;
    }
}

void GameWorld::keyUp(int) {}

void GameWorld::command(int command) {
    if (animator_) {
        animator_->command(command);
        return;
    }
    if (editor_) {
        editor_->command(command);
        return;
    }
    Soldier* human = soldiers_.empty() ? nullptr : &soldiers_[0];
    const bool humanActs = human != nullptr && human->alive && !gameOver_;
    Weapon* weapon = humanActs ? human->currentWeaponPtr() : nullptr;
    switch (command) {
        case KeyCommand::Finish:
            finished_ = true;
            break;
        case KeyCommand::Screenshot:
            if (screenshotNumber_ < kMaxScreenshots) {
                gApp->renderer()->saveScreenshot(screenshotPath(screenshotNumber_));
                ++screenshotNumber_;
            }
            break;
        case KeyCommand::FirePrimary:
            if (weapon != nullptr) weapon->firePressed(*human, *this);
            break;
        case KeyCommand::FireSecondary:
            if (weapon != nullptr) weapon->secondaryPressed(*human, *this);
            break;
        case KeyCommand::Crouch:
            if (humanActs) human->toggleCrouch();
            break;
        case KeyCommand::NextWeapon:
            if (humanActs) human->nextWeapon();
            break;
        case KeyCommand::PrevWeapon:
            if (humanActs) human->prevWeapon();
            break;
        case KeyCommand::Animator:
            // A mode cannot start once the end has begun: the fade and the end screen go on.
            if (!endBegun()) animator_ = std::make_unique<Animator>(*this);
            break;
        case KeyCommand::Editor:
            if (!endBegun()) editor_ = std::make_unique<InGameEditor>(*this);
            break;
        default:
            break;
    }
}

// The mouse matters only to the tool modes; the cursor position is read from the application.
void GameWorld::leftButtonDown(int, int) {
    if (animator_)
        animator_->leftClick();
    else if (editor_)
        editor_->leftClick();
}

void GameWorld::leftButtonUp(int, int) {
    if (animator_)
        animator_->leftRelease();
    else if (editor_)
        editor_->leftRelease();
}

void GameWorld::rightButtonDown(int, int) {
    if (animator_)
        animator_->rightClick();
    else if (editor_)
        editor_->rightClick();
}

void GameWorld::rightButtonUp(int, int) {}

bool GameWorld::importLegacyMap(const std::string& path) {
    return editor_ != nullptr && editor_->importLegacyMap(path);
}

namespace {

std::optional<Platform> heldPlatform(const Platform* p) {
    return p != nullptr ? std::optional<Platform>(*p) : std::nullopt;
}

const Platform* findPlatform(const GameMap& map, const std::optional<Platform>& held) {
    if (!held) return nullptr;
    for (const Platform& p : map.platforms())
        if (p.left == held->left && p.top == held->top && p.right == held->right &&
            p.bottom == held->bottom && p.bounceX == held->bounceX && p.bounceY == held->bounceY)
            return &p;
    return nullptr;
}

}  // namespace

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
    cameraShake_ = std::max(cameraShake_, amount);
}

void GameWorld::addWorldObject(std::unique_ptr<WorldObject> object, int level) {
    if (object == nullptr || !gApp->effectsAllowed(level)) return;
    objects_.push_back(std::move(object));
    maxWorldObjects_ = std::max(maxWorldObjects_, objects_.size());
}

void GameWorld::respawn(Soldier& soldier) {
    // A spawn point with a non-finite coordinate stays in the map (a save writes it back) but
    // is never used, as a non-finite platform is not; with none usable nobody spawns.
    std::vector<int> usable;
    for (int i = 0; i < map_.spawnPointCount(); ++i)
        if (std::isfinite(map_.spawnPoint(i).x) && std::isfinite(map_.spawnPoint(i).y)) usable.push_back(i);
    if (usable.empty()) return;
    soldier.respawnReset(*this);
    std::vector<int> own;
    if (soldier.team == kTeamRed || soldier.team == kTeamBlue)
        for (int i : usable)
            if (map_.spawnPoint(i).kind == soldier.team) own.push_back(i);
    const std::vector<int>& from = own.empty() ? usable : own;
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
    const WeaponDef* def = weaponTable_.weaponDefAt(weaponTable_.findWeaponDef(sectionName));
    return def != nullptr ? makeWeapon(*def) : nullptr;
}

std::vector<std::string> GameWorld::weaponSectionNames() const {
    std::vector<std::string> names;
    for (const WeaponDef& def : weaponTable_.defs()) names.push_back(def.sectionName());
    return names;
}

void GameWorld::resolveEffectSprites() {
    EffectSprites& e = effectSprites_;
    e.flash = gApp->spriteId("flash01");
    e.rifleShell = gApp->spriteId("mgshell");
    e.shotgunShell = gApp->spriteId("sgshell");
    e.grenade = gApp->spriteId("grenade");
    e.helmet = gApp->spriteId("helmet");
    e.flame = gApp->spriteId("Flame01");
    e.c4charge = gApp->spriteId("c4charge");
    e.rocket = gApp->spriteId("rocket");
    e.jetpack = gApp->spriteId("jetpack");
    e.head = gApp->spriteId("Head");
    e.smoke = gApp->spriteId("smoke1");
    e.explosion = gApp->spriteId("explosion1");
    e.spark = gApp->spriteId("spark");
    e.laserspot = gApp->spriteId("laserspot");
    for (int i = 0; i < 3; ++i) e.blood[std::size_t(i)] = gApp->spriteId("bloods%d", i);
    for (int i = 0; i < 4; ++i) e.armourFragment[std::size_t(i)] = gApp->spriteId("af%d", i);
}

void GameWorld::soldierSays(Soldier& soldier, int chatEvent) {
    bots_.eventLine(*this, soldier, chatEvent);
}

void GameWorld::botChatTimers(Soldier& soldier) {
    bots_.chatTimers(*this, soldier, gApp->frameDelta());
}

void GameWorld::addTeamScore(int team, int delta) {
    if (team == kTeamRed) redScore_ += delta;
    if (team == kTeamBlue) blueScore_ += delta;
}

int GameWorld::teamScore(int team) const {
    return team == kTeamRed ? redScore_ : team == kTeamBlue ? blueScore_ : 0;
}

void GameWorld::countDeath(int playerIndex, int cause) {
    if (playerIndex < 0 || playerIndex >= int(deaths_.size())) return;
    ++deaths_[std::size_t(playerIndex)];
    if (cause >= 0 && cause < 6) ++deathsByCause_[std::size_t(playerIndex)][std::size_t(cause)];
}

MatchReport GameWorld::report() const {
    MatchReport r;
    r.frames = frames_;
    r.averageFrameStep = gApp->averageFrameStep();
    r.map = map_.mapFileName();
    r.gameType = gameType_;
    for (const Soldier& s : soldiers_) {
        SoldierReport sr;
        sr.playerIndex = s.playerIndex;
        sr.name = s.displayName();
        sr.team = s.team;
        sr.score = s.score;
        sr.deaths = deaths_[std::size_t(s.playerIndex)];
        sr.alive = s.alive;
        sr.kills = s.kills;
        sr.deathsByCause = deathsByCause_[std::size_t(s.playerIndex)];
        sr.definition =
            s.botDefinitionIndex >= 0 ? bots_.definition(s.botDefinitionIndex).name : std::string();
        sr.distance = s.distanceMoved;
        sr.x = s.x;
        sr.y = s.y;
        r.soldiers.push_back(sr);
    }
    r.redScore = redScore_;
    r.blueScore = blueScore_;
    r.endScreenReached = endScreenReached_;
    r.maxWorldObjects = std::int64_t(maxWorldObjects_);
    return r;
}
