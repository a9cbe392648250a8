// The in-game editor's pixels: the editor entered from the main menu, a platform dragged with
// the mouse, drawn by the OpenGL back-end in an 800 x 600 window on a private X server and
// saved with the renderer's screenshot.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "game/platform/InputSystem.h"
#include "game/platform/Log.h"
#include "game/platform/Renderer.h"
#include "game/platform/Window.h"
#include "game/platform/gl/GLRenderer.h"
#include "game/world/InGameEditor.h"
#include "tests/game/world/ToolModeApp.h"
#include "tests/support/XvfbEnvironment.h"

namespace {

const auto* const xvfb = testing::AddGlobalTestEnvironment(new XvfbEnvironment);

constexpr int kWidth = 800;
constexpr int kHeight = 600;

struct Pixel {
    int r, g, b;
};

// A screenshot of the logical screen as the game saves it: 24-bit TGA, rows bottom first.
struct Shot {
    std::string bytes;

    bool load(const std::string& path) {
        bytes = readFile(path);
        return bytes.size() == 18 + std::size_t(kWidth) * kHeight * 3 && bytes[2] == 2 && bytes[16] == 24;
    }
    Pixel at(int x, int y) const {
        const std::size_t i = 18 + (std::size_t(kHeight - 1 - y) * kWidth + std::size_t(x)) * 3;
        auto c = [&](std::size_t k) { return int(std::uint8_t(bytes[i + k])); };
        return {c(2), c(1), c(0)};
    }
};

bool dark(Pixel p) {
    return std::max({p.r, p.g, p.b}) < 90;
}
bool white(Pixel p) {
    return std::min({p.r, p.g, p.b}) > 220;
}
bool red(Pixel p) {
    return p.r > 200 && p.g < 130 && p.b < 130;
}

TEST(ToolModeScreen, TheEditorDrawsTheDraggedPlatformTheGuidesAndTheCursorAtTheMouse) {
    MemoryLog windowLog;
    Window::Options options;
    options.windowed = true;
    std::unique_ptr<Window> window = Window::create(options, windowLog);
    ASSERT_NE(window, nullptr);
    Shot shot;
    {
        ToolModeApp t(true, [&](Log& log) {
            return std::make_unique<GLRenderer>(window.get(), kWidth, kHeight, 32, log);
        });
        t.frame();
        t.tap(KeyCode::DownArrow);
        t.tap(KeyCode::DownArrow);
        t.tap(KeyCode::Enter);
        ASSERT_NE(t.app().world(), nullptr);
        ASSERT_NE(t.world().editor(), nullptr);
        t.frame();
        // The camera is on (0, 0): screen (300, 400) is map (-100, 100), snapped to (-96, 96).
        t.buttonDown(1, 300, 400);
        t.moveMouse(500, 450);
        t.frame();
        t.buttonUp(1, 500, 450);
        ASSERT_EQ(t.world().map().platforms().size(), 1u);
        t.moveMouse(605, 199);
        t.frame();
        t.app().renderer().saveScreenshot("screen.tga");  // taken at the end of the next frame
        t.frame();
        ASSERT_TRUE(shot.load(t.file("screen.tga"))) << "no 800 x 600 screenshot";
    }
    // The platform (-96, 96)-(96, 144) lies on the screen at (304, 396)-(496, 444): a black
    // frame around a white body.
    EXPECT_TRUE(dark(shot.at(400, 396)));
    EXPECT_TRUE(dark(shot.at(304, 420)));
    EXPECT_TRUE(white(shot.at(400, 420)));
    // The guides cross at the snapped mouse point, map (205, -101) snapped to (200, -96):
    // screen (600, 204).
    EXPECT_TRUE(red(shot.at(700, 204)));
    EXPECT_TRUE(red(shot.at(600, 100)));
    EXPECT_TRUE(white(shot.at(700, 230)));
    // The cursor, centred on the mouse point off the guides: its red centre, its dark ring six
    // to the right, white between them.
    auto near = [&](int x, int y, bool (*test)(Pixel)) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (test(shot.at(x + dx, y + dy))) return true;
        return false;
    };
    EXPECT_TRUE(near(605, 199, red));
    EXPECT_TRUE(near(611, 199, dark));
    EXPECT_TRUE(white(shot.at(608, 196)));
    // The tool list at the top left has ink.
    int inked = 0;
    for (int y = 8; y < 26; ++y)
        for (int x = 8; x < 80; ++x) inked += white(shot.at(x, y)) ? 0 : 1;
    EXPECT_GT(inked, 20);
}

}  // namespace
