#pragma once

#include <cstdint>

// Decides which received datagrams a test drops (--net-loss): a share of them in percent, drawn
// from a generator of its own (splitmix64), so the match's shared generator never moves.
class DatagramLoss final {
public:
    DatagramLoss() = default;
    DatagramLoss(int percent, std::uint64_t seed)
        : percent_(percent < 0     ? 0
                   : percent > 100 ? 100
                                   : percent),
          state_(seed) {}

    int percent() const { return percent_; }
    // Whether to drop the next datagram.
    bool drop() {
        if (percent_ <= 0) return false;
        return int(next() % 100) < percent_;
    }

private:
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }

    int percent_ = 0;
    std::uint64_t state_ = 0;
};
