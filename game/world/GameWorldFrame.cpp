// The frame of a match, in its fixed order, and the end of a match: the fade, the end screen
// and the sounds that run while the frame says so.

#include "game/world/GameWorld.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/anim/Animator.h"
#include "game/platform/InputSystem.h"
#include "game/platform/Random.h"
#include "game/platform/Renderer.h"
#include "game/platform/SpriteTable.h"
#include "game/weapons/Pickup.h"
#include "game/weapons/WorldCamera.h"
#include "game/world/InGameEditor.h"

namespace {

constexpr int kKeyG = letterKey('G');

}  // namespace

void GameWorld::runFrame() {
    ++frames_;
    if ((gameType_ & kSupportedTypes) == 0) {
        services_.printToConsole("Game type not supported.");
        finished_ = true;
        return;
    }
    Renderer& renderer = services_.renderer();
    jettingThisFrame_ = false;
    flamerFiring_ = false;
    for (LoopedSound& loop : loopedSounds_) loop.held = false;
    renderer.beginFrame();
    if (toolModeFrame()) {
        endOfFrame();
        return;
    }

    readHeldActions();
    moveCamera();
    // Sounds of the match are heard from the middle of the screen.
    Vec2 listener{400, 300};
    camera_->toWorld(listener);
    services_.setSoundListener(listener);
    if (cameraShake_ > 0) {
        cameraPosition_.x += random(-cameraShake_, cameraShake_);
        cameraPosition_.y += random(-cameraShake_, cameraShake_);
        cameraShake_ = std::max(0.0f, cameraShake_ - services_.frameDelta() * 0.2f);
    }
    bots_.tickResponses(services_.frameDelta());
    if (services_.isKeyDown(kKeyG)) map_.platformIndex().drawDebug(*camera_, false);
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
    fireHeldWeapons();
    hud_.draw(*this, services_.frameDelta());
    endOfFrame();
}

void GameWorld::pausedFrame() {
    Renderer& renderer = services_.renderer();
    renderer.beginFrame();
    map_.draw(*camera_);
    for (Soldier& s : soldiers_)
        if (s.alive) s.drawStill(*this);
    for (const MapItem& item : map_.items()) map_.drawForegroundItem(*camera_, item);
    for (const auto& object : objects_) object->draw(*this);
    hud_.draw(*this, 0);
    renderer.fillRect(0, 280, 800, 320, makeColour(0, 0, 0, 120));
    renderer.drawTextInRect(bigFont_.get(), 0, 280, 800, 320, makeColour(255, 255, 255, 230), "%s", "Paused");
    services_.drawConsole();
    drawCrosshair();
    if (endQuestionOpen_) drawEndQuestion();
    renderer.endFrame();
}

void GameWorld::drawCrosshair() {
    // Where the mouse aims; the tool modes draw their own cursor.
    if (editor_ || animator_ || soldiers_.empty() || !services_.pointerInUse()) return;
    const Vec2 mouse = services_.mousePosition();
    if (const Sprite* crosshair = sprite(sprites_.crosshair))
        services_.renderer().drawSpriteScaled(*crosshair, mouse.x, mouse.y, 1, 1, 230, 0);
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
    Renderer& renderer = services_.renderer();
    services_.drawConsole();
    if (editor_ || animator_) {
        // The cursor's picture is centred on the mouse point.
        Vec2 mouse = services_.mousePosition();
        if (const Sprite* cursor = sprite(sprites_.cursor))
            renderer.drawSpriteScaled(*cursor, mouse.x, mouse.y, 1, 1, 240, 0);
    } else {
        drawCrosshair();
    }
    drawEndFade();
    if (fpsDisplay_)
        renderer.drawText(smallBoldFont_.get(), 720, 10, makeColour(255, 0, 0, 200), "FPS: %d",
                          int(services_.framesPerSecond()));
    if (endQuestionOpen_) drawEndQuestion();
    if (gameOverRequest_) {
        gameOverRequest_ = false;
        endSetup();
    }
    soundsEndOfFrame();
    renderer.endFrame();
}

void GameWorld::moveCamera() {
    camera_->setOrigin(std::trunc(cameraPosition_.x - 400), std::trunc(cameraPosition_.y - 300));
    if (soldiers_.empty()) return;
    const Soldier& human = soldiers_[std::size_t(viewedSoldier())];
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
        float share = std::min(1.0f, 0.03f * services_.frameDelta());
        cameraPosition_.x += dx * share;
        cameraPosition_.y += dy * share;
        cameraTarget_ = target;
    }
}

void GameWorld::drawEndFade() {
    Renderer& renderer = services_.renderer();
    if (endTimer_ != kEndTimerIdle) {
        endTimer_ -= services_.gameSpeed();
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
    Renderer& renderer = services_.renderer();
    renderer.fillRect(262, 287, 538, 308, makeColour(0, 0, 0, 200));
    renderer.drawTextInRect(smallBoldFont_.get(), 0, 290, 800, 310, makeColour(255, 0, 0, 200), "%s",
                            "Are you sure you want to end this game? (Y/N)");
}

void GameWorld::soundsEndOfFrame() {
    if (!jettingThisFrame_ && jetpackSoundPlaying_) {
        services_.stopSound("Jetpack.wav");
        jetpackSoundPlaying_ = false;
    }
    if (flamerFiring_ && !flamerSoundPlaying_) {
        flamerSoundPlaying_ = true;
        services_.playSoundAt("Flamer.wav", true, flamerAt_);
    } else if (!flamerFiring_ && flamerSoundPlaying_) {
        services_.stopSound("Flamer.wav");
        flamerSoundPlaying_ = false;
    }
    for (LoopedSound& loop : loopedSounds_) {
        if (loop.held && !loop.playing) services_.playSoundAt(loop.name, true, loop.at);
        if (!loop.held && loop.playing) services_.stopSound(loop.name);
        loop.playing = loop.held;
    }
}

void GameWorld::holdLoopedSound(const std::string& name, Vec2 at) {
    for (LoopedSound& loop : loopedSounds_) {
        if (loop.name != name) continue;
        if (!loop.held && !loop.playing) loop.at = at;
        loop.held = true;
        return;
    }
    loopedSounds_.push_back({name, at, true, false});
}

void GameWorld::soldierJetted(Vec2 at) {
    if (!jettingThisFrame_ && !jetpackSoundPlaying_) {
        services_.playSoundAt("Jetpack.wav", true, at);
        jetpackSoundPlaying_ = true;
    }
    jettingThisFrame_ = true;
}

void GameWorld::flamerFired(Vec2 at) {
    if (!flamerFiring_ && !flamerSoundPlaying_) flamerAt_ = at;
    flamerFiring_ = true;
}

void GameWorld::endSetup() {
    if (endSetupDone_) return;
    endSetupDone_ = true;
    services_.setSpeedTarget(1.0f);
    if (endTimer_ == kEndTimerIdle) endTimer_ = kEndFadeTime;
    endScreen_.setup(*this);
}

void GameWorld::gameOverFrame() {
    ++frames_;
    endScreenReached_ = true;
    Renderer& renderer = services_.renderer();
    renderer.beginFrame();
    renderer.fillRect(0, 0, 800, 600, makeColour(255, 255, 255, 255));
    camera_->setOrigin(0, 0);
    endScreen_.draw(*this, services_.frameDelta());
    renderer.drawTextInRect(smallFont_.get(), 0, 560, 800, 600, makeColour(0, 0, 0, 230), "%s",
                            "Press Escape to return to the main menu.");
    // The console takes keys here as in the match, so it shows here as well.
    services_.drawConsole();
    renderer.endFrame();
}
