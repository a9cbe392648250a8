#include "game/anim/Playback.h"

#include <cmath>

bool stepFrames(AnimationState& state, int frameCount) {
    int last = frameCount - 1;
    if (state.toFrame == last) {
        state.fromFrame = last;
        state.toFrame = 0;
        return true;
    }
    if (state.fromFrame == last) {
        state.fromFrame = 0;
        state.toFrame += 1;
    } else {
        state.fromFrame += 1;
        state.toFrame += 1;
    }
    return false;
}

namespace {

// Takes a looping state past every whole blend unit above 1, as stepping and subtracting 1
// while the blend is above 1 would, but in a bounded number of steps, so a huge speed read
// from a file cannot stall the frame. Within frameCount steps any pair of keyframes reaches
// the wrap, and from there the pairs repeat every frameCount steps.
void stepLoop(AnimationState& state, int frameCount) {
    double blend = state.blend;
    double steps = std::ceil(blend) - 1;
    double rest = blend - steps;
    // Above 2^24 a float blend is a whole number, so what is left of it is exactly 1.
    state.blend = rest > 0 && rest <= 1 ? float(rest) : 1.0f;
    if (frameCount < 2) return;
    double n = frameCount;
    int turns = steps <= n ? int(steps) : frameCount + int(std::fmod(steps - n, n));
    for (int i = 0; i < turns; ++i) stepFrames(state, frameCount);
}

template <class Pose>
bool advancePose(const AnimationSet<Pose>& set, AnimationState& state, Pose& pose, float frameDelta) {
    const Animation<Pose>& anim = set[state.animation];
    const bool loop = state.next == AnimationState::kLoop;
    const int n = int(anim.frames.size());

    state.blend += frameDelta * anim.speed;
    // An infinite or undefined blend (from an absurd speed in a file) would never step again.
    if (!std::isfinite(state.blend)) state.blend = 0;

    // The keyframes may have changed under a running state (the animator deletes and clears
    // keyframes while soldiers keep their states), so a pair out of range restarts the cycle.
    if (n >= 2 && (state.fromFrame < 0 || state.fromFrame >= n || state.toFrame < 0 || state.toFrame >= n)) {
        state.fromFrame = 0;
        state.toFrame = 1;
    }

    bool ended = false;
    if (state.blend > 1) {
        if (loop) {
            stepLoop(state, n);
        } else {
            // With fewer than two keyframes the single step always comes back to the start.
            ended = n < 2 || stepFrames(state, n);
            state.blend = 0;
        }
    }

    if (n >= 2) {
        const Pose& from = anim.frames[std::size_t(state.fromFrame)];
        const Pose& to = anim.frames[std::size_t(state.toFrame)];
        for (std::size_t i = 0; i < pose.point.size(); ++i) {
            pose.point[i].x = from.point[i].x + (to.point[i].x - from.point[i].x) * state.blend;
            pose.point[i].y = from.point[i].y + (to.point[i].y - from.point[i].y) * state.blend;
        }
    } else {
        // One keyframe is shown as it stands; none shows the default pose.
        pose.point = n == 1 ? anim.frames[0].point : Pose{}.point;
    }

    if (ended) {
        setAnimation(state, state.next, AnimationState::kLoop);
        return true;
    }
    return false;
}

}  // namespace

bool advance(const LowerAnimationSet& set, AnimationState& state, LowerPose& pose, float frameDelta) {
    return advancePose(set, state, pose, frameDelta);
}

bool advance(const UpperAnimationSet& set, AnimationState& state, UpperPose& pose, float frameDelta) {
    return advancePose(set, state, pose, frameDelta);
}
