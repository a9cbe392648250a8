/*
 * Checks how a window letterboxes the 800 x 600 logical screen, turns SDL events into the game's
 * own, and behaves when the display or the OpenGL context cannot be had. The sizes run as
 * parameterised cases, first through the bare fitViewport arithmetic and then on a real resized
 * window, where drawn pixels and the mapping from window pixels must agree with the expected
 * viewport. Viewport and pixel reads count rows from the bottom, while toLogical and the
 * screenshot lookup count from the top, so several expressions convert between the two. The event
 * tests share SDL's queue, which is emptied before they push anything.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "tests/game/platform/gl/GLScreen.h"
#include "tests/support/TestPaths.h"

namespace {

constexpr Rgb kGrey{100, 100, 100};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kRed{255, 0, 0};

struct FitCase {
    int drawableWidth, drawableHeight;
    Viewport expected;
};

void PrintTo(const FitCase& c, std::ostream* os) {
    *os << c.drawableWidth << "x" << c.drawableHeight;
}

class FitViewport : public testing::TestWithParam<FitCase> {};

TEST_P(FitViewport, IsTheLargestCentredFourByThreeRectangle) {
    const FitCase& c = GetParam();
    Viewport v = Window::fitViewport(c.drawableWidth, c.drawableHeight, 800, 600);
    EXPECT_EQ(v.x, c.expected.x);
    EXPECT_EQ(v.y, c.expected.y);
    EXPECT_EQ(v.width, c.expected.width);
    EXPECT_EQ(v.height, c.expected.height);
}

// 1920 x 1080 gives a width of 1080 * 4 / 3 = 1440 and a left bar of (1920 - 1440) / 2 = 240. 801
// x 600 has one pixel to spare, and half of it rounds down to x = 0. An empty drawable must give
// all zeros.
INSTANTIATE_TEST_SUITE_P(Sizes, FitViewport,
                         testing::Values(FitCase{800, 600, {0, 0, 800, 600}},
                                         FitCase{1024, 600, {112, 0, 800, 600}},
                                         FitCase{1024, 768, {0, 0, 1024, 768}},
                                         FitCase{800, 700, {0, 50, 800, 600}},
                                         FitCase{1920, 1080, {240, 0, 1440, 1080}},
                                         FitCase{801, 600, {0, 0, 800, 600}}, FitCase{0, 0, {0, 0, 0, 0}}));

struct SizeCase {
    int width, height;
    Viewport expected;
};

void PrintTo(const SizeCase& c, std::ostream* os) {
    *os << c.width << "x" << c.height;
}

// A window resized after the renderer started: the next frame letterboxes into the new size
// with no further calls, and the screenshot is still the logical 800 x 600 picture.
class ResizedWindow : public GLScreen, public testing::WithParamInterface<SizeCase> {
protected:
    Rgb drawablePixel(int x, int y) const {
        auto p = renderer->readPixels(x, y, 1, 1);
        return {p[0], p[1], p[2]};
    }
};

TEST_P(ResizedWindow, LetterboxesTheLogicalScreen) {
    const SizeCase& c = GetParam();
    resizeWindow(c.width, c.height);
    // A fatal failure inside a helper only leaves that helper, so the test has to stop itself
    // here.
    ASSERT_FALSE(HasFatalFailure());
    int w = 0, h = 0;
    window->drawableSize(w, h);
    ASSERT_EQ(w, c.width);
    ASSERT_EQ(h, c.height);
    Viewport v = window->viewport();
    EXPECT_EQ(v.x, c.expected.x);
    EXPECT_EQ(v.y, c.expected.y);
    EXPECT_EQ(v.width, c.expected.width);
    EXPECT_EQ(v.height, c.expected.height);

    renderer->beginFrame();
    // Red fills the top left quarter of the logical screen, and the rest keeps the grey that
    // beginFrame leaves.
    renderer->fillRect(0, 0, 400, 300, makeColour(255, 0, 0));
    auto font = renderer->createFont("Arial", 16, 0);
    // Starting 40 units from the right edge, this text runs past x = 800; the bar check at its
    // height fails if drawing is not clipped to the viewport.
    renderer->drawText(font.get(), 760, 450, makeColour(255, 255, 255), "%s", "spilling out of the screen");
    // The bars are black, the logical screen starts right at the viewport's corner.
    if (v.x > 0) {
        EXPECT_EQ(drawablePixel(v.x - 1, v.y + v.height - 1), kBlack);
        // 600 - 450 turns the text's y into rows from the bottom. It needs no scaling because the
        // one case with side bars, 1024 x 600, has a viewport 600 high.
        EXPECT_EQ(drawablePixel(v.x + v.width, v.y + 600 - 450), kBlack);
    }
    if (v.y > 0) {
        EXPECT_EQ(drawablePixel(v.x + 5, v.y - 1), kBlack);
    }
    EXPECT_EQ(drawablePixel(v.x, v.y + v.height - 1), kRed);
    EXPECT_EQ(drawablePixel(v.x + v.width - 1, v.y), kGrey);

    TempDir dir;
    renderer->saveScreenshot(dir.file("shot.tga"));
    std::string file = readFile(dir.file("shot.tga"));
    // 18 header bytes and 800 * 600 * 3 of pixels, whatever the window's size.
    ASSERT_EQ(file.size(), 1440018u);
    auto pixel = [&](int x, int y) {
        // Rows are stored bottom first and pixels as blue, green, red: (0, 0) is at 18 + 599 * 800
        // * 3 = 1437618.
        std::size_t i = 18 + (std::size_t(599 - y) * 800 + std::size_t(x)) * 3;
        return Rgb{std::uint8_t(file[i + 2]), std::uint8_t(file[i + 1]), std::uint8_t(file[i])};
    };
    EXPECT_EQ(pixel(0, 0), kRed);
    // This point and the next lie two pixels either side of the red rectangle's corner at (400,
    // 300), which keeps them off the edge itself.
    EXPECT_EQ(pixel(398, 298), kRed);
    EXPECT_EQ(pixel(402, 302), kGrey);
    EXPECT_EQ(pixel(10, 590), kGrey);
    EXPECT_EQ(pixel(790, 10), kGrey);
}

TEST_P(ResizedWindow, MapsWindowPixelsToLogicalUnits) {
    const SizeCase& c = GetParam();
    window->resize(c.width, c.height);
    const Viewport& v = c.expected;
    float x = -1, y = -1;
    // The viewport's y counts from the bottom and the window's from the top, so the top edge is
    // height - y - viewport height: 700 - 50 - 600 = 50 for the 800 x 700 case.
    window->toLogical(v.x, c.height - v.y - v.height, x, y);
    EXPECT_FLOAT_EQ(x, 0);
    EXPECT_FLOAT_EQ(y, 0);
    window->toLogical(v.x + v.width, c.height - v.y, x, y);
    EXPECT_FLOAT_EQ(x, 800);
    EXPECT_FLOAT_EQ(y, 600);
    window->toLogical(c.width / 2, c.height / 2, x, y);
    EXPECT_FLOAT_EQ(x, 400);
    EXPECT_FLOAT_EQ(y, 300);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, ResizedWindow,
    testing::Values(SizeCase{800, 600, {0, 0, 800, 600}}, SizeCase{1024, 600, {112, 0, 800, 600}},
                    SizeCase{1024, 768, {0, 0, 1024, 768}}, SizeCase{800, 700, {0, 50, 800, 600}}),
    [](const auto& info) {
        return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
    });

class WindowEvents : public GLScreen {
protected:
    void SetUp() override {
        GLScreen::SetUp();
        if (HasFatalFailure()) return;
        WindowEvent drained;
        while (window->pollEvent(drained)) {
        }
    }
    // Pushes the event and takes it back; an event pushed during a poll cycle may come with
    // the next cycle, so one empty poll is allowed.
    WindowEvent next(SDL_Event e) {
        EXPECT_EQ(SDL_PushEvent(&e), 1);
        WindowEvent event;
        bool got = window->pollEvent(event) || window->pollEvent(event);
        EXPECT_TRUE(got);
        return event;
    }
};

TEST_F(WindowEvents, TranslatesQuitKeysAndMouseButtons) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    EXPECT_EQ(next(e).type, WindowEvent::Quit);

    e = {};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    e.window.windowID = SDL_GetWindowID(window->sdlWindow());
    EXPECT_EQ(next(e).type, WindowEvent::Quit);

    e = {};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_SPACE;
    e.key.repeat = 1;
    WindowEvent key = next(e);
    EXPECT_EQ(key.type, WindowEvent::KeyDown);
    EXPECT_EQ(key.sdlScancode, SDL_SCANCODE_SPACE);
    EXPECT_TRUE(key.repeat);

    e.type = SDL_KEYUP;
    e.key.repeat = 0;
    key = next(e);
    EXPECT_EQ(key.type, WindowEvent::KeyUp);
    EXPECT_FALSE(key.repeat);
    EXPECT_FALSE(key.isEscapePress());
    // isEscapePress needs both the Escape key and a press: the Space release above and the Escape
    // release below must not count.
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    EXPECT_TRUE(next(e).isEscapePress());
    e.type = SDL_KEYUP;
    EXPECT_FALSE(next(e).isEscapePress());

    // At 1024 x 600 the picture starts at x = 112 with a scale of 1, so a click at 512 must arrive
    // as 512 - 112 = 400 and y must stay 150.
    window->resize(1024, 600);
    WindowEvent drained;
    // Ends only after two empty polls in a row, since events from the resize may arrive a cycle
    // late and would be taken for the click.
    while (window->pollEvent(drained) || window->pollEvent(drained)) {
    }
    e = {};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_RIGHT;
    e.button.x = 512;
    e.button.y = 150;
    WindowEvent click = next(e);
    EXPECT_EQ(click.type, WindowEvent::MouseButtonDown);
    EXPECT_EQ(click.button, 3);
    EXPECT_FLOAT_EQ(click.x, 400);
    EXPECT_FLOAT_EQ(click.y, 150);
    e.type = SDL_MOUSEBUTTONUP;
    e.button.x = 112;
    EXPECT_EQ(next(e).type, WindowEvent::MouseButtonUp);
}

TEST_F(WindowEvents, OtherEventsAreNoneAndAnEmptyQueueGivesFalse) {
    SDL_Event e{};
    e.type = SDL_USEREVENT;
    // An event with no translation is still reported as taken, with type None, so a poll loop goes
    // on to the events behind it.
    EXPECT_EQ(next(e).type, WindowEvent::None);
    WindowEvent event;
    EXPECT_FALSE(window->pollEvent(event) && window->pollEvent(event));
}

// The game's own mode: full screen at the desktop's size (the test server's 1024 x 768). The
// test server has no window manager to resize the X window itself, so the pixels of scaled
// frames are checked with the windowed sizes above.
TEST(FullScreenWindow, EntersTheDisplayModeAtTheDesktopsSize) {
    MemoryLog log;
    auto window = Window::create(Window::Options{}, log);
    ASSERT_NE(window, nullptr);
    GLRenderer renderer(window.get(), 800, 600, 32, log);
    EXPECT_TRUE(renderer.ready());
    EXPECT_EQ(log.indexOf("Initializing OpenGL..."), 0);
    for (const auto& line : log.lines) EXPECT_EQ(line.find("ERROR"), std::string::npos) << line;
    int w = 0, h = 0;
    window->drawableSize(w, h);
    EXPECT_EQ(w, 1024);
    EXPECT_EQ(h, 768);
    Viewport v = window->viewport();
    EXPECT_EQ(v.width, 1024);
    EXPECT_EQ(v.height, 768);
}

TEST(WindowWithoutDisplay, CreateFailsWithALogLine) {
    // Copied because setenv may invalidate the pointer that getenv returned.
    std::string saved = std::getenv("DISPLAY") != nullptr ? std::getenv("DISPLAY") : "";
    setenv("DISPLAY", ":4095", 1);
    MemoryLog log;
    auto window = Window::create(Window::Options{}, log);
    // Restored before the checks, because a failed ASSERT returns at once and later tests need the
    // display.
    setenv("DISPLAY", saved.c_str(), 1);
    EXPECT_EQ(window, nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].rfind("Unable to start the video service: ", 0), 0u) << log.lines[0];
}

}  // namespace

namespace {

// A renderer that cannot start still shows its window, so the player sees it, it takes the
// keyboard and it can be closed; it reports why and then draws nothing.
TEST(FailedStart, ShowsTheWindowReportsTheErrorAndDrawsNothing) {
    MemoryLog log;
    Window::Options options;
    options.windowed = true;
    auto window = Window::create(options, log);
    ASSERT_NE(window, nullptr);
    // No driver makes a context of version 9.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 9);
    GLRenderer renderer(window.get(), 800, 600, 16, log);
    // SDL keeps this attribute beyond the renderer, so it is put back at once for the contexts
    // that later tests create.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    EXPECT_FALSE(renderer.ready());
    EXPECT_EQ(renderer.startError().rfind("Unable to create the OpenGL rendering context: ", 0), 0u)
        << renderer.startError();
    EXPECT_TRUE(log.contains("FATAL ERROR: " + renderer.startError()));
    EXPECT_NE(SDL_GetWindowFlags(window->sdlWindow()) & SDL_WINDOW_SHOWN, 0u);
    renderer.beginFrame();
    renderer.fillRect(0, 0, 800, 600, makeColour(255, 0, 0));
    renderer.endFrame();

    GLRenderer noWindow(nullptr, 800, 600, 16, log);
    EXPECT_EQ(noWindow.startError(), "Unable to set display mode.");
    EXPECT_TRUE(log.contains("FATAL ERROR: Unable to set display mode."));
}

}  // namespace
