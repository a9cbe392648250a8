#pragma once

// The network match's twin without network: the same sixteen-soldier match on arena (the same
// seed, set-up and fixed step) in a world of its own, whose people play the very frames a host
// made, handed to their soldiers as the host hands them. Its frame is what the host's frame
// costs without the network, and its checksum shows that it ran the same match.
#include <cstdint>
#include <memory>
#include <string>

#include "bench/net/LoopbackMatch.h"
#include "game/shell/NetPlay.h"
#include "game/world/WorldChecksum.h"

namespace bench {

class ReplayedMatch {
public:
    ReplayedMatch(const std::string& folderName, const std::string& sourceDir)
        : bench_(folderName, sourceDir, true),
          world_(startSixteenSoldierMatch(bench_, sourceDir)),
          frames_(std::unique_ptr<HostSession>()) {}

    // Runs one frame the host made, in nanoseconds of CPU time.
    std::int64_t frame(const NetFrame& frame) {
        const std::int64_t t0 = threadCpuNs();
        frames_.applyFrame(frame, world_, [](const std::string&) {});
        bench_.frame();
        return threadCpuNs() - t0;
    }
    std::uint64_t checksum() const { return worldChecksum(world_, gRandom.state()); }

private:
    HeadlessMatchBench bench_;
    GameWorld& world_;
    // Hands the frames' people their soldiers and input; it has no session of its own.
    NetPlay frames_;
};

}  // namespace bench
