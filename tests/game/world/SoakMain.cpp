// The soak: headless matches of 32 bots (and the idle human), free-for-all and team, on every
// shipped map in turn, with a frame step that varies and now and then stalls for a long time.
// Every frame every soldier must stand at finite coordinates and the object list stay bounded;
// after the first round, the heap in use between matches must not grow (not checked under the
// sanitizers, whose allocator keeps freed memory).
//   vt_soak [--frames N] [--rounds R] [--minutes M] [--players P]
// Rounds repeat until at least R rounds have run and M minutes have passed (a round once
// started is finished). Prints a line a match and exits 1 on the first fault.
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "content/maps/MapSource.h"
#include "game/world/GameWorld.h"
#include "tests/game/world/HeadlessMatch.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

constexpr std::size_t kMaxObjects = 20000;
// Heap growth between rounds that counts as a leak.
constexpr long long kAllowedGrowth = 1 << 20;

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

long long heapInUse() {
    struct mallinfo2 info = mallinfo2();
    return (long long)(info.uordblks + info.hblkhd);
}

// Mostly one tick; a quarter of the frames a step between a quarter and three ticks; one frame
// in 500 a stall of 200 ticks.
float frameStep(unsigned& state) {
    state = state * 1664525u + 1013904223u;
    const unsigned r = state >> 8;
    if (r % 500 == 0) return 200.0f;
    if (r % 4 == 0) return 0.25f + float(r % 1000) / 1000.0f * 2.75f;
    return 1.0f;
}

struct Options {
    int frames = 20000;
    int rounds = 1;
    double minutes = 0;
    int players = 33;
};

bool runMatch(const std::string& mapPath, int type, const Options& o, unsigned seed) {
    GameMap map;
    std::ifstream source(mapPath);
    std::string error;
    if (!readMapSource(source, map, error)) {
        std::printf("%s: %s\n", mapPath.c_str(), error.c_str());
        return false;
    }
    HeadlessMatch::Setup setup;
    setup.players = o.players;
    setup.gameType = type;
    setup.seed = seed;
    setup.botsThink = true;
    setup.botChat = true;
    setup.weaponTable = readText(VT_SOURCE_DIR "/content/weapons/weapons.txt");
    setup.chatFile = readText(VT_SOURCE_DIR "/content/bots/Chat.cfg");
    setup.responseFile = readText(VT_SOURCE_DIR "/content/bots/Response.cfg");
    setup.botFile = readText(VT_SOURCE_DIR "/content/bots/Bots.cfg");
    HeadlessMatch match(map, setup);
    GameWorld& world = match.world();
    world.setFragLimit(2147483647);
    unsigned state = seed;
    std::size_t largest = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < o.frames; ++frame) {
        match.frameOfTicks(frameStep(state));
        for (int i = 0; i < world.soldierCount(); ++i) {
            const Soldier& s = world.soldier(i);
            if (!std::isfinite(s.x) || !std::isfinite(s.y)) {
                std::printf("FAULT %s: soldier %d at (%g, %g) in frame %d\n", mapPath.c_str(), i, double(s.x),
                            double(s.y), frame);
                return false;
            }
        }
        for (const auto& object : world.worldObjects())
            if (object == nullptr) {
                std::printf("FAULT %s: an empty object in frame %d\n", mapPath.c_str(), frame);
                return false;
            }
        largest = std::max(largest, world.worldObjects().size());
        if (largest > kMaxObjects) {
            std::printf("FAULT %s: %zu objects in frame %d\n", mapPath.c_str(), largest, frame);
            return false;
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    int kills = 0;
    for (const SoldierReport& s : world.report().soldiers) kills += s.kills;
    std::printf("%-12s %-5s %7d frames %7.3f ms/frame  objects max %5zu  kills %5d\n",
                std::filesystem::path(mapPath).stem().c_str(), type == kTeamGame ? "team" : "ffa", o.frames,
                seconds * 1000 / o.frames, largest, kills);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);  // a line at a time, also into a file
    Options o;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--frames")
            o.frames = std::max(1, std::atoi(argv[i + 1]));
        else if (a == "--rounds")
            o.rounds = std::max(1, std::atoi(argv[i + 1]));
        else if (a == "--minutes")
            o.minutes = std::atof(argv[i + 1]);
        else if (a == "--players")
            o.players = std::max(1, std::min(128, std::atoi(argv[i + 1])));
    }
    std::vector<std::string> maps;
    for (const auto& entry : std::filesystem::directory_iterator(VT_SOURCE_DIR "/content/maps"))
        if (entry.path().extension() == ".txt" && entry.path().filename() != "CMakeLists.txt")
            maps.push_back(entry.path().string());
    std::sort(maps.begin(), maps.end());
    const auto start = std::chrono::steady_clock::now();
    long long baseline = -1;
    unsigned seed = 1;
    for (int round = 0;; ++round) {
        for (const std::string& map : maps)
            for (int type : {kFreeForAll, kTeamGame})
                if (!runMatch(map, type, o, seed++)) return 1;
        malloc_trim(0);
        const long long heap = heapInUse();
        std::printf("round %d: heap in use %lld KB\n", round + 1, heap / 1024);
        if (!kSanitized) {
            if (baseline < 0)
                baseline = heap;
            else if (heap - baseline > kAllowedGrowth) {
                std::printf("FAULT: the heap grew by %lld KB since the first round\n",
                            (heap - baseline) / 1024);
                return 1;
            }
        }
        const double minutes =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / 60;
        if (round + 1 >= o.rounds && minutes >= o.minutes) break;
    }
    std::printf("soak clean\n");
    return 0;
}
