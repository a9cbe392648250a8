#pragma once

#include <cstdint>
#include <functional>
#include <vector>

// The frame clock: measures each frame in ticks of 1/80 second and moves the game-speed
// scale toward its target.
class FrameTimer {
public:
    // Reads a counter that counts `frequency` units a second.
    using Counter = std::function<std::int64_t()>;

    // A timer on the machine's steady clock.
    FrameTimer();
    FrameTimer(Counter counter, std::int64_t frequency);

    // Measures the frame that just ended; run at the start of every frame.
    void tick();
    // What tick does with a frame of the given length in ticks, without reading the counter
    // (a recorded match plays its recorded frames).
    void step(float ticks);
    // Starts the match average again.
    void reset();
    float averageFactor() const { return float(factorSum / double(factorCount)); }

    // The sum and count of a match: in double precision and 64 bits, so the average of a long
    // match does not drift and no count overflows.
    double factorSum = 1.0;
    std::int64_t factorCount = 1;
    float factor = 0.0f;
    float speed = 1.0f;
    float ticksPerSecond = 80.0f;
    float fps = 0.0f;
    float speedTarget = 1.0f;
    std::int64_t frequency = 0;
    std::int64_t now = 0;
    std::int64_t previous = 0;

private:
    Counter counter_;
};

// A counter that advances by exactly `ticks` ticks of 1/80 s each time it is read, for
// repeatable runs; its frequency is kFixedStepFrequency.
FrameTimer::Counter fixedStepCounter(float ticks);
constexpr std::int64_t kFixedStepFrequency = 80'000'000;
// The same with frames that cycle through the given lengths.
FrameTimer::Counter fixedStepCounter(const std::vector<float>& ticks);
