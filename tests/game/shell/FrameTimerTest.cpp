#include "game/shell/FrameTimer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A timer whose counter the test sets by hand; frequency 80 units a second, one per tick.
struct ManualClock {
    std::int64_t value = 1000;
    FrameTimer timer{[this] { return value; }, 80};
};

TEST(FrameTimer, ZeroCounterDifferenceGivesFactorOne) {
    ManualClock clock;
    clock.timer.tick();
    EXPECT_EQ(clock.timer.factor, 1.0f);
    EXPECT_TRUE(std::isinf(clock.timer.fps));
    EXPECT_EQ(clock.timer.factorCount, 2);
    EXPECT_DOUBLE_EQ(clock.timer.factorSum, 2.0);
}

TEST(FrameTimer, FactorCountsTicksWithoutUpperClamp) {
    ManualClock clock;
    clock.value += 400;  // five seconds
    clock.timer.tick();
    EXPECT_FLOAT_EQ(clock.timer.factor, 400.0f);
    EXPECT_FLOAT_EQ(clock.timer.fps, 0.2f);
}

TEST(FrameTimer, SpeedApproachesTargetWithoutOvershootBothWays) {
    ManualClock clock;
    FrameTimer& t = clock.timer;
    t.speedTarget = 0.25f;
    int frames = 0;
    float last = t.speed;
    while (t.speed != 0.25f && frames < 1000) {
        clock.value += 2;  // two ticks a frame
        t.tick();
        ASSERT_GE(t.speed, 0.25f);
        ASSERT_LT(t.speed, last);
        last = t.speed;
        ++frames;
    }
    // 0.75 / (0.013 x 2) = 28.8 frames: the 29th reaches the target exactly.
    EXPECT_EQ(frames, 29);
    t.speedTarget = 1.0f;
    frames = 0;
    while (t.speed != 1.0f && frames < 1000) {
        clock.value += 2;
        t.tick();
        ASSERT_LE(t.speed, 1.0f);
        ++frames;
    }
    EXPECT_EQ(frames, 29);
}

TEST(FrameTimer, FixedStepCounterGivesTheSameFactorEveryFrame) {
    FrameTimer t(fixedStepCounter(1.5f), kFixedStepFrequency);
    for (int i = 0; i < 3; ++i) {
        t.tick();
        EXPECT_FLOAT_EQ(t.factor, 1.5f);
    }
    t.reset();
    EXPECT_EQ(t.factorCount, 1);
    EXPECT_FLOAT_EQ(t.averageFactor(), 1.0f);
}

TEST(FrameTimer, ACycleOfStepsRepeatsAndAStepMovesTheSpeedAsATickDoes) {
    FrameTimer ticked(fixedStepCounter(std::vector<float>{1.0f, 2.5f, 0.5f}), kFixedStepFrequency);
    FrameTimer stepped(fixedStepCounter(1.0f), kFixedStepFrequency);
    ticked.speedTarget = stepped.speedTarget = 0.25f;
    // The timer reads the counter once when it is made: its first frame is the second length.
    const float expected[] = {2.5f, 0.5f, 1.0f, 2.5f, 0.5f};
    for (float step : expected) {
        ticked.tick();
        stepped.step(step);
        EXPECT_FLOAT_EQ(ticked.factor, step);
        EXPECT_EQ(stepped.factor, ticked.factor);
        EXPECT_EQ(stepped.speed, ticked.speed);
        EXPECT_EQ(stepped.fps, ticked.fps);
        EXPECT_EQ(stepped.factorSum, ticked.factorSum);
    }
    EXPECT_LT(ticked.speed, 1.0f);
}

TEST(FrameTimer, TheAverageOfALongMatchDoesNotDrift) {
    FrameTimer timer(fixedStepCounter(3.7f), kFixedStepFrequency);
    timer.reset();
    const int frames = 200000;
    for (int i = 0; i < frames; ++i) timer.tick();
    EXPECT_FLOAT_EQ(timer.factor, 3.7f);
    // The reset's starting frame of 1.0 is part of the average, as the match log reports it.
    EXPECT_NEAR(timer.averageFactor(), (1.0 + 3.7 * frames) / (frames + 1), 1e-5);
    EXPECT_EQ(timer.factorCount, frames + 1);
}

}  // namespace
