// Whole frames of the game, the front end and a match with a fixed seed, drawn by both
// back-ends and compared.
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <functional>

#include "game/platform/Format.h"
#include "game/platform/soft/SoftDevice.h"
#include "game/shell/Console.h"
#include "game/shell/GameApp.h"
#include "tests/game/platform/d3d/BackEndCompare.h"
#include "tests/support/ReferenceMatch.h"

namespace {

// Passes every call on to another renderer and reads its picture just before each frame ends.
class CapturingRenderer final : public Renderer {
public:
    // Without text, every drawText and drawTextInRect is left out.
    CapturingRenderer(std::unique_ptr<Renderer> inner, std::function<void()> capture, bool text, Log& log)
        : Renderer(nullptr, inner->width, inner->height, inner->colourDepth, log),
          inner_(std::move(inner)),
          capture_(std::move(capture)),
          text_(text) {}

    bool isOpenGL() const override { return inner_->isOpenGL(); }
    bool isDirect3D() const override { return inner_->isDirect3D(); }
    void setClearColour(std::uint8_t r, std::uint8_t g, std::uint8_t b) override {
        inner_->setClearColour(r, g, b);
    }
    void beginFrame() override { inner_->beginFrame(); }
    void endFrame() override {
        capture_();
        inner_->endFrame();
    }
    std::unique_ptr<Texture> loadTexture(const std::string& path) override {
        return inner_->loadTexture(path);
    }
    void bindTexture(const Texture* texture) override { inner_->bindTexture(texture); }
    void drawTexturedQuad(float x1, float y1, float x2, float y2, float uLeft, float vTop, float uRight,
                          float vBottom, std::uint8_t alpha, float angle) override {
        inner_->setFlipHorizontal(flipHorizontal);
        inner_->drawTexturedQuad(x1, y1, x2, y2, uLeft, vTop, uRight, vBottom, alpha, angle);
    }
    void fillRect(float x1, float y1, float x2, float y2, Colour colour) override {
        inner_->fillRect(x1, y1, x2, y2, colour);
    }
    void drawLine(float x1, float y1, float x2, float y2, Colour start, Colour end) override {
        inner_->drawLine(x1, y1, x2, y2, start, end);
    }
    void drawText(const Font* font, int x, int y, Colour colour, const char* format, ...) override
        __attribute__((format(printf, 6, 7))) {
        if (format == nullptr || !text_) return;
        va_list args;
        va_start(args, format);
        const std::string text = formatV(format, args);
        va_end(args);
        inner_->drawText(font, x, y, colour, "%s", text.c_str());
    }
    void drawTextInRect(const Font* font, int x1, int y1, int x2, int y2, Colour colour, const char* format,
                        ...) override __attribute__((format(printf, 8, 9))) {
        if (format == nullptr || !text_) return;
        va_list args;
        va_start(args, format);
        const std::string text = formatV(format, args);
        va_end(args);
        inner_->drawTextInRect(font, x1, y1, x2, y2, colour, "%s", text.c_str());
    }
    std::unique_ptr<Font> createFont(const std::string& face, int height, int flags) override {
        return inner_->createFont(face, height, flags);
    }
    void saveScreenshot(const std::string& path) override { inner_->saveScreenshot(path); }
    void setSmoothFiltering(bool smooth) override { inner_->setSmoothFiltering(smooth); }
    void setLineSmoothing(bool smooth) override {
        lineSmoothing = smooth;
        inner_->setLineSmoothing(smooth);
    }
    void setLineWidth(float width) override {
        lineWidth = width;
        inner_->setLineWidth(width);
    }

private:
    std::unique_ptr<Renderer> inner_;
    std::function<void()> capture_;
    bool text_;
};

class GameFrames : public BothScreens {
protected:
    // Runs the game for a number of frames with each back-end and keeps both last pictures.
    void run(int players, int frames, bool text, const std::function<void(GameApp&)>& setUp = {}) {
        GLRenderer* gl = renderer.get();
        auto memory = std::make_unique<SoftMemoryOutput>();
        SoftMemoryOutput* output = memory.get();
        std::unique_ptr<Renderer> backEnds[2] = {
            std::move(renderer), std::make_unique<D3DRenderer>(std::move(memory), 800, 600, 16, softLog)};
        std::function<void()> captures[2] = {[this, gl] {
                                                 glPicture.width = 800;
                                                 glPicture.height = 600;
                                                 glPicture.rgb = gl->readViewport(800, 600);
                                             },
                                             [] {}};
        for (int i = 0; i < 2; ++i) {
            ReferenceMatch match(std::make_unique<CapturingRenderer>(std::move(backEnds[i]), captures[i],
                                                                     text, i == 0 ? log : softLog),
                                 players);
            ASSERT_TRUE(match.ready());
            if (setUp) setUp(match.app());
            for (int f = 0; f < frames; ++f) match.frame();
            if (i == 1)
                softPicture = softFrame(output->frame().data(), output->frameWidth(), output->frameHeight());
        }
    }
    // The share of pixels further apart than the tolerance.
    double differingShare(int tolerance) {
        FrameDiff diff = compareFrames(glPicture, softPicture, tolerance);
        return double(diff.pixels) / (800.0 * 600.0);
    }
};

std::size_t inkPixels(const Frame& f) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < f.rgb.size(); i += 3) n += f.rgb[i] + f.rgb[i + 1] + f.rgb[i + 2] > 24;
    return n;
}

// The front end with the console open and full of lines. Texts sit where each back-end's fonts
// put them (OpenGL's moved down by 3 units, see the text scenes); everything else is the same
// picture.
TEST_F(GameFrames, TheFrontEndAgreesButForWhereTextSits) {
    auto setUp = [](GameApp& app) {
        app.console()->toggle();
        app.runConsoleLines({"help", "help"});
    };
    run(0, 30, true, setUp);
    // The same glyphs: about as many lit pixels in each.
    double glInk = double(inkPixels(glPicture)), softInk = double(inkPixels(softPicture));
    EXPECT_GT(glInk, 5000);
    EXPECT_NEAR(softInk / glInk, 1.0, 0.03);
    renderer.reset();
    SetUp();
    run(0, 30, false, setUp);
    EXPECT_LE(differingShare(24), 0.001);
    if (HasFailure()) keepPictures("FrontEnd");
}

// A free-for-all of 32 soldiers after the spawn wait: the map, the soldiers, effects, the HUD
// and its score table. Left without its text, the frame agrees but for a few edge pixels of
// turned sprites and lines, and the thin lines of the map's decorations and pickups: drawn at
// 0.8 they are minified, which OpenGL filters linearly and Direct3D samples by point (its
// default minifying filter); the shipped arena's decorations make about 0.4 % of the frame.
TEST_F(GameFrames, AMatchFrameWithAFixedSeedAgrees) {
    run(32, 340, false);
    EXPECT_LE(differingShare(24), 0.005);
    if (HasFailure()) keepPictures("MatchFrame");
}

}  // namespace
