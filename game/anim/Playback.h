#pragma once

#include "game/anim/AnimationSet.h"
#include "game/anim/AnimationState.h"

// Advances the state by this frame's time step (frameDelta ticks) and writes the blended pose.
// Returns true when a play-once animation has just ended and its follow-up has been started.
bool advance(const LowerAnimationSet& set, AnimationState& state, LowerPose& pose, float frameDelta);
bool advance(const UpperAnimationSet& set, AnimationState& state, UpperPose& pose, float frameDelta);

// Moves the state one keyframe pair on in an animation of frameCount (at least 2) keyframes:
// (0, 1), (1, 2), ..., (N - 1, 0), (0, 1), ... Returns true when the step wrapped.
bool stepFrames(AnimationState& state, int frameCount);
