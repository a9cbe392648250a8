#pragma once

#include <filesystem>
#include <memory>
#include <string>

class GameApp;
class Renderer;

// The game as the tests and benchmarks draw it the same way each time: a copy of the runnable
// folder's Data in a folder of its own, made current while the object lives; a fixed seed and
// a fixed step of one tick; preferences at their defaults (effects at High); no keyboard and no
// audio device. With players > 0 a free-for-all on the map starts at once, otherwise the front
// end's main menu shows.
class ReferenceMatch {
public:
    ReferenceMatch(std::unique_ptr<Renderer> renderer, int players, const std::string& map = "arena.vtm",
                   unsigned seed = 7);
    ~ReferenceMatch();
    ReferenceMatch(const ReferenceMatch&) = delete;
    ReferenceMatch& operator=(const ReferenceMatch&) = delete;

    // True when the match asked for runs (or no match was asked for).
    bool ready() const { return ready_; }
    // One frame of the game.
    void frame();
    GameApp& app() { return *app_; }

private:
    std::filesystem::path folder_;
    std::filesystem::path previous_;
    std::unique_ptr<GameApp> app_;
    bool ready_ = false;
};
