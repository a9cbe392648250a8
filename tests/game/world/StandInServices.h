#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/platform/Log.h"
#include "game/world/MatchServices.h"
#include "tests/support/RecordingRenderer.h"

// The services of a match without an application: a fixed frame step, no sprite table, no
// sound device, and everything the match asks for written down for the test to read.
class StandInServices final : public MatchServices {
public:
    struct Command {
        std::string help;
        CommandHandler run;
    };

    float step = 1;
    float speed = 1;
    float speedTarget = 1;
    int averageRestarts = 0;
    std::string person = "Tester";
    MatchPreferences prefs;
    bool consoleShown = false;
    std::vector<int> keysHeld;
    Vec2 mouse{400, 300};

    MemoryLog logLines;
    RecordingRenderer drawing{logLines};
    std::vector<std::string> consoleLines;
    // Sounds played ("+name", "+name loop") and stopped ("-name"), in order.
    std::vector<std::string> sounds;
    // Where each placed sound was last played, and where the listener is.
    std::map<std::string, Vec2> placedAt;
    Vec2 listener{};
    std::map<std::string, Command> commands;

    float frameDelta() const override { return step * speed; }
    float framesPerSecond() const override { return 80 / step; }
    float gameSpeed() const override { return speed; }
    void setSpeedTarget(float target) override { speedTarget = target; }
    float averageFrameStep() const override { return step; }
    void restartFrameAverage() override { ++averageRestarts; }
    bool effectsAllowed(int level) const override { return level <= 2; }
    int spriteIndex(std::string_view) override { return 0; }
    const Sprite* sprite(int) const override { return nullptr; }
    int soundId(const std::string& name) const override;
    void playSoundId(int id, bool loop) override;
    void playSoundIdAt(int id, bool loop, Vec2 at) override;
    void setSoundListener(Vec2 centre) override { listener = centre; }
    void stopSound(const std::string& name) override { sounds.push_back("-" + name); }
    void printConsoleLine(std::string_view text) override { consoleLines.emplace_back(text); }
    bool consoleOpen() const override { return consoleShown; }
    void drawConsole() override {}
    Log& log() override { return logLines; }
    bool isKeyDown(int keyCode) const override;
    Vec2 mousePosition() const override { return mouse; }
    Renderer& renderer() override { return drawing; }
    MatchPreferences matchPreferences() const override { return prefs; }
    // Every data file is read from the current folder.
    std::string dataFile(const std::string& relative) const override { return relative; }
    const std::string& playerName() const override { return person; }
    void addMatchCommand(std::string name, std::string help, CommandHandler run) override {
        commands.emplace(std::move(name), Command{std::move(help), std::move(run)});
    }

private:
    // Every sound name asked for gets an id, so playing can say which it was.
    mutable std::vector<std::string> soundNames_;
};
