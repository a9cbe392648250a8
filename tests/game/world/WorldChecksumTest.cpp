/*
 * Tests worldChecksum from two sides: equal matches must give equal sums, and one altered value
 * must give a different sum. Both tests rely on HeadlessMatch replaying identically from the same
 * map and setup, and pass the state of the global gRandom into the sum.
 */
#include "game/world/WorldChecksum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "game/platform/Random.h"
#include "tests/game/world/HeadlessMatch.h"

namespace {

HeadlessMatch::Setup fighting() {
    HeadlessMatch::Setup setup;
    setup.players = 4;
    setup.botsThink = true;
    return setup;
}

TEST(WorldChecksum, TwoRunsOfOneMatchAgreeFrameByFrame) {
    std::vector<std::uint64_t> first;
    {
        // The block ends the first match before the second is built, so their frames do not
        // interleave on gRandom.
        HeadlessMatch match(floorMap(), fighting());
        for (int i = 0; i < 600; ++i) {
            match.frame();
            first.push_back(worldChecksum(match.world(), gRandom.state()));
        }
    }
    HeadlessMatch match(floorMap(), fighting());
    for (int i = 0; i < 600; ++i) {
        match.frame();
        ASSERT_EQ(worldChecksum(match.world(), gRandom.state()), first[std::size_t(i)]) << "frame " << i;
    }
    // The match moved: the sums are not one value.
    EXPECT_NE(first.front(), first.back());
}

TEST(WorldChecksum, EveryFieldItCoversChangesIt) {
    HeadlessMatch match(floorMap(), fighting());
    match.frames(400);
    // Saved now because the matches built in the loop below use gRandom again, while the last
    // check needs the state belonging to this match.
    const std::uint32_t state = gRandom.state();
    const std::uint64_t sum = worldChecksum(match.world(), state);
    struct Change {
        const char* what;
        std::function<void(GameWorld&)> apply;
    };
    const Change changes[] = {
        {"a position by the smallest step",
         [](GameWorld& w) { w.soldier(1).x = std::nextafter(w.soldier(1).x, 1e9f); }},
        {"a height", [](GameWorld& w) { w.soldier(3).y += 1; }},
        {"health", [](GameWorld& w) { w.soldier(2).health -= 0.5f; }},
        {"a score", [](GameWorld& w) { w.soldier(0).score += 1; }},
        {"being alive", [](GameWorld& w) { w.soldier(1).alive = !w.soldier(1).alive; }},
        {"a team score", [](GameWorld& w) { w.addTeamScore(kTeamRed, 1); }},
    };
    for (const Change& c : changes) {
        HeadlessMatch other(floorMap(), fighting());
        other.frames(400);
        // The untouched replay must reproduce the sum first; otherwise a difference after the
        // change would prove nothing.
        ASSERT_EQ(worldChecksum(other.world(), gRandom.state()), sum);
        c.apply(other.world());
        EXPECT_NE(worldChecksum(other.world(), gRandom.state()), sum) << c.what;
    }
    EXPECT_NE(worldChecksum(match.world(), state + 1), sum) << "the random state";
}

}  // namespace
