// Making a world: its fonts, camera, sprites, animation sets and weapon table, the map it
// reads, its soldiers at the start, and what it stops and logs when it is deleted.

#include "game/world/GameWorld.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include "game/anim/AnimationFile.h"
#include "game/anim/Animator.h"
#include "game/platform/Random.h"
#include "game/platform/Renderer.h"
#include "game/platform/SpriteTable.h"
#include "game/weapons/WorldCamera.h"
#include "game/world/InGameEditor.h"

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

std::string GameWorld::screenshotPath(int number) {
    return "Screenshots/Screen" + std::to_string(number) + ".tga";
}

GameWorld::GameWorld(MatchServices& services, int maxClients, int gameType)
    : services_(services), gameType_(gameType) {
    const MatchPreferences prefs = services_.matchPreferences();
    teamGame_ = gameType == kTeamGame;
    botChat_ = prefs.botChat;
    arcadeDisplay_ = prefs.arcadeMode;

    std::error_code ignored;
    std::filesystem::create_directory("Screenshots", ignored);
    while (screenshotNumber_ < kMaxScreenshots &&
           std::filesystem::exists(screenshotPath(screenshotNumber_), ignored))
        ++screenshotNumber_;

    Renderer& renderer = services_.renderer();
    bigFont_ = renderer.createFont("Arial", 24, 0);
    smallFont_ = renderer.createFont("Arial", 14, 0);
    smallBoldFont_ = renderer.createFont("Arial", 14, kFontBold);
    camera_ = std::make_unique<WorldCamera>(renderer, [this](int id) { return services_.sprite(id); });
    sprites_.jetpack = services_.spriteId("jetpack");
    sprites_.head = services_.spriteId("Head");
    sprites_.helmet = services_.spriteId("helmet");
    sprites_.cursor = services_.spriteId("Cursor");
    sprites_.crosshair = services_.spriteId("crosshair");
    sprites_.respawn = services_.spriteId("respawn");
    resolveEffectSprites();
    // A missing or damaged file leaves the default poses.
    readSet(lowerSet_, services_.dataFile("Data/LDefault.vtv"));
    readSet(upperSet_, services_.dataFile("Data/UDefault.vtv"));
    weaponTable_.load(services_.dataFile("Data/VTwep.wtb"), services_.log());

    maxClients_ = maxClients;
    hud_.setCentreMessage("Welcome to Vantors II", 400);
    if (prefs.musicOn) services_.playSound("GameMusic01.wav", true);
}

GameWorld::~GameWorld() {
    services_.stopSound("Flamer.wav");
    services_.stopSound("Jetpack.wav");
    for (const LoopedSound& loop : loopedSounds_)
        if (loop.playing) services_.stopSound(loop.name);
    services_.stopSound("GameMusic01.wav");
    if (services_.matchPreferences().musicOn) services_.playSound("GameMusicEnd.wav", false);
    services_.logLine("Average SF for game: %f", double(services_.averageFrameStep()));
    animator_.reset();
    editor_.reset();
    objects_.clear();
    soldiers_.clear();
    camera_.reset();
    bigFont_.reset();
    smallFont_.reset();
    smallBoldFont_.reset();
}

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
        [this](const std::string& spriteName) { return services_.spriteId("%s", spriteName.c_str()); });
}

const Sprite* GameWorld::sprite(int id) const {
    return services_.sprite(id);
}

void GameWorld::setPlayerCount(int) {
    services_.printToConsole("That don't work.");
}

void GameWorld::start() {
    bots_.load(services_.log(), [this](const std::string& path) { return services_.dataFile(path); });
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
    services_.restartFrameAverage();
}

void GameWorld::resolveEffectSprites() {
    EffectSprites& e = effectSprites_;
    e.flash = services_.spriteId("flash01");
    e.rifleShell = services_.spriteId("mgshell");
    e.shotgunShell = services_.spriteId("sgshell");
    e.grenade = services_.spriteId("grenade");
    e.helmet = services_.spriteId("helmet");
    e.flame = services_.spriteId("Flame01");
    e.c4charge = services_.spriteId("c4charge");
    e.rocket = services_.spriteId("rocket");
    e.jetpack = services_.spriteId("jetpack");
    e.head = services_.spriteId("Head");
    e.smoke = services_.spriteId("smoke1");
    e.explosion = services_.spriteId("explosion1");
    e.spark = services_.spriteId("spark");
    e.laserspot = services_.spriteId("laserspot");
    for (int i = 0; i < 3; ++i) e.blood[std::size_t(i)] = services_.spriteId("bloods%d", i);
    for (int i = 0; i < 4; ++i) e.armourFragment[std::size_t(i)] = services_.spriteId("af%d", i);
}
