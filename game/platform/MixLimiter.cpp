#include "game/platform/MixLimiter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// What is left of the gain's distance from 1 after one frame of release.
const double kReleaseStep = std::exp(-1.0 / MixLimiter::kReleaseFrames);
// Closer to 1 than this the gain changes no sample by half a step: it is 1 again.
constexpr double kUnity = 1.0 - 1.0 / 65536.0;

}  // namespace

void MixLimiter::process(const std::int32_t* in, std::int16_t* out, int frames) {
    for (int i = 0; i < frames; ++i) {
        const std::int32_t left = in[2 * i], right = in[2 * i + 1];
        const double peak = double(std::max(std::llabs(left), std::llabs(right)));
        if (hold_ > 0) {
            --hold_;
        } else if (gain_ < 1.0) {
            gain_ = 1.0 - (1.0 - gain_) * kReleaseStep;
            if (gain_ >= kUnity) gain_ = 1.0;
        }
        // A frame that needs the gain, or comes within a step of the threshold with it, starts
        // the hold again: the crests of a steady mix keep the gain where it is.
        if (peak * gain_ >= double(kThreshold) - 1.0 && peak > double(kThreshold)) {
            gain_ = std::min(gain_, double(kThreshold) / peak);
            hold_ = kHoldFrames;
        }
        if (gain_ == 1.0) {
            out[2 * i] = std::int16_t(left);
            out[2 * i + 1] = std::int16_t(right);
        } else {
            // |sample| x gain is at most kThreshold, so the rounded value always fits.
            out[2 * i] = std::int16_t(std::lround(double(left) * gain_));
            out[2 * i + 1] = std::int16_t(std::lround(double(right) * gain_));
        }
    }
}
