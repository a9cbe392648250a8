#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/anim/AnimationSet.h"
#include "game/platform/Font.h"
#include "game/platform/Geometry.h"
#include "game/soldier/Soldier.h"
#include "game/weapons/EffectSprites.h"
#include "game/weapons/WeaponTable.h"
#include "game/world/EndScreen.h"
#include "game/world/GameMap.h"
#include "game/world/GameType.h"
#include "game/world/Hud.h"
#include "game/world/KeyCommand.h"
#include "game/world/MatchReport.h"
#include "game/world/MatchServices.h"
#include "game/world/PushOutResult.h"
#include "game/world/Rect.h"
#include "game/world/Team.h"
#include "game/world/TraceResult.h"
#include "game/world/WorldObject.h"
#include "game/world/WorldSprites.h"
#include "game/world/bots/BotChat.h"

class Animator;
class InGameEditor;
class MatchServices;
class SoldierInput;
class WorldCamera;
struct Sprite;

// One match: the map, the soldiers, the short-lived world objects, the animation sets, the
// camera and the fonts. The application constructs it over its services, lets it read a map,
// starts it, runs one frame operation per frame and deletes it once it reports that it is
// finished. Everything the match needs of the program comes through those services.
// Its work, one job a file: GameWorld.cpp makes, starts and deletes it, GameWorldFrame.cpp runs
// the frame and the end of the match, GameWorldControls.cpp takes what people do (held controls,
// keys, commands, mouse buttons), GameWorldObjects.cpp answers what soldiers, weapons and world
// objects ask of it, and GameWorldScore.cpp keeps the score and the report.
class GameWorld final {
public:
    static constexpr float kEndTimerIdle = 99999;
    static constexpr float kEndFadeTime = 260;
    static constexpr int kSupportedTypes = kFreeForAll | kTeamGame;
    static constexpr int kMaxScreenshots = 256;

    // The services must outlive the world (its destruction still plays and logs).
    GameWorld(MatchServices& services, int maxClients, int gameType);
    ~GameWorld();
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    // Reads the map from an open binary file or from its bytes; false when the file is not a
    // sane map, which leaves the map empty. The camera starts at the centre of the new bounds.
    bool readMap(std::FILE* file);
    bool readMap(std::string_view bytes);
    // Takes a map read beforehand; the camera starts at the centre of its bounds.
    void setMap(GameMap map);
    const std::string& mapName() const { return map_.mapFileName(); }
    void setMapName(std::string_view name) { map_.setMapFileName(name); }
    int fragLimit() const { return fragLimit_; }
    void setFragLimit(int limit) { fragLimit_ = limit; }
    // The console's "maxclients": the player count cannot change during a match.
    void setPlayerCount(int count);

    // What the match needs of the program; soldiers, weapons and world objects reach it here.
    MatchServices& services() const { return services_; }
    // The soldier of a player index is driven by a person reading this source (not owned; null
    // hands it back to nobody's controls). Soldier 0 is the one person today.
    void setPersonInput(int playerIndex, SoldierInput* input);
    SoldierInput* personInput(int playerIndex) const;
    // A match of a network lockstep: every peer runs it alike, so nothing of one machine's own
    // (its end question, its console) may change what the soldiers do; and soldier 0 is a bot
    // unless a person drives it.
    void setLockstep(bool on) { lockstep_ = on; }
    bool lockstep() const { return lockstep_; }
    // The soldier the camera follows and the HUD shows: this machine's person's (0 unless a
    // network match gives it another).
    void setViewedSoldier(int playerIndex) { viewedSoldier_ = playerIndex; }
    int viewedSoldier() const {
        return viewedSoldier_ >= 0 && viewedSoldier_ < int(soldiers_.size()) ? viewedSoldier_ : 0;
    }
    // A bound command of the person who drives the soldier (fire, second function, crouch,
    // weapon changes); the others and a soldier that is dead or past the end do nothing.
    void soldierCommand(int playerIndex, int command);

