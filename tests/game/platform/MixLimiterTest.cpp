#include "game/platform/MixLimiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kRate = 22050;

// copies sines of the frequency, each of the amplitude, their phases spread over 0.6 radians so
// they add up to nearly copies times the amplitude, summed into frames stereo frames (the right
// channel a quarter turn behind the left).
std::vector<std::int32_t> sines(int copies, double amplitude, double hertz, int frames) {
    std::vector<std::int32_t> mix(std::size_t(frames) * 2, 0);
    for (int c = 0; c < copies; ++c)
        for (int i = 0; i < frames; ++i) {
            const double phase = 2 * kPi * hertz * i / kRate + 0.6 * c / copies;
            mix[std::size_t(i) * 2] += std::int32_t(std::lround(amplitude * std::sin(phase)));
            mix[std::size_t(i) * 2 + 1] += std::int32_t(std::lround(amplitude * std::cos(phase)));
        }
    return mix;
}

// Runs the limiter over the mix in blocks of 512 frames, as the output asks for them.
std::vector<std::int16_t> limit(MixLimiter& limiter, const std::vector<std::int32_t>& mix) {
    std::vector<std::int16_t> out(mix.size());
    const int frames = int(mix.size() / 2);
    for (int at = 0; at < frames; at += 512)
        limiter.process(mix.data() + std::size_t(at) * 2, out.data() + std::size_t(at) * 2,
                        std::min(512, frames - at));
    return out;
}

int peakOf(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
    int peak = 0;
    for (std::size_t i = from; i < to && i < s.size(); ++i) peak = std::max(peak, std::abs(int(s[i])));
    return peak;
}

// A mix within the threshold comes out exactly as it went in: one sound at its normal level,
// one as loud as the game's loudest, and a square wave right at the threshold.
TEST(MixLimiter, AMixWithinTheThresholdPassesUnchanged) {
    std::vector<std::int32_t> square(4000);
    for (std::size_t i = 0; i < square.size(); ++i)
        square[i] = (i / 50) % 2 ? MixLimiter::kThreshold : -MixLimiter::kThreshold;
    const std::vector<std::int32_t> cases[] = {sines(1, 16000, 440, 4000), sines(1, 31500, 97, 4000),
                                               sines(2, 15000, 1000, 4000), square};
    for (const auto& mix : cases) {
        MixLimiter limiter;
        const std::vector<std::int16_t> out = limit(limiter, mix);
        EXPECT_TRUE(std::equal(out.begin(), out.end(), mix.begin()));
        EXPECT_EQ(limiter.gain(), 1.0);
    }
}

// Many loud sounds at once: no sample reaches full scale (the clamp used to cut them flat),
// yet the mix stays loud, right up at the threshold.
TEST(MixLimiter, ManyLoudSoundsStayUnderFullScale) {
    const struct {
        int copies;
        double amplitude;
        double hertz;
    } cases[] = {{2, 30000, 440}, {8, 20000, 60}, {64, 30000, 1500}, {128, 32767, 220}};
    for (const auto& c : cases) {
        MixLimiter limiter;
        const std::vector<std::int16_t> out = limit(limiter, sines(c.copies, c.amplitude, c.hertz, kRate));
        const int peak = peakOf(out, 0, out.size());
        EXPECT_LE(peak, MixLimiter::kThreshold) << c.copies << " copies";
        EXPECT_GE(peak, MixLimiter::kThreshold - 1) << c.copies << " copies";
        EXPECT_EQ(
            std::count_if(out.begin(), out.end(), [](std::int16_t s) { return s <= -32767 || s >= 32767; }),
            0);
    }
}

// A steady loud mix keeps one gain: every 50 ms of it peaks at the same level. A gain that rode
// up between the waves and down at each crest would change the level with the sound itself.
TEST(MixLimiter, ASteadyLoudMixKeepsOneGainWithoutPumping) {
    for (double hertz : {25.0, 60.0, 440.0}) {
        MixLimiter limiter;
        const std::vector<std::int16_t> out = limit(limiter, sines(8, 25000, hertz, 2 * kRate));
        const std::size_t window = std::size_t(kRate / 20) * 2;
        std::vector<int> peaks;
        // From the second window on: the first holds the attack.
        for (std::size_t at = 2 * window; at + window <= out.size(); at += window)
            peaks.push_back(peakOf(out, at, at + window));
        const auto [low, high] = std::minmax_element(peaks.begin(), peaks.end());
        EXPECT_LE(*high - *low, 64) << hertz << " Hz: from " << *low << " to " << *high;
        EXPECT_LT(limiter.gain(), 0.5) << hertz << " Hz";
    }
}

// Once a burst is over the gain holds a moment, then comes back smoothly, and a quiet sound is
// played unchanged again.
TEST(MixLimiter, TheGainComesBackGentlyAfterABurst) {
    MixLimiter limiter;
    limit(limiter, sines(16, 30000, 300, kRate / 2));
    const double lowered = limiter.gain();
    ASSERT_LT(lowered, 0.2);
    const std::vector<std::int32_t> quiet = sines(1, 10000, 300, 3 * kRate);
    const std::vector<std::int16_t> out = limit(limiter, quiet);
    // Still held 40 ms later.
    const std::size_t held = std::size_t(kRate / 25) * 2;
    EXPECT_NEAR(double(peakOf(out, held - 200, held)) / 10000.0, lowered, 0.01);
    // No step: from one frame to the next the gain moves by a fraction of a percent.
    for (std::size_t i = 2; i < out.size(); i += 2) {
        if (std::abs(quiet[i]) < 5000) continue;
        const double was = double(out[i - 2]) / double(quiet[i - 2]);
        const double now = double(out[i]) / double(quiet[i]);
        if (std::abs(quiet[i - 2]) >= 5000) {
            ASSERT_NEAR(now, was, 0.005) << "frame " << i / 2;
        }
    }
    // Unchanged again before three seconds are over.
    EXPECT_EQ(limiter.gain(), 1.0);
    const std::size_t late = std::size_t(kRate * 28 / 10) * 2;
    EXPECT_TRUE(
        std::equal(out.begin() + std::ptrdiff_t(late), out.end(), quiet.begin() + std::ptrdiff_t(late)));
}

}  // namespace
