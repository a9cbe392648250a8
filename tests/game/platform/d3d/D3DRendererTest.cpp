/*
 * Checks D3DRenderer by drawing into memory and reading the pixels back. MemoryScreen builds an
 * 800 x 600 renderer for each test; a test starts a frame, draws, and then looks at single pixels
 * with at or at the bounds of everything drawn with ink. startFrame clears the picture, so one
 * test can examine several drawings in turn. FailedStart builds its own renderer with a missing or
 * failing output and checks the reported error and that later calls do no harm.
 */
#include "game/platform/d3d/D3DRenderer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "game/platform/Log.h"
#include "game/platform/d3d/D3DTexture.h"
#include "game/platform/soft/SoftDevice.h"
#include "game/platform/soft/SoftMemoryOutput.h"
#include "tests/support/TestPaths.h"

namespace {

// An output whose display mode or opening fails, as a display that cannot be used does.
class FailingOutput final : public SoftOutput {
public:
    // The flags pick the step that fails: (false, true) stops at the display mode, (true, false)
    // gets past it and fails in open.
    FailingOutput(bool modeWorks, bool opens) : modeWorks_(modeWorks), opens_(opens) {}
    bool displayMode(SoftDisplayMode& mode) override {
        // The mode is filled in even when the call fails, so only the return value tells the
        // caller of the failure.
        mode = SoftDisplayMode{800, 600, 32};
        return modeWorks_;
    }
    bool open(int, int) override { return opens_; }
    void present(const std::uint32_t*, int, int) override {}

private:
    bool modeWorks_, opens_;
};

// Both edges belong to the box, so 10 to 29 is 20 wide. The default box is empty: right = -1 makes
// its width 0.
struct Box {
    int left = 0, top = 0, right = -1, bottom = -1;  // inclusive
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
    bool operator==(const Box&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it to show boxes in failure
// messages.
void PrintTo(const Box& b, std::ostream* os) {
    *os << "(" << b.left << ", " << b.top << ")-(" << b.right << ", " << b.bottom << ")";
}

struct MemoryScreen : testing::Test {
    MemoryLog log;
    // Owned by the renderer, so it is valid only while the renderer lives.
    SoftMemoryOutput* output = nullptr;
    std::unique_ptr<D3DRenderer> renderer;

    void SetUp() override {
        auto memory = std::make_unique<SoftMemoryOutput>();
        // Taken before the move below, which leaves memory null.
        output = memory.get();
        renderer = std::make_unique<D3DRenderer>(std::move(memory), 800, 600, 16, log);
        ASSERT_TRUE(renderer->ready());
    }
    std::uint32_t at(int x, int y) const { return renderer->device()->pixel(x, y); }
    // Pixels that differ from the background.
    Box ink(std::uint32_t background) const {
        // Starts inside out so that the first differing pixel sets all four edges. If nothing
        // differs, right stays -1, which tests use to recognise an empty picture.
        Box box{800, 600, -1, -1};
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x)
                if (at(x, y) != background) {
                    box.left = std::min(box.left, x);
                    box.top = std::min(box.top, y);
                    box.right = std::max(box.right, x);
                    box.bottom = std::max(box.bottom, y);
                }
        return box;
    }
    void startFrame(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        renderer->setClearColour(r, g, b);
        renderer->beginFrame();
    }
    std::unique_ptr<Texture> solidTexture(TempDir& dir, int w, int h, std::uint8_t alpha) {
        // An 18-byte TGA header: type 2 is uncompressed true colour, bytes 12 and 14 are the low
        // bytes of width and height, and byte 16 is the bits per pixel. The high size bytes stay
        // zero, so w and h must be below 256.
        std::string bytes(18, '\0');
        bytes[2] = 2;
        bytes[12] = char(w);
        bytes[14] = char(h);
        bytes[16] = 32;
        for (int i = 0; i < w * h; ++i) bytes += std::string{char(255), char(255), char(255), char(alpha)};
        // The file name is fixed, so a second call with the same directory overwrites the first
        // picture.
        writeFile(dir.file("solid.tga"), bytes);
        return renderer->loadTexture(dir.file("solid.tga"));
    }
};

constexpr std::uint32_t kBlack = 0xff000000u;

TEST_F(MemoryScreen, LogsItsStartAndShutdownAndSaysWhichItIs) {
    EXPECT_EQ(log.lines, std::vector<std::string>{"Initializing D3D..."});
    EXPECT_TRUE(renderer->isDirect3D());
    EXPECT_FALSE(renderer->isOpenGL());
    renderer.reset();
    // The log belongs to the fixture and so can still be read after the renderer is gone.
    EXPECT_EQ(log.lines.back(), "Shutting down D3D...");
}

TEST_F(MemoryScreen, ClearsOpaqueToTheStoredColourAndPresentsInEndFrame) {
    renderer->beginFrame();
    EXPECT_EQ(at(0, 0), 0xffffffffu);  // the default clear colour
    startFrame(10, 20, 30);
    // Pixels are laid out as 0xAARRGGBB: 10, 20, 30 are 0a, 14, 1e in hexadecimal, under full
    // alpha.
    EXPECT_EQ(at(799, 599), 0xff0a141eu);
    EXPECT_EQ(output->framesPresented(), 0);
    renderer->endFrame();
    ASSERT_EQ(output->framesPresented(), 1);
    EXPECT_EQ(output->frame()[0], 0xff0a141eu);
    // The depth buffer is cleared with the colour, to the largest 16-bit value.
    EXPECT_EQ(renderer->device()->depth()[12345], 0xffff);
}

TEST_F(MemoryScreen, FillRectMovesItsEdgesATenthOfAUnitDown) {
    startFrame(0, 0, 0);
    // The edges become 20.1 and 40.1, which still enclose the pixel centres 20.5 to 39.5, so rows
    // 20 to 39 are filled.
    renderer->fillRect(10, 20, 30, 40, makeColour(255, 0, 0));
    // Whole coordinates still cover the same rows.
    EXPECT_EQ(ink(kBlack), (Box{10, 20, 29, 39}));
    startFrame(0, 0, 0);
    // 20.45 and 40.45 become 20.55 and 40.55: the pixel centres 20.5 and 40.5 change sides.
    renderer->fillRect(10, 20.45f, 30, 40.45f, makeColour(255, 0, 0));
    EXPECT_EQ(ink(kBlack), (Box{10, 21, 29, 40}));
}

TEST_F(MemoryScreen, EveryPrimitiveAtTheClearedDepthIsDrawn) {
    startFrame(0, 0, 0);
    renderer->fillRect(100, 100, 200, 200, makeColour(255, 0, 0));
    renderer->fillRect(150, 150, 250, 250, makeColour(0, 255, 0));
    renderer->drawLine(100, 160, 300, 160, makeColour(0, 0, 255), makeColour(0, 0, 255));
    // Where shapes overlap, the later one must win: (170, 170) lies in both rectangles and is
    // green, and (170, 160) is also on the line and is blue.
    EXPECT_EQ(at(120, 120), 0xffff0000u);
    EXPECT_EQ(at(170, 170), 0xff00ff00u);
    EXPECT_EQ(at(170, 160), 0xff0000ffu);
}

TEST_F(MemoryScreen, LinesAreOnePixelWideWhateverTheWidthAndNeverSmoothed) {
    startFrame(0, 0, 0);
    renderer->setLineWidth(5);
    renderer->setLineSmoothing(true);
    // The settings are stored for callers to read back, though the line drawn below ignores them.
    EXPECT_EQ(renderer->lineWidth, 5);
    EXPECT_TRUE(renderer->lineSmoothing);
    renderer->drawLine(100, 300, 700, 320, makeColour(255, 255, 255), makeColour(255, 255, 255));
    Box box = ink(kBlack);
    // Columns 100 to 700 would make 601, so one end pixel of the line stays undrawn.
    EXPECT_EQ(box.width(), 600);
    // A shallow line takes one pixel per column, each either fully lit or not at all.
    int lit = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            std::uint32_t c = at(x, y);
            EXPECT_TRUE(c == kBlack || c == 0xffffffffu);
            lit += c != kBlack;
        }
    EXPECT_EQ(lit, 600);
}

TEST_F(MemoryScreen, DrawFrameLinesMeetAtTheCorners) {
    startFrame(0, 0, 0);
    renderer->drawFrame(0, 1, 799, 60, makeColour(255, 255, 255));
    EXPECT_EQ(ink(kBlack), (Box{0, 1, 799, 60}));
    // As a line leaves out an end pixel, a corner could be left open; all four are checked, along
    // with a point within each side.
    for (auto [x, y] :
         {std::pair{0, 1}, {799, 1}, {799, 60}, {0, 60}, {400, 1}, {400, 60}, {0, 30}, {799, 30}})
        EXPECT_EQ(at(x, y), 0xffffffffu) << x << "," << y;
    EXPECT_EQ(at(400, 2), kBlack);
}

TEST_F(MemoryScreen, QuadsTurnClockwiseAboutTheirCentre) {
    TempDir dir;
    auto texture = solidTexture(dir, 2, 2, 255);
    ASSERT_NE(texture, nullptr);
    renderer->bindTexture(texture.get());
    startFrame(0, 0, 0);
    // The quad is 20 x 10 about (110, 105). A quarter turn makes it 10 x 20, from 105 to 115
    // across and 95 to 115 down, so the last pixels covered are 114 and 114.
    renderer->drawTexturedQuad(100, 100, 120, 110, 0, 0, 1, 1, 255, 90);
    EXPECT_EQ(ink(kBlack), (Box{105, 95, 114, 114}));
    startFrame(0, 0, 0);
    // A full turn has to cover the same pixels as no turn; rounding in the rotation must not shift
    // an edge across a pixel centre.
    renderer->drawTexturedQuad(100, 100, 120, 110, 0, 0, 1, 1, 255, 360);
    EXPECT_EQ(ink(kBlack), (Box{100, 100, 119, 109}));
}

TEST_F(MemoryScreen, TextureCoordinatesCountRowsFromTheTop) {
    // Only the size matters here: toU(16) is 16 / 64 and toV(8) is 8 / 32, with no flip of the
    // rows.
    D3DTexture texture;
    texture.width = 64;
    texture.height = 32;
    EXPECT_EQ(texture.toU(0), 0.0f);
    EXPECT_EQ(texture.toU(16), 0.25f);
    EXPECT_EQ(texture.toV(8), 0.25f);
    EXPECT_EQ(texture.toV(32), 1.0f);
    EXPECT_EQ(renderer->loadTexture("missing.tga"), nullptr);
}

TEST_F(MemoryScreen, ATextureDeletedWhileBoundStillDrawsSafely) {
    TempDir dir;
    auto texture = solidTexture(dir, 4, 4, 255);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->name, dir.file("solid.tga"));
    renderer->bindTexture(texture.get());
    // The renderer is not told to unbind, so the image it draws from must outlast the Texture
    // object.
    texture.reset();
    startFrame(0, 0, 0);
    renderer->drawTexturedQuad(10, 10, 20, 20, 0, 0, 1, 1, 255, 0);
    EXPECT_EQ(at(15, 15), 0xffffffffu);
}

