#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/shell/GameApp.h"
#include "game/world/GameMap.h"
#include "game/world/GameWorld.h"
#include "tests/support/ManualKeyboard.h"
#include "tests/support/RecordingRenderer.h"
#include "tests/support/TestPaths.h"

// A headless application (fixed step of one tick, recording renderer) in a folder of its own,
// driven as the desktop drives it: key presses through the input system, mouse motion and
// buttons in logical screen units, console lines as typed. Matches start through the
// application, so the tool modes are entered and left the way a player does it.
class ToolModeApp final {
public:
    // Makes the renderer once the log exists; without one the application draws into a
    // recording renderer.
    using RendererMaker = std::function<std::unique_ptr<Renderer>(Log& log)>;

    // The folder holds the game's sprite table from the runnable folder when `withSprites`.
    explicit ToolModeApp(bool withSprites = false, const RendererMaker& makeRenderer = {});
    ~ToolModeApp();
    ToolModeApp(const ToolModeApp&) = delete;
    ToolModeApp& operator=(const ToolModeApp&) = delete;

    GameApp& app() { return *app_; }
    GameWorld& world() { return *app_->world(); }
    // Only with the recording renderer.
    RecordingRenderer& recorder() { return *recorder_; }
    ManualKeyboard& keys() { return *keys_; }
    std::string file(const std::string& name) const { return dir_.file(name); }

    // Writes a map to Data/Maps/NAME.
    void writeMap(const std::string& name, const GameMap& map) const;
    // "new.vtm" starts the editor on an empty map; true when a world runs.
    bool start(const std::string& mapName, int players = 2);

    // One application frame, with the recorder emptied first.
    void frame();
    void frames(int count);
    // A key pressed and released before the next frame, which sees both.
    void tap(int keyCode);
    void moveMouse(float x, float y);
    void buttonDown(int button, float x, float y);
    void buttonUp(int button, float x, float y);
    // Down and up at the point with no frame between.
    void click(int button, float x, float y);
    void console(const std::string& line);

    // The texts drawn in the last frame.
    std::vector<std::string> textsDrawn() const;

private:
    TempDir dir_;
    std::unique_ptr<ScopedCurrentDir> cd_;
    std::unique_ptr<GameApp> app_;
    RecordingRenderer* recorder_ = nullptr;
    ManualKeyboard* keys_ = nullptr;
};