    // Makes the soldiers (all dead, each spawning after 300 ticks) and restarts the frame timer.
    void start();
    // One frame of normal play, from the renderer's begin to its end.
    void runFrame();
    // One frame of the end screen.
    void gameOverFrame();
    // One frame of a paused match: the match drawn as it stands, nothing updated, nothing
    // counted, no random number drawn, and "Paused" over it.
    void pausedFrame();
    // Whether the match can pause now: a match in play, not a tool mode, not its end.
    bool canPause() const { return !editor_ && !animator_ && !gameOver_ && !endBegun(); }
    bool gameOver() const { return gameOver_; }
    bool finished() const { return finished_; }
    // False while the end question is open: bound commands are not carried out then.
    bool acceptsCommands() const { return !endQuestionOpen_; }
    void keyDown(int keyCode);
    void keyUp(int keyCode);
    void command(int command);
    void leftButtonDown(int x, int y);
    void leftButtonUp(int x, int y);
    void rightButtonDown(int x, int y);
    void rightButtonUp(int x, int y);
    // The tool modes, null while off; at most one is on. Either freezes the match.
    Animator* animator() const { return animator_.get(); }
    InGameEditor* editor() const { return editor_.get(); }
    // The console's "import": an older map read into a map without platforms, only while the
    // in-game editor is on; false when nothing was imported.
    bool importLegacyMap(const std::string& path);
    // Runs a change of the platform list (the editor adds and removes platforms, which may
    // move the list). The soldiers' pointers to the platforms they stand on or touched then
    // point at the same platform in the changed list (the first one equal in every field), or
    // nowhere when it is gone, so nothing keeps a pointer into the old list.
    void changePlatforms(const std::function<void(GameMap&)>& change);

    // Services for soldiers, weapons and effects.
    void addMessage(const std::string& text);
    void setCentreMessage(const std::string& text, float time);
    void addShake(float amount);
    // Takes the object when its effect level is allowed this frame, else drops it.
    void addWorldObject(std::unique_ptr<WorldObject> object, int level);
    void respawn(Soldier& soldier);
    // The nearest platform (flags bit 1) or living soldier (bit 2) on the segment. Soldiers
    // whose team shares a bit with passTeam are not hit: a shot goes through the shooter's
    // team mates (0, as in free-for-all, passes through nobody).
    TraceResult traceSegment(const Segment& segment, int flags, int passTeam = 0) const;
    bool segmentBlocked(const Segment& segment) const;
    bool pointInPlatform(float x, float y) const;
    PushOutResult pushOutBox(Rect& box) const;
    // A weapon of the weapon table's section; null when the table has no such section.
    std::unique_ptr<Weapon> createWeapon(const std::string& sectionName);
    // Every section of the weapon table, in table order.
    std::vector<std::string> weaponSectionNames() const;
    const WeaponTable& weaponTable() const { return weaponTable_; }
    WeaponTable& weaponTable() { return weaponTable_; }
    // Index of the first weapon table section of that name, or -1; the section at an index, or
    // null.
    int findWeaponDef(const std::string& name) const { return weaponTable_.findWeaponDef(name); }
    const WeaponDef* weaponDefAt(int index) const { return weaponTable_.weaponDefAt(index); }
    // A soldier jetted this frame at a map point: keeps the jetpack sound going (it starts
    // where the first jetting soldier is).
    void soldierJetted(Vec2 at);
    // The flame thrower fired this frame: keeps its sound going.
    void flamerFired(Vec2 at);
    // A weapon holds its looped sound this frame (the blaster's beam): it starts at that point
    // on the first such frame and stops on the first frame nothing holds it.
    void holdLoopedSound(const std::string& name, Vec2 at);
    // A soldier says its line for a moment of the match (kChatKill, kChatDeath, kChatSuicide,
    // kChatHello); bots without chat lines and the human say nothing.
    void soldierSays(Soldier& soldier, int chatEvent);
    // The bot chat timers of one soldier's frame.
    void botChatTimers(Soldier& soldier);
    // The next bot definition of the rotation, with its name, for a bot without one.
    void assignDefinition(Soldier& soldier) { bots_.assignDefinition(soldier); }
    // The bot definition at an index, or the defaults for bots without one.
    const BotDefinition& botDefinition(int index) const { return bots_.definition(index); }
    // Frozen bots stand as dummies (the weapon and effect tests shoot at them); bots think by
    // default.
    void setBotsThink(bool on) { botsThink_ = on; }
    bool botsThink() const { return botsThink_; }
    BotChat& bots() { return bots_; }
    const BotChat& bots() const { return bots_; }
    // Game over requested when a score reaches the frag limit.
    void requestGameOver() { gameOverRequest_ = true; }
    // The match is over or its end has begun: kills no longer count.
    bool endBegun() const { return gameOver_ || endTimer_ != kEndTimerIdle; }
    void addTeamScore(int team, int delta);
    int teamScore(int team) const;
    // Counts a death and its cause for the report.
    void countDeath(int playerIndex, int cause);

