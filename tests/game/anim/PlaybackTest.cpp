#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/anim/Playback.h"

namespace {

// A lower set whose animation 1 has `count` keyframes, keyframe k with every point at (10k, k).
LowerAnimationSet setWithFrames(int count, float speed) {
    LowerAnimationSet set;
    set[1].speed = speed;
    set[1].frames.assign(std::size_t(count), LowerPose{});
    for (int k = 0; k < count; ++k)
        for (Vec2& p : set[1].frames[std::size_t(k)].point) p = {10.0f * float(k), float(k)};
    return set;
}

AnimationState startState(int next) {
    AnimationState state;
    setAnimation(state, 1, next);
    return state;
}

struct Shown {
    int from;
    int to;
    float blend;
};

TEST(Playback, ThreeKeyframeLoopStepsOnlyOnceTheBlendPassesOne) {
    LowerAnimationSet set = setWithFrames(3, 0.5f);
    AnimationState state = startState(AnimationState::kLoop);
    const Shown expected[] = {{0, 1, 0.5f}, {0, 1, 1.0f}, {1, 2, 0.5f}, {1, 2, 1.0f},
                              {2, 0, 0.5f}, {2, 0, 1.0f}, {0, 1, 0.5f}};
    for (const Shown& e : expected) {
        LowerPose pose;
        EXPECT_FALSE(advance(set, state, pose, 1.0f));
        EXPECT_EQ(state.fromFrame, e.from);
        EXPECT_EQ(state.toFrame, e.to);
        EXPECT_FLOAT_EQ(state.blend, e.blend);
        // The pose lies between the two keyframes at the blend.
        float from = 10.0f * float(e.from), to = 10.0f * float(e.to);
        EXPECT_FLOAT_EQ(pose.point[5].x, from + (to - from) * e.blend);
    }
}

TEST(Playback, PlayOnceEndsExactlyOnceOnItsLastKeyframeAndStartsItsFollowUp) {
    LowerAnimationSet set = setWithFrames(3, 0.5f);
    AnimationState state = startState(0);
    int ends = 0;
    for (int tick = 1; tick <= 20; ++tick) {
        LowerPose pose;
        if (!advance(set, state, pose, 1.0f)) continue;
        ++ends;
        EXPECT_EQ(tick, 6);
        EXPECT_FLOAT_EQ(pose.point[0].x, 20.0f) << "shows the last keyframe";
        EXPECT_EQ(state.animation, 0);
        EXPECT_EQ(state.fromFrame, 0);
        EXPECT_EQ(state.toFrame, 1);
        EXPECT_EQ(state.blend, 0.0f);
        EXPECT_EQ(state.next, AnimationState::kLoop);
    }
    EXPECT_EQ(ends, 1);
}

// Several whole steps in one frame land where stepping one blend unit at a time would.
TEST(Playback, LargeFrameStepsMatchSteppingOneUnitAtATime) {
    for (float speed : {0.3f, 1.0f, 2.0f, 2.5f, 7.25f, 100.5f}) {
        LowerAnimationSet set = setWithFrames(4, speed);
        AnimationState state = startState(AnimationState::kLoop);
        // Off the usual cycle, as a state left from before keyframes were added would be.
        state.fromFrame = 1;
        state.toFrame = 0;
        AnimationState reference = state;
        for (int tick = 0; tick < 12; ++tick) {
            LowerPose pose;
            advance(set, state, pose, 1.0f);
            reference.blend += speed;
            while (reference.blend > 1) {
                stepFrames(reference, 4);
                reference.blend -= 1;
            }
            ASSERT_EQ(state.fromFrame, reference.fromFrame) << "speed " << speed << " tick " << tick;
            ASSERT_EQ(state.toFrame, reference.toFrame) << "speed " << speed << " tick " << tick;
            ASSERT_FLOAT_EQ(state.blend, reference.blend) << "speed " << speed << " tick " << tick;
        }
    }
}

// A speed read from a file can be anything; the frame must still end with a pose between two
// keyframes of the animation.
TEST(Playback, AbsurdSpeedsNeitherStallNorLeaveTheAnimation) {
    const float inf = std::numeric_limits<float>::infinity();
    for (float speed : {1e30f, 3.0e38f, inf, -inf, std::numeric_limits<float>::quiet_NaN()}) {
        LowerAnimationSet set = setWithFrames(3, speed);
        AnimationState state = startState(AnimationState::kLoop);
        for (int tick = 0; tick < 3; ++tick) {
            LowerPose pose;
            advance(set, state, pose, 1.0f);
            EXPECT_GE(state.blend, 0.0f) << speed;
            EXPECT_LE(state.blend, 1.0f) << speed;
            EXPECT_GE(pose.point[0].x, 0.0f) << speed;
            EXPECT_LE(pose.point[0].x, 20.0f) << speed;
        }
    }
}

TEST(Playback, KeyframesRemovedUnderARunningStateRestartTheCycle) {
    LowerAnimationSet set = setWithFrames(2, 0.1f);
    AnimationState state = startState(AnimationState::kLoop);
    state.fromFrame = 4;
    state.toFrame = 5;
    state.blend = 0.5f;
    LowerPose pose;
    advance(set, state, pose, 1.0f);
    EXPECT_EQ(state.fromFrame, 0);
    EXPECT_EQ(state.toFrame, 1);
    EXPECT_FLOAT_EQ(pose.point[0].x, 6.0f);
}

TEST(Playback, FewerThanTwoKeyframesShowWhatThereIs) {
    // One keyframe is shown as it stands, and a play-once of it still ends after one step.
    LowerAnimationSet one = setWithFrames(1, 0.5f);
    one[1].frames[0].point[0] = {7, 8};
    AnimationState state = startState(0);
    LowerPose pose;
    EXPECT_FALSE(advance(one, state, pose, 1.0f));
    EXPECT_FALSE(advance(one, state, pose, 1.0f));
    EXPECT_TRUE(advance(one, state, pose, 1.0f));
    EXPECT_FLOAT_EQ(pose.point[0].x, 7.0f);
    EXPECT_EQ(state.animation, 0);

    // No keyframes at all show the default pose.
    LowerAnimationSet none = setWithFrames(0, 0.5f);
    AnimationState looping = startState(AnimationState::kLoop);
    LowerPose shown;
    shown.point[0] = {99, 99};
    for (int tick = 0; tick < 4; ++tick) EXPECT_FALSE(advance(none, looping, shown, 1.0f));
    EXPECT_FLOAT_EQ(shown.point[0].y, -14.0f);
}

TEST(Playback, UpperBodyBlendsItsFivePoints) {
    UpperAnimationSet set;
    set[0].speed = 0.25f;
    set[0].frames[1].point[4] = {11, 16};  // from the default (3, 8)
    AnimationState state;
    UpperPose pose;
    advance(set, state, pose, 2.0f);
    EXPECT_FLOAT_EQ(pose.point[4].x, 7.0f);
    EXPECT_FLOAT_EQ(pose.point[4].y, 12.0f);
    EXPECT_FLOAT_EQ(pose.point[3].x, -10.0f);
}

}  // namespace