TEST_F(MemoryScreen, SaveScreenshotWritesNoFile) {
    TempDir dir;
    startFrame(1, 2, 3);
    // Tried both inside an open frame and after it has ended.
    renderer->saveScreenshot(dir.file("Screen0.tga"));
    renderer->endFrame();
    renderer->saveScreenshot(dir.file("Screen1.tga"));
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST_F(MemoryScreen, NullFormatOrNoFontDrawsNothing) {
    auto font = renderer->createFont("Arial", 16, 0);
    startFrame(0, 0, 0);
    renderer->drawText(font.get(), 10, 10, makeColour(255, 255, 255), nullptr);
    renderer->drawTextInRect(font.get(), 10, 10, 200, 40, makeColour(255, 255, 255), nullptr);
    renderer->drawText(nullptr, 10, 10, makeColour(255, 255, 255), "text");
    renderer->drawText(font.get(), 10, 10, makeColour(255, 255, 255), "%s", "");
    EXPECT_EQ(ink(kBlack).right, -1);
    renderer->drawText(font.get(), 10, 10, makeColour(255, 255, 255), "%d", 42);
    EXPECT_GE(ink(kBlack).left, 10);
}

TEST_F(MemoryScreen, TheColourDepthIsNotUsed) {
    // Declared before the renderer that uses it, because the renderer logs once more when it is
    // destroyed.
    MemoryLog otherLog;
    D3DRenderer deep(std::make_unique<SoftMemoryOutput>(), 800, 600, 32, otherLog);
    for (D3DRenderer* r : {renderer.get(), &deep}) {
        r->setClearColour(7, 77, 177);
        r->beginFrame();
        // A translucent fill and a line running between two colours give many in-between values,
        // where reduced colour precision would show.
        r->fillRect(10, 10, 300, 200, makeColour(200, 100, 50, 100));
        r->drawLine(0, 0, 799, 599, makeColour(1, 2, 3), makeColour(250, 251, 252));
        r->endFrame();
    }
    const SoftDevice& a = *renderer->device();
    const SoftDevice& b = *deep.device();
    EXPECT_TRUE(std::equal(a.pixels(), a.pixels() + 800 * 600, b.pixels()));
}

struct StartCase {
    const char* name;
    int output;  // 0 none, 1 display mode fails, 2 opening fails
    const char* error;
};

class FailedStart : public testing::TestWithParam<StartCase> {};

TEST_P(FailedStart, ReportsTheFatalErrorAndDrawsNothing) {
    MemoryLog log;
    // Case 0 leaves this null, which the renderer has to report as a missing device.
    std::unique_ptr<SoftOutput> output;
    if (GetParam().output == 1) output = std::make_unique<FailingOutput>(false, true);
    if (GetParam().output == 2) output = std::make_unique<FailingOutput>(true, false);
    D3DRenderer renderer(std::move(output), 800, 600, 16, log);
    EXPECT_FALSE(renderer.ready());
    EXPECT_EQ(renderer.startError(), GetParam().error);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Initializing D3D...",
                                                   std::string("FATAL ERROR: ") + GetParam().error}));
    // With no device behind them, these calls must return without touching one; the test passes by
    // getting through them.
    renderer.beginFrame();
    renderer.fillRect(0, 0, 800, 600, makeColour(1, 2, 3));
    renderer.drawLine(0, 0, 10, 10, 0, 0);
    renderer.bindTexture(nullptr);
    renderer.setSmoothFiltering(true);
    renderer.drawTextInRect(nullptr, 0, 0, 1, 1, 0, "x");
    renderer.endFrame();
    EXPECT_EQ(renderer.device(), nullptr);
}

// The cases follow the order of the start-up steps, each getting one step further than the last.
// The generator at the end uses the name field, which must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Steps, FailedStart,
                         testing::Values(StartCase{"noAdapter", 0, "Could not create Direct3D device."},
                                         StartCase{"noDisplayMode", 1, "Could not get adapter display mode."},
                                         StartCase{"noDevice", 2, "Could not create device."}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
