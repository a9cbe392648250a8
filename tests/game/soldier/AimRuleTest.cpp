/*
 * Checks aimAngleToward against a table of target points, each run as its own test with the hand
 * fixed at (100, 200).
 */
#include "game/soldier/AimRule.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct AimCase {
    const char* what;
    Vec2 target;
    float angle;
};

class AimRuleTest : public ::testing::TestWithParam<AimCase> {};

// The hand at (100, 200); map y grows downwards, the aim upwards.
TEST_P(AimRuleTest, AngleTowardThePointOnItsOwnSide) {
    EXPECT_NEAR(aimAngleToward({100, 200}, GetParam().target), GetParam().angle, 1e-4f) << GetParam().what;
}

// (0, 100) lies 100 left and 100 up, so it gives 45 just as (200, 100) does. (101, 0) is 1 across
// and 200 up, nearly 90 degrees, and is held at 60.
INSTANTIATE_TEST_SUITE_P(
    Points, AimRuleTest,
    ::testing::Values(AimCase{"level right", {300, 200}, 0}, AimCase{"level left", {-300, 200}, 0},
                      AimCase{"up right", {200, 100}, 45}, AimCase{"up left, the same", {0, 100}, 45},
                      AimCase{"down left", {0, 300}, -45}, AimCase{"steep up, held", {101, 0}, 60},
                      AimCase{"straight down, held", {100, 900}, -60}, AimCase{"on the hand", {100, 200}, 0},
                      AimCase{"30 degrees", {100 + 173.20508f, 100}, 30},
                      AimCase{"no number", {NAN, 100}, 0}),
    [](const ::testing::TestParamInfo<AimCase>& info) { return "case" + std::to_string(info.index); });

}  // namespace
