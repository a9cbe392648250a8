/*
 * Draws indices from a shrinking list, so none repeats, then hands them out in a circle.
 */
#include "game/world/bots/BotRotation.h"

#include "game/platform/Random.h"

void BotRotation::build(int count) {
    order_.clear();
    cursor_ = 0;
    generation_ = 0;
    std::vector<int> remaining;
    for (int i = 0; i < count; ++i) remaining.push_back(i);
    while (!remaining.empty()) {
        int k = gRandom.choice(int(remaining.size()));
        order_.push_back(remaining[std::size_t(k)]);
        remaining.erase(remaining.begin() + k);
    }
}

int BotRotation::next() {
    if (order_.empty()) return -1;
    int d = order_[std::size_t(cursor_)];
    // With three definitions, the third call already raises the generation, although the index it
    // returns still belongs to the old round.
    if (++cursor_ == int(order_.size())) {
        cursor_ = 0;
        ++generation_;
    }
    return d;
}
