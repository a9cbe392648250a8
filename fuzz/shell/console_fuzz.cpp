// Types arbitrary bytes into the console of a headless application, one line per line of the
// input, through the shell's and the world's command table; a map named "a" (a floor with two
// spawn points) lets "map a ..." start a match whose commands then run too, and a frame runs
// after every line. One application, in a folder of this process, takes every input (making
// one for each input would cost more than the lines); an input starts at the front end, with
// the match of the input before ended by "map" on a map that does not exist. Slashes become underscores:
// "save NAME" and "map NAME" name files under Data/Maps, and the fuzzer must not write outside its folder.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/platform_io/FuzzInputFile.h"
#include "game/anim/AnimationFile.h"
#include "game/platform/AudioDevice.h"
#include "game/platform/KeyboardSource.h"
#include "game/platform/NullRenderer.h"
#include "game/shell/CommandLine.h"
#include "game/shell/Console.h"
#include "game/shell/GameApp.h"
#include "game/shell/ProgramValues.h"
#include "game/world/GameMap.h"

namespace {

class NoKeys final : public KeyboardSource {
public:
    bool acquire() override { return true; }
    void readState(State& state) override { state.fill(0); }
    bool readEvents(std::vector<KeyEvent>&) override { return true; }
};

void prepareFolder() {
    static bool done = false;
    if (done) return;
    done = true;
    static const FuzzScratchDir scratch("vt-fuzz-console");
    const std::filesystem::path dir = scratch.path();
    std::filesystem::create_directories(dir / "Data/Maps");
    std::filesystem::current_path(dir);
    writeSet(LowerAnimationSet{}, "Data/LDefault.vtv");
    writeSet(UpperAnimationSet{}, "Data/UDefault.vtv");
    GameMap map;
    map.addPlatform(0, 100, 400, 120);
    map.spawnPoints().push_back({100, 80, 0});
    map.spawnPoints().push_back({300, 80, 0});
    map.recomputeBounds();
    std::string bytes;
    map.writeMap(bytes);
    std::ofstream("Data/Maps/a.vtm", std::ios::binary) << bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    prepareFolder();
    static std::unique_ptr<GameApp> app;
    if (!app) {
        gProgram = ProgramValues{};
        app =
            std::make_unique<GameApp>(CommandLine::parse({"--headless", "--fixed-step", "1", "--seed", "3"}));
        app->createRenderer(std::make_unique<NullRenderer>(app->log()));
        app->createInputAndSound(std::make_unique<NoKeys>(), nullptr);
    }
    app->executeConsoleLine("map _");
    app->console()->lines.clear();
    app->console()->firstVisible = 0;
    std::string line;
    int lines = 0;
    for (std::size_t at = 0; at <= size && lines < 16; ++at) {
        if (at < size && data[at] != '\n') {
            char c = char(data[at]);
            line.push_back(c == '/' || c == '\\' ? '_' : c);
            continue;
        }
        app->console()->submit(line);
        app->frame();
        line.clear();
        ++lines;
    }
    // Files a "save" wrote stay out of the next input, and so do the recordings of the matches
    // it ended: each match's end looks for the first free numbered recording, so a folder that
    // filled up over the run would make every later input slower.
    for (const auto& entry : std::filesystem::directory_iterator("Data/Maps"))
        if (entry.path().filename() != "a.vtm") std::filesystem::remove(entry.path());
    std::error_code ignored;
    std::filesystem::remove_all("Demos", ignored);
    // The log would grow by a few hundred bytes an input; emptied, it keeps only holes.
    std::filesystem::resize_file("Log.txt", 0, ignored);
    return 0;
}
