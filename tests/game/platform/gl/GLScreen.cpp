/*
 * Sets up a window and a renderer for each test and turns what was drawn into pictures that can be
 * measured. SetUp opens the window and builds the renderer on it; a test then starts a frame,
 * draws and grabs a Frame, which maps coordinates from the top left onto rows stored bottom first.
 */
#include "tests/game/platform/gl/GLScreen.h"

#include <chrono>
#include <cstdlib>
#include <ostream>
#include <thread>

#include "tests/support/XvfbEnvironment.h"

namespace {
// Registered while globals are initialised, so the environment is set up before the first test;
// gtest owns the object.
const auto* const xvfb = testing::AddGlobalTestEnvironment(new XvfbEnvironment);
}

void PrintTo(const Rgb& c, std::ostream* os) {
    *os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

bool near(const Rgb& a, const Rgb& b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

Rgb Frame::at(int x, int y) const {
    // In an 800 x 600 frame (0, 0) is at byte 599 * 800 * 3 = 1437600. Nothing checks the range,
    // so x and y must lie inside the frame.
    std::size_t i = (std::size_t(height - 1 - y) * std::size_t(width) + std::size_t(x)) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

Box Frame::inkBox(const Rgb& background) const {
    Box box{width, height, -1, -1};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (!near(at(x, y), background, 8)) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x);
                box.bottom = std::max(box.bottom, y);
            }
    // Without ink the starting values would give a width of -800; the default Box gives 0.
    if (box.right < 0) return Box{};
    return box;
}

void GLScreen::SetUp() {
    Window::Options options;
    options.windowed = true;
    window = Window::create(options, log);
    // back() on an empty vector is undefined, hence the test for a log without lines.
    ASSERT_NE(window, nullptr) << (log.lines.empty() ? "" : log.lines.back());
    renderer = std::make_unique<GLRenderer>(window.get(), 800, 600, 32, log);
    ASSERT_TRUE(renderer->ready()) << (log.lines.empty() ? "" : log.lines.back());
}

void GLScreen::TearDown() {
    renderer.reset();
    window.reset();
}

Frame GLScreen::grab() const {
    Frame frame;
    frame.width = 800;
    frame.height = 600;
    frame.rgb = renderer->readViewport(800, 600);
    return frame;
}

Frame GLScreen::grabDrawable() const {
    Frame frame;
    window->drawableSize(frame.width, frame.height);
    frame.rgb = renderer->readPixels(0, 0, frame.width, frame.height);
    return frame;
}

void GLScreen::startFrame(Rgb clear) {
    renderer->setClearColour(std::uint8_t(clear.r), std::uint8_t(clear.g), std::uint8_t(clear.b));
    renderer->beginFrame();
}

void GLScreen::resizeWindow(int width, int height) {
    window->resize(width, height);
    // The X server and the driver take the new size in their own time: wait until both corners
    // of the new viewport show the clear colour.
    const Rgb clear{renderer->clearColour[0], renderer->clearColour[1], renderer->clearColour[2]};
    for (int attempt = 0; attempt < 200; ++attempt) {
        WindowEvent event;
        while (window->pollEvent(event)) {
        }
        renderer->beginFrame();
        Viewport v = window->viewport();
        auto low = renderer->readPixels(v.x, v.y, 1, 1);
        // The far corner is inclusive: a viewport 800 wide at x = 0 ends at 799.
        auto high = renderer->readPixels(v.x + v.width - 1, v.y + v.height - 1, 1, 1);
        renderer->endFrame();
        if (Rgb{low[0], low[1], low[2]} == clear && Rgb{high[0], high[1], high[2]} == clear) return;
        // With 200 attempts the wait lasts at least two seconds before the test fails.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    int w = 0, h = 0;
    window->drawableSize(w, h);
    // FAIL returns from this function alone; the calling test goes on unless it checks for a fatal
    // failure.
    FAIL() << "the window did not take the size " << width << "x" << height << "; it is " << w << "x" << h;
}

std::string makeTga(int width, int height, int bits, const std::vector<std::uint8_t>& pixels, int imageType,
                    int idLength, int descriptor) {
    std::string bytes(18, '\0');
    bytes[0] = char(idLength);
    bytes[2] = char(imageType);
    // Sizes go low byte first: 800 is 0x0320, stored as 0x20, 0x03.
    bytes[12] = char(width & 0xff);
    bytes[13] = char(width >> 8);
    bytes[14] = char(height & 0xff);
    bytes[15] = char(height >> 8);
    bytes[16] = char(bits);
    bytes[17] = char(descriptor);
    for (int i = 0; i < idLength; ++i) bytes += char('a' + i % 26);
    bytes.append(pixels.begin(), pixels.end());
    return bytes;
}
