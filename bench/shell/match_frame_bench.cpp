// One frame of a windowed match drawn with the OpenGL back-end, with 1, 32 and 128 soldiers,
// from a copy of the runnable folder. The counters are the calls of the last frame measured:
// primitives and glyphs the game asked for, and the begin/end pairs, binds, line widths,
// matrix loads, filter changes, line smoothing and blending switches and flushes the back-end
// made for them, and what it left out as off the screen; process_cpu_ms is the CPU time a
// frame of all the process's threads (the game's and the driver's rasteriser), where the CPU
// column has the game's thread alone. Needs an X server: run it as
//   xvfb-run -s "-screen 0 1024x768x24" build/bench/match_frame_bench
// Mesa's software rasteriser runs on one thread (LP_NUM_THREADS=1) unless told otherwise.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/platform/AudioDevice.h"
#include "game/platform/KeyboardSource.h"
#include "game/platform/Log.h"
#include "game/platform/Window.h"
#include "game/platform/gl/GLRenderer.h"
#include "game/shell/GameApp.h"

namespace {

namespace fs = std::filesystem;

double processCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

void matchFrame(benchmark::State& state) {
    if (std::getenv("DISPLAY") == nullptr) {
        state.SkipWithError("no X display (run under xvfb-run)");
        return;
    }
    setenv("LP_NUM_THREADS", "1", 0);
    setenv("SDL_VIDEODRIVER", "x11", 0);
    std::error_code ec;
    fs::path folder = fs::temp_directory_path() / ("vt-bench-" + std::to_string(getpid()));
    fs::remove_all(folder, ec);
    fs::copy(VT_RUN_DIR, folder, fs::copy_options::recursive, ec);
    if (ec) {
        state.SkipWithError("cannot copy the runnable folder");
        return;
    }
    fs::path old = fs::current_path();
    fs::current_path(folder);
    {
        MemoryLog windowLog;
        Window::Options windowOptions;
        windowOptions.windowed = true;
        std::unique_ptr<Window> window = Window::create(windowOptions, windowLog);
        if (window == nullptr) {
            state.SkipWithError("no window");
        } else {
            auto app = std::make_unique<GameApp>(
                CommandLine::parse({"--windowed", "--fixed-step", "1", "--seed", "5"}));
            auto renderer = std::make_unique<GLRenderer>(window.get(), 800, 600, 16, app->log());
            GLRenderer* gl = renderer.get();
            app->createRenderer(std::move(renderer));
            app->createInputAndSound(nullptr, nullptr);
            app->startMatch("arena.vtm", "ffa", int(state.range(0)));
            // Past the wait before the soldiers are placed.
            WindowEvent event;
            for (int i = 0; i < 400; ++i) {
                while (window->pollEvent(event)) {
                }
                app->frame();
            }
            const double cpuBefore = processCpuMs();
            for (auto _ : state) {
                while (window->pollEvent(event)) {
                }
                app->frame();
            }
            state.counters["process_cpu_ms"] =
                (processCpuMs() - cpuBefore) /
                double(std::max<benchmark::IterationCount>(state.iterations(), 1));
            const GLCallCounts& counts = gl->lastFrameCounts();
            state.counters["primitives"] = counts.primitives;
            state.counters["texts"] = counts.texts;
            state.counters["glyphs"] = counts.glyphs;
            state.counters["off_screen"] = counts.offScreen;
            state.counters["begin_ends"] = counts.beginEnds;
            state.counters["binds"] = counts.binds;
            state.counters["line_widths"] = counts.lineWidths;
            state.counters["matrix_loads"] = counts.matrixLoads;
            state.counters["filters"] = counts.filterSets;
            state.counters["smoothings"] = counts.smoothings;
            state.counters["blendings"] = counts.blendings;
            state.counters["flushes"] = counts.flushes;
            app.reset();
        }
    }
    fs::current_path(old);
    fs::remove_all(folder, ec);
}

// The text of a crowded frame alone: no text, and 64 short lines (names over soldiers, the
// score table).
void textFrame(benchmark::State& state) {
    if (std::getenv("DISPLAY") == nullptr) {
        state.SkipWithError("no X display (run under xvfb-run)");
        return;
    }
    setenv("LP_NUM_THREADS", "1", 0);
    setenv("SDL_VIDEODRIVER", "x11", 0);
    MemoryLog log;
    Window::Options windowOptions;
    windowOptions.windowed = true;
    std::unique_ptr<Window> window = Window::create(windowOptions, log);
    if (window == nullptr) {
        state.SkipWithError("no window");
        return;
    }
    GLRenderer renderer(window.get(), 800, 600, 16, log);
    auto font = renderer.createFont("Arial", 16, 0);
    WindowEvent event;
    for (auto _ : state) {
        while (window->pollEvent(event)) {
        }
        renderer.beginFrame();
        for (int i = 0; i < int(state.range(0)); ++i)
            renderer.drawText(font.get(), 20 + (i % 4) * 190, 20 + (i / 4) * 34, makeColour(255, 255, 255),
                              "Bot %d: %d", i, i * 3);
        renderer.endFrame();
    }
}

BENCHMARK(textFrame)->Arg(0)->Arg(64)->Unit(benchmark::kMillisecond)->MinTime(2)->UseRealTime();
BENCHMARK(matchFrame)->Arg(1)->Arg(32)->Arg(128)->Unit(benchmark::kMillisecond)->MinTime(2)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
