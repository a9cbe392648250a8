#pragma once

// Where one body half of a figure is in its animation.
struct AnimationState {
    static constexpr int kLoop = -1;

    int animation = 0;  // index into the set
    int fromFrame = 0;  // keyframe blended from
    int toFrame = 1;    // keyframe blended to
    float blend = 0;    // 0..1 between them
    int next = kLoop;   // -1 loops; otherwise plays once, then animation `next` starts and loops
};

// Starts an animation from its first keyframe.
inline void setAnimation(AnimationState& state, int animation, int next) {
    state.animation = animation;
    state.next = next;
    state.fromFrame = 0;
    state.toFrame = 1;
    state.blend = 0;
}
