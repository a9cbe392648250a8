#pragma once

#include <cstdint>

// The one pseudo-random generator the whole game shares. It gives integers 0..32767 like the
// classic C library generator, so chances and choices keep the ranges the game was tuned for,
// and a seed makes a whole run repeatable.
class SharedRandom {
public:
    static constexpr int kMax = 32767;

    void seed(std::uint32_t value) { state_ = value; }
    // The seed that continues the sequence from here: seed(state()) changes nothing.
    std::uint32_t state() const { return state_; }
    // The next integer 0..32767.
    int next() {
        state_ = state_ * 214013u + 2531011u;
        return int((state_ >> 16) & 0x7fff);
    }
    // lo + r / 32767 * (hi - lo); the bounds may come in either order.
    float range(float lo, float hi) { return lo + float(next()) / float(kMax) * (hi - lo); }
    // An integer choice 0..n-1 (rand() modulo n); 0 when n is not positive.
    int choice(int n) { return n > 0 ? next() % n : 0; }
    // A chance of c percent: rand() modulo 100 <= c.
    bool chance(int percent) { return next() % 100 <= percent; }

private:
    std::uint32_t state_ = 1;
};

// The shared generator, seeded once at start.
extern SharedRandom gRandom;

// Shorthands for the shared generator.
inline int randomInt() {
    return gRandom.next();
}
inline float random(float lo, float hi) {
    return gRandom.range(lo, hi);
}
