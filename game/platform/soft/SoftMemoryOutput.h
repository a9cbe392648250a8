#pragma once

#include <cstdint>
#include <vector>

#include "game/platform/soft/SoftOutput.h"

// Keeps the last frame presented, for runs without a window and for tests. Its display mode is
// the size given at construction.
class SoftMemoryOutput final : public SoftOutput {
public:
    explicit SoftMemoryOutput(int width = 800, int height = 600) : width_(width), height_(height) {}

    bool displayMode(SoftDisplayMode& mode) override;
    bool open(int width, int height) override;
    void present(const std::uint32_t* pixels, int width, int height) override;

    // The last frame presented (ARGB, rows top first) and its size; empty before the first.
    const std::vector<std::uint32_t>& frame() const { return frame_; }
    int frameWidth() const { return frameWidth_; }
    int frameHeight() const { return frameHeight_; }
    long long framesPresented() const { return presented_; }

private:
    int width_;
    int height_;
    std::vector<std::uint32_t> frame_;
    int frameWidth_ = 0;
    int frameHeight_ = 0;
    long long presented_ = 0;
};
