/*
 * Feeds runs of wheel deltas to one TWheelSteps per case and compares the notch count each Add
 * returns, so the rest kept between calls is tested too.
 */
#include "editor/core/TWheelSteps.h"

#include <gtest/gtest.h>
#include <climits>
#include <vector>

namespace {

struct WheelCase {
    const char* what;
    std::vector<int> deltas;
    std::vector<int> notches;  // what each delta gives
};

class WheelSteps : public testing::TestWithParam<WheelCase> {};

TEST_P(WheelSteps, WholeNotchesOfTheSum) {
    TWheelSteps steps;
    std::vector<int> got;
    for (int d : GetParam().deltas) got.push_back(steps.Add(d));
    EXPECT_EQ(got, GetParam().notches);
}

// 120 makes one notch. 50, 50, 50 sums to 150, giving 1 and leaving 30; 50 and 40 then reach 120.
INSTANTIATE_TEST_SUITE_P(
    Wheel, WheelSteps,
    testing::Values(WheelCase{"Notches", {120, -120, 360}, {1, -1, 3}},
                    WheelCase{"SmallStepsAddUp", {50, 50, 50, 50, 40}, {0, 0, 1, 0, 1}},
                    WheelCase{"ATurnBackStartsAfresh", {100, -30, -90, 100}, {0, 0, -1, 0}},
                    WheelCase{"RestKeepsItsSign", {-130, -110}, {-1, -1}},
                    WheelCase{"Zero", {0, 60, 0, 60}, {0, 0, 0, 1}},
                    WheelCase{"HugeDeltasAreBounded", {INT_MAX, INT_MAX, INT_MIN}, {8738, 8738, -8738}}),
    [](const testing::TestParamInfo<WheelCase>& info) { return std::string(info.param.what); });

}  // namespace
