// The services every match is given: the clock, sprites, sounds, the console and the log, the
// keys and the mouse, the options a match reads and the match's console commands.

#include "game/shell/GameApp.h"

#include "game/platform/InputSystem.h"
#include "game/platform/Renderer.h"
#include "game/platform/SoundSystem.h"
#include "game/platform/SpriteTable.h"
#include "game/shell/Console.h"
#include "game/shell/ConsoleCommandTable.h"
#include "game/shell/FrameTimer.h"
#include "game/shell/MatchPlayback.h"
#include "game/shell/ProgramValues.h"

// The timer's frame factor scaled by the game speed: a factor of 1.0 at speed 0.5 gives 0.5.
float GameApp::frameDelta() const {
    return timer_->factor * timer_->speed;
}

float GameApp::framesPerSecond() const {
    return timer_->fps;
}

float GameApp::gameSpeed() const {
    return timer_->speed;
}

// Sets only the target; gameSpeed and frameDelta keep using the timer's current speed until the
// timer itself changes it.
void GameApp::setSpeedTarget(float target) {
    timer_->speedTarget = target;
}

float GameApp::averageFrameStep() const {
    return timer_->averageFactor();
}

void GameApp::restartFrameAverage() {
    timer_->reset();
}

// Without an input system no key counts as down. While a recording plays, its own input system is
// swapped in, so the answer comes from the recorded keys.
bool GameApp::isKeyDown(int keyCode) const {
    return input_ && input_->isKeyDown(keyCode);
}

const Sprite* GameApp::sprite(int id) const {
    return sprites_ ? sprites_->sprite(id) : nullptr;
}

// The console is drawn last and so lies over the replay banner where they overlap. The banner
// needs no console: without one it is drawn with a null font.
void GameApp::drawConsole() {
    if (playback_ && renderer_) {
        // Bottom right, clear of the score list on the left.
        renderer_->fillRect(496, 578, 800, 600, makeColour(0, 0, 0, 160));
        renderer_->drawText(console_ ? console_->font.get() : nullptr, 504, 581, makeColour(255, 255, 255),
                            "REPLAY %dx   1/2/4: speed   Esc: stop", playback_->speed());
    }
    if (console_ && renderer_) console_->draw(*renderer_);
}

void GameApp::printConsoleLine(std::string_view text) {
    if (console_) console_->printText(text);
}

// With dynamic scaling off, the level is held against the quality setting alone. With it on, that
// setting is ignored and the frame rate decides: at 45 fps level 1 passes and level 2 does not,
// and below 10 fps even level 0 is refused.
bool GameApp::effectsAllowed(int level) const {
    const Preferences& prefs = gProgram.preferences;
    if (!prefs.dynamicEffectsScaling) return level <= prefs.graphicsQuality;
    float fps = timer_->fps;
    if (fps >= 60) return true;
    if (fps >= 30) return level <= 1;
    if (fps >= 10) return level == 0;
    return false;
}

// Names are relative to Data/Sound/. Without a sound system the id is -1.
int GameApp::soundId(const std::string& name) const {
    return sound_ ? sound_->findSound("Data/Sound/" + name) : -1;
}

void GameApp::playSoundId(int id, bool loop) {
    if (sound_) sound_->play(id, loop);
}

void GameApp::playSoundIdAt(int id, bool loop, Vec2 at) {
    if (sound_) sound_->play(id, loop, at);
}

void GameApp::setSoundListener(Vec2 centre) {
    if (sound_) sound_->setListener(centre);
}

// Looks the name up through soundId, so it must be spelled as it was there.
void GameApp::stopSound(const std::string& name) {
    if (sound_) sound_->stop(soundId(name));
}

// Falls back to index 0 without a sprite table, where sprite returns null.
int GameApp::spriteIndex(std::string_view name) {
    return sprites_ ? sprites_->spriteIndex(name) : 0;
}

// Returns a copy, so a preference changed later does not reach a match that holds an earlier
// result.
MatchPreferences GameApp::matchPreferences() const {
    const Preferences& prefs = gProgram.preferences;
    MatchPreferences match;
    match.musicOn = prefs.musicOn;
    match.botChat = prefs.botChat;
    match.arcadeMode = prefs.arcadeMode;
    return match;
}

void GameApp::addMatchCommand(std::string name, std::string help, CommandHandler run) {
    commands_.add(std::move(name), std::move(help), true, std::move(run));
}
