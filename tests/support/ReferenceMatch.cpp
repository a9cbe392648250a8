/*
 * Runs a game inside a throwaway copy of its data; the constructor moves the whole process into
 * that folder and the destructor moves it back, so objects that overlap must go in the reverse
 * order of their making.
 */
#include "tests/support/ReferenceMatch.h"

#include <cstdlib>
#include <random>

#include <unistd.h>

#include "game/platform/AudioDevice.h"
#include "game/platform/KeyboardSource.h"
#include "game/platform/Renderer.h"
#include "game/shell/CommandLine.h"
#include "game/shell/GameApp.h"
#include "game/world/GameWorld.h"

namespace fs = std::filesystem;

ReferenceMatch::ReferenceMatch(std::unique_ptr<Renderer> renderer, int players, const std::string& map,
                               unsigned seed) {
    std::random_device rd;
    for (;;) {
        folder_ = fs::temp_directory_path() /
                  ("vt-match-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
        // create_directory returns false when the name is taken, so the loop tries another random
        // number and never adopts a folder it did not make.
        if (fs::create_directory(folder_)) break;
    }
    const char* run = std::getenv("VT_RUN_DIR");
    fs::path runDir = run != nullptr ? fs::path(run) : fs::path(VT_DEFAULT_RUN_DIR);
    std::error_code ec;
    fs::copy(runDir / "Data", folder_ / "Data", fs::copy_options::recursive, ec);
    fs::remove(folder_ / "Data" / "Prefs.dat", ec);
    previous_ = fs::current_path();
    fs::current_path(folder_);

    app_ =
        std::make_unique<GameApp>(CommandLine::parse({"--fixed-step", "1", "--seed", std::to_string(seed)}));
    app_->createRenderer(std::move(renderer));
    app_->createInputAndSound(nullptr, nullptr);
    ready_ = players <= 0 || app_->startMatch(map, "ffa", players);
}

ReferenceMatch::~ReferenceMatch() {
    // The game goes first, while its folder still exists and is current; the folder is removed
    // after the old one is current again.
    app_.reset();
    std::error_code ec;
    fs::current_path(previous_, ec);
    fs::remove_all(folder_, ec);
}

void ReferenceMatch::frame() {
    app_->frame();
}
