// The game's own mode on an X server of 1920 x 1080 without a window manager, where nothing
// but the game itself makes the window cover the screen.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "game/platform/Log.h"
#include "game/platform/Window.h"
#include "game/platform/gl/GLRenderer.h"
#include "tests/support/TestPaths.h"
#include "tests/support/XvfbEnvironment.h"

namespace {

const auto* const xvfb = testing::AddGlobalTestEnvironment(new XvfbEnvironment("1920x1080x24"));

const Colour kWhite = makeColour(255, 255, 255);

struct Pixel {
    int r = 0, g = 0, b = 0;
    bool operator==(const Pixel&) const = default;
};

void PrintTo(const Pixel& p, std::ostream* os) {
    *os << "(" << p.r << ", " << p.g << ", " << p.b << ")";
}

constexpr Pixel kBlack{0, 0, 0};
constexpr Pixel kRed{255, 0, 0};

// Rows of the drawable from the top, columns from the left, in device pixels.
struct Ink {
    // The sides start inverted so that the first lit pixel sets all four; with no lit pixel right
    // stays -1, which the text test rules out before it measures.
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

class FullScreen : public testing::Test {
protected:
    void SetUp() override {
        window = Window::create(Window::Options{}, log);
        ASSERT_NE(window, nullptr);
        renderer = std::make_unique<GLRenderer>(window.get(), 800, 600, 32, log);
        ASSERT_TRUE(renderer->ready()) << log.lines.back();
        font = renderer->createFont("Arial", 16, 0);
    }
    void TearDown() override {
        // The font goes before the renderer that created it, and the renderer before the window it
        // was built on.
        font.reset();
        renderer.reset();
        window.reset();
    }
    Pixel at(int x, int topRow) const {
        // readPixels counts rows from the bottom, so the top row 0 is its row 1079.
        auto p = renderer->readPixels(x, 1079 - topRow, 1, 1);
        return {p[0], p[1], p[2]};
    }
    // The box of every pixel brighter than black.
    Ink ink() const {
        std::vector<std::uint8_t> rgb = renderer->readPixels(0, 0, 1920, 1080);
        Ink box;
        for (int y = 0; y < 1080; ++y)
            for (int x = 0; x < 1920; ++x) {
                const std::uint8_t* p = &rgb[(std::size_t(y) * 1920 + std::size_t(x)) * 3];
                // Three channels adding up to less than 24 count as black: (7, 8, 8) is skipped,
                // (8, 8, 8) is ink.
                if (p[0] + p[1] + p[2] < 24) continue;
                int row = 1079 - y;
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, row);
                box.bottom = std::max(box.bottom, row);
            }
        return box;
    }
    void blackFrame() {
        renderer->setClearColour(0, 0, 0);
        renderer->beginFrame();
    }

    MemoryLog log;
    std::unique_ptr<Window> window;
    std::unique_ptr<GLRenderer> renderer;
    std::unique_ptr<Font> font;
};

TEST_F(FullScreen, TheWholePictureIsLetterboxedIntoTheScreen) {
    renderer->beginFrame();
    int w = 0, h = 0;
    window->drawableSize(w, h);
    EXPECT_EQ(w, 1920);
    EXPECT_EQ(h, 1080);
    Viewport v = window->viewport();
    // The height sets the scale: 1080 / 600 = 1.8, so the picture is 800 * 1.8 = 1440 wide and
    // (1920 - 1440) / 2 = 240 columns stay free on either side.
    EXPECT_EQ(v.x, 240);
    EXPECT_EQ(v.y, 0);
    EXPECT_EQ(v.width, 1440);
    EXPECT_EQ(v.height, 1080);

    renderer->fillRect(0, 0, 800, 600, makeColour(255, 0, 0));
    // Columns 240 and 1679 are the first and last of the picture, as 240 + 1440 - 1 = 1679; 239
    // and 1680 are the bar columns next to them.
    EXPECT_EQ(at(240, 0), kRed);
    EXPECT_EQ(at(1679, 1079), kRed);
    EXPECT_EQ(at(239, 540), kBlack);
    EXPECT_EQ(at(1680, 540), kBlack);

    TempDir dir;
    renderer->saveScreenshot(dir.file("shot.tga"));
    std::string file = readFile(dir.file("shot.tga"));
    // The file keeps the logical size although the picture covers 1440 x 1080 pixels: 18 header
    // bytes and 800 * 600 * 3 = 1440000 pixel bytes.
    ASSERT_EQ(file.size(), 1440018u);
    // The last pixel of the file is the top-right corner of the picture.
    EXPECT_EQ(std::uint8_t(file[file.size() - 1]), 255);
    // A pixel is stored blue, green, red, so the file's last byte is red and the third from the
    // end is blue.
    EXPECT_EQ(std::uint8_t(file[file.size() - 3]), 0);
}

TEST_F(FullScreen, TextAndLinesHaveTheirSizeOnTheScreen) {
    blackFrame();
    renderer->drawTextInRect(font.get(), 300, 280, 500, 320, kWhite, "%s", "Centred HUD text");
    Ink text = ink();
    ASSERT_GE(text.right, 0);
    // The rectangle's middle, x = 400, lands at 240 + 400 * 1.8 = 960, the middle of the screen.
    EXPECT_NEAR((text.left + text.right) / 2.0, 960, 3);
    // Capitals and ascenders of a 16-unit Arial are about 12 units tall: 21 or 22 pixels.
    EXPECT_NEAR(text.height(), 12 * 1.8, 3);
    // Rows need no offset, as there is no bar above the picture: 299 * 1.8 = 538.2.
    EXPECT_NEAR(text.bottom, 299 * 1.8, 2);

    blackFrame();
    renderer->drawLine(100, 300, 700, 300, kWhite, kWhite);
    Ink line = ink();
    // A line of a single row would not have grown with the picture's scale of 1.8.
    EXPECT_GE(line.height(), 2);
    // The ends are expected at 240 + 180 = 420 and 240 + 1260 = 1500.
    EXPECT_NEAR(line.left, 240 + 100 * 1.8, 2);
    EXPECT_NEAR(line.right, 240 + 700 * 1.8, 2);
}

}  // namespace
