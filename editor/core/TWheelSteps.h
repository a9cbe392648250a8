#pragma once

// Sums a wheel's angle deltas into whole notches of 120, so the small steps of a touchpad or a
// free-spinning wheel act once they add up to a notch. A turn the other way starts afresh.
class TWheelSteps final {
public:
    static constexpr int Notch = 120;

    // Adds a delta; the whole notches it completes, with the delta's sign.
    int Add(int delta) {
        // No wheel sends more than this at once; the bound keeps the sum within int.
        constexpr int Most = 1 << 20;
        delta = delta < -Most ? -Most : delta > Most ? Most : delta;
        if ((delta > 0 && rest_ < 0) || (delta < 0 && rest_ > 0)) rest_ = 0;
        rest_ += delta;
        const int notches = rest_ / Notch;  // toward zero, so the rest keeps the sign
        rest_ -= notches * Notch;
        return notches;
    }
    int Rest() const { return rest_; }

private:
    int rest_ = 0;
};
