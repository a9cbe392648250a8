#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/platform/d3d/D3DRenderer.h"
#include "game/platform/soft/SoftMemoryOutput.h"
#include "tests/game/platform/gl/GLScreen.h"

// A frame of the software back-end in the shape the OpenGL tests read theirs.
Frame softFrame(const std::uint32_t* argb, int width, int height);

// How two pictures of the same size differ.
struct FrameDiff {
    int pixels = 0;   // pixels with a channel further apart than the tolerance
    int largest = 0;  // the largest difference of a channel anywhere
};
FrameDiff compareFrames(const Frame& a, const Frame& b, int tolerance);
// Writes the picture as a binary PPM (for looking at a failed comparison).
void writePpm(const std::string& path, const Frame& frame);

// The OpenGL screen of the pixel tests beside a software back-end drawing into memory, both
// 800 x 600 so logical units are pixels in each.
class BothScreens : public GLScreen {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the same drawing on both renderers between a begin and an end of frame, cleared to
    // the colour, and reads both pictures.
    void drawBoth(Rgb clear, const std::function<void(Renderer&)>& draw);
    // Writes both pictures beside the test when the comparison fails.
    void keepPictures(const std::string& name) const;

    MemoryLog softLog;
    std::unique_ptr<D3DRenderer> soft;
    Frame glPicture;
    Frame softPicture;
};
