// One frame of the game drawn by each back-end: the reference match (32 soldiers on a full map,
// effects at High, the HUD with its score table) and the empty front end. OpenGL and the
// software back-end in an 800 x 600 window (run under an X server, e.g. Xvfb with Mesa's
// software GL), the software back-end into memory, and the headless renderer that draws
// nothing, which leaves what the game itself costs. Besides the mean, "worst_ms" is the
// slowest single frame of the run, "p99_ms" the slowest but 1% and "over_4ms" the number of
// frames that took more than 4 ms; "cpu_" the same in the drawing thread's own CPU time, which
// leaves out waits for a core (and the X server's share of a windowed frame). With
// VT_FRAME_LOG set to a file name, each frame's number (counted from the match's start), wall
// and CPU time in milliseconds go there, one frame a line, after the case's name.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "game/platform/Log.h"
#include "game/platform/NullRenderer.h"
#include "game/platform/Window.h"
#include "game/platform/d3d/D3DRenderer.h"
#include "game/platform/gl/GLRenderer.h"
#include "game/platform/soft/SoftMemoryOutput.h"
#include "game/shell/GameApp.h"
#include "tests/support/ReferenceMatch.h"

namespace {

enum BackEnd { kOpenGLWindow, kSoftWindow, kSoftMemory, kHeadless };

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

// The slowest, the slowest but 1% and the count over 4 ms of a run's frame times.
void addFigures(benchmark::State& state, const char* prefix, std::vector<double> times) {
    std::sort(times.begin(), times.end());
    const std::string p = prefix;
    state.counters[p + "worst_ms"] = times.back();
    state.counters[p + "p99_ms"] = times[times.size() * 99 / 100];
    state.counters[p + "over_4ms"] = double(times.end() - std::upper_bound(times.begin(), times.end(), 4.0));
}

void frames(benchmark::State& state, BackEnd backEnd, int players) {
    MemoryLog startLog;
    std::unique_ptr<Window> window;
    if (backEnd == kOpenGLWindow || backEnd == kSoftWindow) {
        if (std::getenv("DISPLAY") == nullptr) {
            state.SkipWithError("needs an X display (DISPLAY)");
            return;
        }
        // Mesa's software rasteriser on one thread unless told otherwise, as the other
        // benchmarks of the OpenGL back-end measure it.
        setenv("LP_NUM_THREADS", "1", 0);
        setenv("SDL_VIDEODRIVER", "x11", 0);
        Window::Options options;
        options.windowed = true;
        window = Window::create(options, startLog);
        if (window == nullptr) {
            state.SkipWithError("no window");
            return;
        }
    }
    // The renderer logs into the game's log once the game has one; until then into this one.
    MemoryLog rendererLog;
    std::unique_ptr<Renderer> renderer;
    switch (backEnd) {
        case kOpenGLWindow:
            renderer = std::make_unique<GLRenderer>(window.get(), 800, 600, 32, rendererLog);
            break;
        case kSoftWindow:
            renderer = std::make_unique<D3DRenderer>(window.get(), 800, 600, 32, rendererLog);
            break;
        case kSoftMemory:
            renderer = std::make_unique<D3DRenderer>(std::make_unique<SoftMemoryOutput>(), 800, 600, 32,
                                                     rendererLog);
            break;
        case kHeadless:
            renderer = std::make_unique<NullRenderer>(rendererLog);
            break;
    }
    ReferenceMatch match(std::move(renderer), players);
    if (!match.ready()) {
        state.SkipWithError("the reference match did not start");
        return;
    }
    // Past the spawn wait, so every soldier is on the map.
    constexpr int kWarmUp = 330;
    WindowEvent event;
    for (int i = 0; i < kWarmUp; ++i) {
        while (window && window->pollEvent(event)) {
        }
        match.frame();
    }
    std::vector<double> times, cpuTimes;
    times.reserve(std::size_t(state.max_iterations));
    cpuTimes.reserve(std::size_t(state.max_iterations));
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        double cpuStart = threadCpuMs();
        while (window && window->pollEvent(event)) {
        }
        match.frame();
        cpuTimes.push_back(threadCpuMs() - cpuStart);
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    if (times.empty()) return;
    if (const char* path = std::getenv("VT_FRAME_LOG")) {
        if (std::FILE* log = std::fopen(path, "a")) {
            static const char* const kNames[] = {"opengl_window", "soft_window", "soft_memory", "headless"};
            std::fprintf(log, "# %s, %d players\n", kNames[backEnd], players);
            for (std::size_t i = 0; i < times.size(); ++i)
                std::fprintf(log, "%zu %.3f %.3f\n", kWarmUp + i, times[i], cpuTimes[i]);
            std::fclose(log);
        }
    }
    addFigures(state, "", times);
    addFigures(state, "cpu_", cpuTimes);
}

void matchFrame(benchmark::State& state, BackEnd backEnd) {
    frames(state, backEnd, 32);
}
void frontEndFrame(benchmark::State& state, BackEnd backEnd) {
    frames(state, backEnd, 0);
}

BENCHMARK_CAPTURE(matchFrame, opengl_window, kOpenGLWindow)->Iterations(600)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(matchFrame, soft_window, kSoftWindow)->Iterations(600)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(matchFrame, soft_memory, kSoftMemory)->Iterations(600)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(matchFrame, headless, kHeadless)->Iterations(600)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(frontEndFrame, opengl_window, kOpenGLWindow)
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(frontEndFrame, soft_window, kSoftWindow)->Iterations(600)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(frontEndFrame, soft_memory, kSoftMemory)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
