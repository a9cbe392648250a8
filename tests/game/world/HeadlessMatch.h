#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/platform/KeyListener.h"
#include "game/shell/GameApp.h"
#include "game/world/GameMap.h"
#include "game/world/GameWorld.h"
#include "tests/support/ManualKeyboard.h"
#include "tests/support/RecordingRenderer.h"
#include "tests/support/TestPaths.h"

// A small map for match tests: a floor from (0, 100) to (400, 120) with neutral spawn points
// at (100, 80) and (300, 80). Its bounds run from (-250, -150) to (650, 370).
GameMap floorMap();
// The bytes of a map file for the map.
std::string mapBytes(const GameMap& map);

// A real GameWorld in a headless GameApp (fixed step of one tick, seed 1) over a map, in a
// temporary folder holding the two animation files. Keys go through the input system: press
// them on keys() and the next frame routes them as the application does.
class HeadlessMatch final : private KeyListener {
public:
    struct Setup {
        int players = 2;
        int gameType = kFreeForAll;
        std::uint32_t seed = 1;
        // Text of the weapon table the world reads ("Data/VTwep.wtb"); none when empty.
        std::string weaponTable;
        // Bots stand still as dummies unless a test lets them think.
        bool botsThink = false;
        bool botChat = false;
        // Texts of "Data/BotFiles/Chat.cfg", "Response.cfg" and "Bots.cfg"; none when empty.
        std::string chatFile;
        std::string responseFile;
        std::string botFile;
    };

    explicit HeadlessMatch(const GameMap& map, Setup setup);
    explicit HeadlessMatch(const GameMap& map) : HeadlessMatch(map, Setup{}) {}
    ~HeadlessMatch() override;

    GameApp& app() { return *app_; }
    GameWorld& world() { return *world_; }
    Soldier& soldier(int i) { return world_->soldier(i); }
    ManualKeyboard& keys() { return *keys_; }
    RecordingRenderer& recorder() { return *recorder_; }

    // One application frame: clock, keys, then the running or the end-screen frame.
    void frame();
    void frames(int count);
    // One frame whose step is `ticks` long instead of one tick.
    void frameOfTicks(float ticks);
    // Runs frames until every soldier has spawned (300 ticks from the start).
    void spawnAll() { frames(300); }
    // The texts drawn in the last frame.
    std::vector<std::string> textsDrawn() const;

private:
    void keyDown(int keyCode, int scanCode) override;
    void keyUp(int keyCode, int scanCode) override;
    void runWorldFrame();

    TempDir dir_;
    std::unique_ptr<ScopedCurrentDir> cd_;
    std::unique_ptr<GameApp> app_;
    ManualKeyboard* keys_ = nullptr;
    RecordingRenderer* recorder_ = nullptr;
    std::unique_ptr<GameWorld> world_;
    bool previousBotChat_ = false;
};
