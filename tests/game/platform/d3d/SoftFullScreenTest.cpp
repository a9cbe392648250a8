// The software back-end full screen on an X server of 1920 x 1080 without a window manager:
// the whole picture shows, letterboxed into the screen, as with OpenGL.
#include <gtest/gtest.h>

#include <memory>

#include "game/platform/Log.h"
#include "game/platform/Window.h"
#include "game/platform/d3d/D3DRenderer.h"
#include "tests/game/platform/d3d/XScreenReader.h"
#include "tests/support/XvfbEnvironment.h"

namespace {

const auto* const xvfb = testing::AddGlobalTestEnvironment(new XvfbEnvironment("1920x1080x24"));

struct Ink {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};

// The box of every pixel on the screen brighter than black, and the colour at its centre.
Ink screenInk(std::uint32_t& centre) {
    std::vector<std::uint8_t> rgb = readXScreen(1920, 1080);
    Ink box;
    if (rgb.empty()) return box;
    for (int y = 0; y < 1080; ++y)
        for (int x = 0; x < 1920; ++x) {
            const std::uint8_t* p = &rgb[(std::size_t(y) * 1920 + std::size_t(x)) * 3];
            if (p[0] + p[1] + p[2] < 48) continue;
            box.left = std::min(box.left, x);
            box.right = std::max(box.right, x);
            box.top = std::min(box.top, y);
            box.bottom = std::max(box.bottom, y);
        }
    const std::uint8_t* c = &rgb[(std::size_t(540) * 1920 + 960) * 3];
    centre = (std::uint32_t(c[0]) << 16) | (std::uint32_t(c[1]) << 8) | c[2];
    return box;
}

TEST(SoftFullScreen, TheWholePictureIsLetterboxedIntoTheScreen) {
    MemoryLog log;
    auto window = Window::create(Window::Options{}, log);
    ASSERT_NE(window, nullptr);
    D3DRenderer renderer(window.get(), 800, 600, 16, log);
    ASSERT_TRUE(renderer.ready()) << log.lines.back();
    Ink box;
    std::uint32_t centre = 0;
    // The server takes the window's new size in its own time.
    for (int attempt = 0; attempt < 100; ++attempt) {
        WindowEvent event;
        while (window->pollEvent(event)) {
        }
        renderer.setClearColour(0, 0, 0);
        renderer.beginFrame();
        renderer.fillRect(0, 0, 800, 600, makeColour(255, 255, 255));
        renderer.fillRect(300, 200, 500, 400, makeColour(0, 0, 255));
        renderer.endFrame();
        box = screenInk(centre);
        if (box.left == 240 && box.bottom == 1079) break;
    }
    EXPECT_EQ(box.left, 240);
    EXPECT_EQ(box.right, 1679);
    EXPECT_EQ(box.top, 0);
    EXPECT_EQ(box.bottom, 1079);
    EXPECT_EQ(centre, 0x0000ffu);
}

}  // namespace
