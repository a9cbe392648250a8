#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/platform/Log.h"
#include "game/platform/Window.h"
#include "game/platform/gl/GLRenderer.h"

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

// Prints an Rgb in failure messages.
void PrintTo(const Rgb& c, std::ostream* os);

// True when each channel is within tolerance of the other's.
bool near(const Rgb& a, const Rgb& b, int tolerance = 2);

// The smallest rectangle holding every pixel that passes a test; empty when none does.
struct Box {
    int left = 0, top = 0, right = -1, bottom = -1;  // inclusive
    bool empty() const { return right < left; }
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

// A picture read back from the renderer, addressed in logical pixels from the top left.
struct Frame {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;  // rows bottom first, as GL reads them

    Rgb at(int x, int y) const;
    // Pixels that differ from the background by more than a few levels.
    Box inkBox(const Rgb& background) const;
};

// A windowed 800 x 600 window with an OpenGL renderer on the test's X server: the drawable
// equals the logical screen, so logical units are pixels.
class GLScreen : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The logical screen as drawn so far in this frame.
    Frame grab() const;
    // The whole drawable area in device pixels, bars included.
    Frame grabDrawable() const;
    // A frame cleared to the colour, ready to draw on.
    void startFrame(Rgb clear);
    // Resizes the window and draws frames until the driver has taken the new size.
    void resizeWindow(int width, int height);

    MemoryLog log;
    std::unique_ptr<Window> window;
    std::unique_ptr<GLRenderer> renderer;
};

// A TGA file's bytes: the 18-byte header, an identification field of idLength bytes and the
// pixel bytes as given (BGR or BGRA, rows in stored order).
std::string makeTga(int width, int height, int bits, const std::vector<std::uint8_t>& pixels,
                    int imageType = 2, int idLength = 0, int descriptor = 0);
