/*
 * Draws through the OpenGL renderer and checks the pixels read back, the screenshot files written
 * and the lines logged. Tests on the GLScreen fixture have a window where one logical unit is one
 * pixel, so coordinates passed to a drawing call can be compared directly with those of the
 * grabbed picture. They begin a frame, draw and grab before the frame ends. The last test builds a
 * renderer without a window instead and checks that its calls are harmless.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "game/platform/gl/GLRenderer.h"
#include "tests/game/platform/gl/GLScreen.h"
#include "tests/support/TestPaths.h"

namespace {

// The colour a frame has before setClearColour is called; the blended values expected of FillRect
// are worked out over it.
constexpr Rgb kGrey{100, 100, 100};
constexpr Rgb kBlack{0, 0, 0};

TEST_F(GLScreen, LogsItsStartAndShutdown) {
    EXPECT_EQ(log.indexOf("Initializing OpenGL..."), 0);
    for (const auto& line : log.lines) EXPECT_EQ(line.find("ERROR"), std::string::npos) << line;
    // Destroying the renderer here lets the test read the shutdown line while the log still
    // exists; resetting the empty pointer again in TearDown does nothing.
    renderer.reset();
    EXPECT_EQ(log.lines.back(), "Shutting down OpenGL...");
}

TEST_F(GLScreen, ClearsToItsOwnGreyUntilToldOtherwise) {
    renderer->beginFrame();
    EXPECT_EQ(grab().at(400, 300), kGrey);
    // Channels of three different values would show a swapped order, which a grey cannot.
    startFrame({10, 200, 30});
    EXPECT_EQ(grab().at(0, 0), (Rgb{10, 200, 30}));
    EXPECT_EQ(grab().at(799, 599), (Rgb{10, 200, 30}));
}

struct FillCase {
    const char* name;
    Colour colour;
    Rgb expected;  // over the grey background
};

void PrintTo(const FillCase& c, std::ostream* os) {
    *os << c.name;
}

class FillRect : public GLScreen, public testing::WithParamInterface<FillCase> {};

TEST_P(FillRect, CoversItsRectangleBlendedOverTheBackground) {
    renderer->beginFrame();
    renderer->fillRect(10, 20, 30, 40, GetParam().colour);
    Frame frame = grab();
    // These are the first and last pixels covered; the tolerance of 2 leaves room for rounding in
    // the blend.
    EXPECT_PRED3(near, frame.at(10, 20), GetParam().expected, 2);
    EXPECT_PRED3(near, frame.at(29, 39), GetParam().expected, 2);
    // The rectangle ends before x2 and y2, with y growing downwards.
    EXPECT_EQ(frame.at(30, 30), kGrey);
    EXPECT_EQ(frame.at(20, 40), kGrey);
    EXPECT_EQ(frame.at(9, 30), kGrey);
    EXPECT_EQ(frame.at(20, 19), kGrey);
}

// A channel becomes colour * a + 100 * (1 - a) with a = alpha / 255. For "half", a is 0.502: blue
// is 128 + 50 = 178, red and green are 0 + 50. For "quarter", a is 0.251: 64 + 75 is about 139,
// within the tolerance of 138.
INSTANTIATE_TEST_SUITE_P(Colours, FillRect,
                         testing::Values(FillCase{"opaque", makeColour(255, 0, 0), {255, 0, 0}},
                                         FillCase{"half", makeColour(0, 0, 255, 128), {50, 50, 178}},
                                         FillCase{"quarter", makeColour(255, 255, 255, 64), {138, 138, 138}},
                                         FillCase{"clear", makeColour(255, 0, 0, 0), {100, 100, 100}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GLScreen, DrawLineBlendsFromStartColourToEndColour) {
    startFrame(kBlack);
    renderer->drawLine(100, 50, 100, 250, makeColour(255, 0, 0), makeColour(0, 0, 255));
    Frame frame = grab();
    // The samples lie just inside the ends, so the test does not depend on which end pixel the
    // line covers. Row 248 is 198 / 200 of the way, which leaves red at about 3; row 150 is half
    // way.
    Rgb start = frame.at(100, 51), middle = frame.at(100, 150), end = frame.at(100, 248);
    EXPECT_GT(start.r, 240);
    EXPECT_LT(start.b, 15);
    EXPECT_GT(end.b, 240);
    EXPECT_LT(end.r, 15);
    EXPECT_NEAR(middle.r, 128, 6);
    EXPECT_NEAR(middle.b, 128, 6);
}

TEST_F(GLScreen, LineWidthIsUsedByTheNextLine) {
    startFrame(kBlack);
    renderer->setLineWidth(5);
    EXPECT_EQ(renderer->lineWidth, 5);
    renderer->drawLine(100, 300, 700, 300, makeColour(255, 255, 255), makeColour(255, 255, 255));
    // The line is horizontal, so the height of its box is its width in pixels.
    Box box = grab().inkBox(kBlack);
    EXPECT_EQ(box.height(), 5);
}

TEST_F(GLScreen, DrawFrameLinesMeetAtTheCorners) {
    startFrame(kBlack);
    renderer->drawFrame(0, 1, 799, 60, makeColour(255, 255, 255));
    Frame frame = grab();
    Box box = frame.inkBox(kBlack);
    ASSERT_FALSE(box.empty());
    // The limits let the far sides fall a pixel short, at 798 or 59, so the checks that follow go
    // by the box found and not by the coordinates passed in.
    EXPECT_LE(box.left, 0);
    EXPECT_GE(box.right, 798);
    EXPECT_LE(box.top, 1);
    EXPECT_GE(box.bottom, 59);
    // Each side is one pixel thick and unbroken, and the corners are closed.
    const Rgb white{255, 255, 255};
    // White pixels counted along the top, bottom, left and right side; a gap makes a count smaller
    // than the side's length.
    int edges[4] = {0, 0, 0, 0};
    for (int x = box.left; x <= box.right; ++x) {
        edges[0] += frame.at(x, box.top) == white;
        edges[1] += frame.at(x, box.bottom) == white;
    }
    for (int y = box.top; y <= box.bottom; ++y) {
        edges[2] += frame.at(box.left, y) == white;
        edges[3] += frame.at(box.right, y) == white;
    }
    EXPECT_EQ(edges[0], box.width());
    EXPECT_EQ(edges[1], box.width());
    EXPECT_EQ(edges[2], box.height());
    EXPECT_EQ(edges[3], box.height());
    // This pixel lies diagonally inside the corner and would be white if the top or the left side
    // were two pixels thick.
    EXPECT_EQ(frame.at(box.left + 1, box.top + 1), kBlack);
    EXPECT_EQ(frame.at(400, 30), kBlack);
}

TEST_F(GLScreen, ScreenshotIsAn800x600BgrTgaBottomRowFirst) {
    TempDir dir;
    startFrame(kGrey);
    renderer->fillRect(0, 0, 10, 10, makeColour(255, 0, 0));        // top left
    renderer->fillRect(790, 590, 800, 600, makeColour(0, 0, 255));  // bottom right
    renderer->saveScreenshot(dir.file("Screen0.tga"));
    std::string file = readFile(dir.file("Screen0.tga"));
    ASSERT_EQ(file.size(), 1440018u);
    // The length is passed because the header holds zero bytes, at which a plain literal would
    // end. Sizes are stored low byte first: 0x0320 is 800 and 0x0258 is 600; 0x18 is 24 bits a
    // pixel.
    const std::string header("\0\0\2\0\0\0\0\0\0\0\0\0\x20\x03\x58\x02\x18\0", 18);
    EXPECT_EQ(file.substr(0, 18), header);
    auto pixel = [&](int x, int y) {
        // Rows are stored bottom first, so pixel (0, 0) starts at 18 + 599 * 800 * 3 = 1437618;
        // the bytes are then turned from BGR to RGB.
        std::size_t i = 18 + (std::size_t(599 - y) * 800 + std::size_t(x)) * 3;
        return Rgb{std::uint8_t(file[i + 2]), std::uint8_t(file[i + 1]), std::uint8_t(file[i])};
    };
    EXPECT_EQ(pixel(0, 0), (Rgb{255, 0, 0}));
    EXPECT_EQ(pixel(799, 599), (Rgb{0, 0, 255}));
    EXPECT_EQ(pixel(400, 300), kGrey);
    // The file's first pixel is the bottom-left one.
    EXPECT_EQ(std::uint8_t(file[18]), 100);
}

// The game asks for screenshots from a key handled before it draws the next frame; the
// back buffer holds nothing defined then, so the shot is the frame drawn next.
TEST_F(GLScreen, ScreenshotBetweenFramesIsTakenAtTheEndOfTheNextFrame) {
    TempDir dir;
    startFrame(kGrey);
    renderer->endFrame();
    renderer->saveScreenshot(dir.file("Screen0.tga"));
    // The request alone must not create the file; it appears once the second endFrame has run.
    EXPECT_FALSE(std::filesystem::exists(dir.file("Screen0.tga")));
    startFrame(kGrey);
    renderer->fillRect(100, 100, 200, 200, makeColour(0, 255, 0));
    renderer->endFrame();
    std::string file = readFile(dir.file("Screen0.tga"));
    ASSERT_EQ(file.size(), 1440018u);
    // (150, 150) lies in the green square and (300, 300) on the grey around it.
    std::size_t inside = 18 + (std::size_t(599 - 150) * 800 + 150) * 3;
    std::size_t outside = 18 + (std::size_t(599 - 300) * 800 + 300) * 3;
    EXPECT_EQ(file.substr(inside, 3), std::string("\0\xff\0", 3));
    EXPECT_EQ(file.substr(outside, 3), std::string("\x64\x64\x64", 3));
}

// Nothing is written, and the log says which file failed and why.
TEST_F(GLScreen, AScreenshotThatCannotBeWrittenIsLoggedWithTheReason) {
    TempDir dir;
    // Opening a pipe for writing blocks while nobody reads it, so a renderer that simply opened
    // this path would hang the test.
    ASSERT_EQ(::mkfifo(dir.file("pipe.tga").c_str(), 0644), 0);
    const struct {
        std::string path;
        const char* reason;
    } cases[] = {
        {dir.file("missing/Screen0.tga"), "No such file or directory"},
        {dir.file("pipe.tga"), "not a regular file"},
    };
    for (const auto& c : cases) {
        // Within a frame the shot is tried at once, so the log can be checked before endFrame.
        renderer->beginFrame();
        renderer->saveScreenshot(c.path);
        EXPECT_FALSE(std::filesystem::exists(dir.file("missing")));
        EXPECT_TRUE(std::filesystem::is_fifo(dir.file("pipe.tga")));
        // rfind from position 0 matches only at the start of the line, so this checks a prefix.
        EXPECT_EQ(log.lines.back().rfind("Unable to save the screenshot \"" + c.path + "\": ", 0), 0u)
            << log.lines.back();
        EXPECT_NE(log.lines.back().find(c.reason), std::string::npos) << log.lines.back();
        renderer->endFrame();
    }
}

TEST_F(GLScreen, LineSmoothingFollowsTheFlag) {
    renderer->setLineSmoothing(true);
    EXPECT_TRUE(renderer->lineSmoothing);
    // Setting the same value twice must not upset the switch back to off.
    renderer->setLineSmoothing(true);
    renderer->setLineSmoothing(false);
    EXPECT_FALSE(renderer->lineSmoothing);
}

// Without a display mode the renderer reports the fatal error and every call does nothing.
TEST(GLRendererWithoutDisplay, ReportsTheFatalErrorAndDrawsNothing) {
    TempDir dir;
    MemoryLog log;
    {
        // The null window is what makes the renderer unready; the calls that follow must all cope
        // with that.
        GLRenderer renderer(nullptr, 800, 600, 16, log);
        EXPECT_FALSE(renderer.ready());
        EXPECT_EQ(log.lines, (std::vector<std::string>{"Initializing OpenGL...",
                                                       "FATAL ERROR: Unable to set display mode."}));
        renderer.setClearColour(1, 2, 3);
        renderer.beginFrame();
        renderer.fillRect(0, 0, 10, 10, makeColour(255, 0, 0));
        renderer.drawLine(0, 0, 10, 10, 0, 0);
        renderer.drawTexturedQuad(0, 0, 10, 10, 0, 0, 1, 1, 255, 0);
        // Pictures still load for their sizes, so sprites keep their coordinates.
        writeFile(dir.file("t.tga"), makeTga(4, 2, 24, std::vector<std::uint8_t>(24, 9)));
        // The 24 bytes of pixel data are 4 * 2 pixels of 3 bytes.
        auto texture = renderer.loadTexture(dir.file("t.tga"));
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->width, 4);
        renderer.bindTexture(texture.get());
        renderer.setSmoothFiltering(true);
        auto font = renderer.createFont("Arial", 12, 0);
        ASSERT_NE(font, nullptr);
        renderer.drawText(font.get(), 0, 0, 0, "%s", "text");
        renderer.saveScreenshot(dir.file("shot.tga"));
        renderer.endFrame();
        EXPECT_FALSE(std::filesystem::exists(dir.file("shot.tga")));
    }
    // The renderer's scope has ended, so its destructor has logged even though it never became
    // ready.
    EXPECT_EQ(log.lines.back(), "Shutting down OpenGL...");
}

}  // namespace
