#pragma once

#include <cstdint>

// Keeps the sum of every sounding copy under full scale without clipping it. A mix that stays
// within kThreshold passes unchanged, sample for sample, so a single sound at its normal level
// is played as it was written. A louder frame lowers the gain at once to bring that frame to
// kThreshold (no sample ever goes over), the gain then holds for kHoldFrames after the last
// frame that needed it, longer than the slowest wave the game's sounds hold, and only then
// recovers toward 1 with a time constant of kReleaseFrames. So a steady loud mix keeps one
// gain instead of riding up and down with its own waves (pumping), and a gain lowered by a
// burst comes back gently once the burst is over. Frames are stereo pairs.
class MixLimiter final {
public:
    static constexpr std::int32_t kThreshold = 32000;  // 0.2 dB under full scale
    static constexpr int kHoldFrames = 1103;           // 50 ms at 22,050 frames a second
    static constexpr double kReleaseFrames = 5512.5;   // 250 ms

    // Limits frames x 2 summed samples into out.
    void process(const std::int32_t* in, std::int16_t* out, int frames);
    // The gain of the last frame processed, 1 while nothing needed lowering.
    double gain() const { return gain_; }

private:
    double gain_ = 1.0;
    int hold_ = 0;
};
