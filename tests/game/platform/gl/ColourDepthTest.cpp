// The colour depth of the command line on a 16-bit X server, which offers visuals of 5, 6 and 5
// bits a channel and of 8 bits: the window takes the one asked for and the renderer logs it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/platform/Log.h"
#include "game/platform/Window.h"
#include "game/platform/gl/GLRenderer.h"
#include "tests/support/XvfbEnvironment.h"

namespace {

const auto* const xvfb = testing::AddGlobalTestEnvironment(new XvfbEnvironment("1024x768x16"));

struct DepthCase {
    int colourDepth;
    int red, green, blue;
    const char* logLine;
};

void PrintTo(const DepthCase& c, std::ostream* os) {
    *os << c.colourDepth << " bits";
}

class ColourDepth : public testing::TestWithParam<DepthCase> {};

TEST_P(ColourDepth, AsksForItsVisualAndLogsWhatItGot) {
    const DepthCase& c = GetParam();
    MemoryLog log;
    Window::Options options;
    options.windowed = true;
    options.colourDepth = c.colourDepth;
    auto window = Window::create(options, log);
    ASSERT_NE(window, nullptr);
    GLRenderer renderer(window.get(), 800, 600, c.colourDepth, log);
    ASSERT_TRUE(renderer.ready());
    int red = 0, green = 0, blue = 0;
    SDL_GL_GetAttribute(SDL_GL_RED_SIZE, &red);
    SDL_GL_GetAttribute(SDL_GL_GREEN_SIZE, &green);
    SDL_GL_GetAttribute(SDL_GL_BLUE_SIZE, &blue);
    EXPECT_EQ(red, c.red);
    EXPECT_EQ(green, c.green);
    EXPECT_EQ(blue, c.blue);
    ASSERT_GE(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[1].rfind(c.logLine, 0), 0u) << log.lines[1];
}

INSTANTIATE_TEST_SUITE_P(Depths, ColourDepth,
                         testing::Values(DepthCase{16, 5, 6, 5, "OpenGL colour: red 5, green 6, blue 5 bits"},
                                         DepthCase{32, 8, 8, 8,
                                                   "OpenGL colour: red 8, green 8, blue 8 bits"}),
                         [](const auto& info) { return std::to_string(info.param.colourDepth); });

}  // namespace