    Soldier& soldier(int index) { return soldiers_[std::size_t(index)]; }
    const Soldier& soldier(int index) const { return soldiers_[std::size_t(index)]; }
    int soldierCount() const { return int(soldiers_.size()); }
    bool teamGame() const { return teamGame_; }
    int gameType() const { return gameType_; }
    int maxClients() const { return maxClients_; }
    const Rect& bounds() const { return map_.bounds(); }
    GameMap& map() { return map_; }
    const GameMap& map() const { return map_; }
    WorldCamera& camera() { return *camera_; }
    const Font* bigFont() const { return bigFont_.get(); }
    const Font* smallFont() const { return smallFont_.get(); }
    const Font* smallBoldFont() const { return smallBoldFont_.get(); }
    const LowerAnimationSet& lowerSet() const { return lowerSet_; }
    const UpperAnimationSet& upperSet() const { return upperSet_; }
    LowerAnimationSet& lowerSet() { return lowerSet_; }
    UpperAnimationSet& upperSet() { return upperSet_; }
    const WorldSprites& sprites() const { return sprites_; }
    const EffectSprites& effectSprites() const { return effectSprites_; }
    // A sprite of the sprite table by id; null when there is none.
    const Sprite* sprite(int id) const;
    const std::vector<std::unique_ptr<WorldObject>>& worldObjects() const { return objects_; }
    Hud& hud() { return hud_; }
    const Hud& hud() const { return hud_; }
    const EndScreen& endScreen() const { return endScreen_; }
    bool arcadeDisplay() const { return arcadeDisplay_; }
    bool fpsDisplay() const { return fpsDisplay_; }
    bool endQuestionOpen() const { return endQuestionOpen_; }
    bool gameOverRequested() const { return gameOverRequest_; }
    float endTimer() const { return endTimer_; }
    float cameraShake() const { return cameraShake_; }
    Vec2 cameraPosition() const { return cameraPosition_; }
    bool botChat() const { return botChat_; }
    int screenshotNumber() const { return screenshotNumber_; }

    // Frames run, scores and deaths, for the report at exit.
    MatchReport report() const;

private:
    // The controls of the soldiers people drive, while nothing takes the keys from the match.
    void readHeldActions();
    void fireHeldWeapons();
    bool consoleOpen() const;
    void moveCamera();
    void soundsEndOfFrame();
    void endSetup();
    void drawEndFade();
    void drawEndQuestion();
    // The frame of the tool mode that is on; false when none is.
    void drawCrosshair();
    bool toolModeFrame();
    // The steps every frame ends with: the console, the mode's cursor, the fade, the FPS
    // display, the end question, the end setup, the sounds.
    void endOfFrame();
    void resolveEffectSprites();
    static std::string screenshotPath(int number);

    MatchServices& services_;
    // The input source of each player index a person drives; null for the bots.
    std::vector<SoldierInput*> personInputs_;
    bool lockstep_ = false;
    int viewedSoldier_ = 0;
    int redScore_ = 0;
    int blueScore_ = 0;
    std::unique_ptr<Font> bigFont_;
    std::unique_ptr<Font> smallFont_;
    std::unique_ptr<Font> smallBoldFont_;
    std::vector<std::unique_ptr<WorldObject>> objects_;
    bool gameOverRequest_ = false;
    float cameraShake_ = 0;
    bool gameOver_ = false;
    Hud hud_;
    EndScreen endScreen_;
    bool endSetupDone_ = false;
    bool flamerFiring_ = false;
    Vec2 flamerAt_{};
    struct LoopedSound {
        std::string name;
        Vec2 at;
        bool held = false;
        bool playing = false;
    };
    std::vector<LoopedSound> loopedSounds_;
    bool flamerSoundPlaying_ = false;
    bool jettingThisFrame_ = false;
    bool jetpackSoundPlaying_ = false;
    bool teamGame_ = false;
    GameMap map_;
    std::unique_ptr<WorldCamera> camera_;
    LowerAnimationSet lowerSet_;
    UpperAnimationSet upperSet_;
    std::vector<Soldier> soldiers_;
    int maxClients_ = 0;
    int fragLimit_ = 30;
    Vec2 cameraPosition_;
    Vec2 cameraTarget_;
    float endTimer_ = kEndTimerIdle;
    bool finished_ = false;
    bool endQuestionOpen_ = false;
    bool fpsDisplay_ = false;
    bool arcadeDisplay_ = false;
    bool botChat_ = false;
    int gameType_ = 1;
    int screenshotNumber_ = 0;
    WorldSprites sprites_;
    EffectSprites effectSprites_;
    WeaponTable weaponTable_;
    std::size_t maxWorldObjects_ = 0;
    // Deaths of each soldier by cause (shot, explosion, fire, fall, jetpack, bleeding).
    std::vector<std::array<int, 6>> deathsByCause_;
    std::int64_t frames_ = 0;
    bool endScreenReached_ = false;
    std::vector<int> deaths_;
    std::unique_ptr<Animator> animator_;
    std::unique_ptr<InGameEditor> editor_;
    BotChat bots_;
    bool botsThink_ = true;
};
