#pragma once

#include <vector>

// The order in which bot definitions are handed out: a random permutation made once, walked
// round and round. Each time the walk wraps, the generation rises; names of later generations
// carry it as a suffix so that two bots of one definition are told apart.
class BotRotation final {
public:
    // A new random permutation of 0..count-1 (each pick rand() modulo the remaining count);
    // cursor and generation start at 0.
    void build(int count);
    // The next definition index, or -1 when there are none.
    int next();
    int generation() const { return generation_; }
    const std::vector<int>& order() const { return order_; }

private:
    std::vector<int> order_;
    int cursor_ = 0;
    int generation_ = 0;
};
