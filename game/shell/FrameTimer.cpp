/*
 * Turns counter readings into frame lengths in ticks and eases the game speed toward its target.
 * The constructor takes the first reading, and each tick passes the difference to step, which
 * updates the factor, the match sums and the speed.
 */
#include "game/shell/FrameTimer.h"

#include <chrono>
#include <memory>

namespace {

std::int64_t steadyNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

FrameTimer::FrameTimer() : FrameTimer(steadyNanoseconds, 1'000'000'000) {}

FrameTimer::FrameTimer(Counter counter, std::int64_t frequency)
    : frequency(frequency), counter_(std::move(counter)) {
    // Reads the member, since the parameter has been moved from.
    previous = counter_();
}

void FrameTimer::tick() {
    now = counter_();
    // At 1,000,000,000 units a second a tick is 12,500,000 units, so a 25 ms frame gives 2.
    step(float(double(now - previous) / (double(frequency) / double(ticksPerSecond))));
    previous = now;
}

void FrameTimer::step(float ticks) {
    factor = ticks;
    fps = ticksPerSecond / factor;
    if (!(factor > 0)) factor = 1.0f;
    factorSum += factor;
    factorCount += 1;
    if (speedTarget > speed) {
        speed += factor * 0.013f;
        if (speed > speedTarget) speed = speedTarget;
    } else if (speedTarget < speed) {
        speed -= factor * 0.013f;
        if (speed < speedTarget) speed = speedTarget;
    }
}

void FrameTimer::reset() {
    // Starting from one frame of length 1 keeps the average defined before any frame.
    factorSum = 1.0;
    factorCount = 1;
}

FrameTimer::Counter fixedStepCounter(float ticks) {
    auto value = std::make_shared<std::int64_t>(0);
    auto step = std::int64_t(double(ticks) * double(kFixedStepFrequency) / 80.0);
    return [value, step] { return *value += step; };
}

FrameTimer::Counter fixedStepCounter(const std::vector<float>& ticks) {
    // Shared pointers let copies of the counter advance together.
    auto value = std::make_shared<std::int64_t>(0);
    auto next = std::make_shared<std::size_t>(0);
    std::vector<std::int64_t> steps;
    for (float t : ticks) steps.push_back(std::int64_t(double(t) * double(kFixedStepFrequency) / 80.0));
    if (steps.empty()) steps.push_back(kFixedStepFrequency / 80);
    return [value, next, steps] {
        *value += steps[*next];
        *next = (*next + 1) % steps.size();
        return *value;
    };
}
