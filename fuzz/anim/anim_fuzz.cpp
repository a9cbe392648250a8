// Reads arbitrary bytes as both kinds of animation file, then plays every animation read, so a
// file that promises more than it holds, or holds absurd numbers, shows up as a crash, an
// over-read, a huge allocation or a stalled frame.

#include <cstddef>
#include <cstdint>

#include "game/anim/AnimationFile.h"
#include "game/anim/Playback.h"

namespace {

template <class Set, class Pose>
void readAndPlay(const std::uint8_t* data, std::size_t size) {
    Set set;
    readSet(set, data, size);
    for (int i = 0; i < Set::kSize; ++i) {
        AnimationState state;
        setAnimation(state, i, i % 2 == 0 ? AnimationState::kLoop : 0);
        Pose pose;
        for (int tick = 0; tick < 4; ++tick) advance(set, state, pose, 1.0f);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    readAndPlay<LowerAnimationSet, LowerPose>(data, size);
    readAndPlay<UpperAnimationSet, UpperPose>(data, size);
    return 0;
}
