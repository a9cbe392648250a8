/*
 * Turns renderer output into comparable pictures, measures how far two pictures differ and saves
 * them as images. softFrame brings the software pixels into the layout of the OpenGL read-back,
 * three bytes a pixel with the bottom row first, so compareFrames can walk both buffers with one
 * index. drawBoth fills glPicture and softPicture, which keepPictures writes out.
 */
#include "tests/game/platform/d3d/BackEndCompare.h"

#include <cstdio>
#include <cstdlib>

#include "game/platform/soft/SoftDevice.h"

Frame softFrame(const std::uint32_t* argb, int width, int height) {
    Frame frame;
    frame.width = width;
    frame.height = height;
    frame.rgb.resize(std::size_t(width) * std::size_t(height) * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint32_t c = argb[std::size_t(y) * std::size_t(width) + std::size_t(x)];
            // The source has its top row first: at height 600, row 0 goes to stored row 599.
            std::uint8_t* dst =
                &frame.rgb[(std::size_t(height - 1 - y) * std::size_t(width) + std::size_t(x)) * 3];
            dst[0] = std::uint8_t(c >> 16);
            dst[1] = std::uint8_t(c >> 8);
            dst[2] = std::uint8_t(c);
        }
    return frame;
}

FrameDiff compareFrames(const Frame& a, const Frame& b, int tolerance) {
    FrameDiff diff;
    if (a.width != b.width || a.height != b.height || a.rgb.size() != b.rgb.size()) {
        diff.pixels = -1;
        return diff;
    }
    for (std::size_t i = 0; i < a.rgb.size(); i += 3) {
        // A pixel counts once, by its worst channel: differences of 1, 5 and 0 at tolerance 2 add
        // one pixel and raise largest to 5. A difference equal to the tolerance does not count.
        int worst = 0;
        for (std::size_t k = 0; k < 3; ++k)
            worst = std::max(worst, std::abs(int(a.rgb[i + k]) - int(b.rgb[i + k])));
        diff.largest = std::max(diff.largest, worst);
        if (worst > tolerance) ++diff.pixels;
    }
    return diff;
}

void writePpm(const std::string& path, const Frame& frame) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return;
    std::fprintf(f, "P6\n%d %d\n255\n", frame.width, frame.height);
    // PPM wants the top row first, so the stored rows go out in reverse.
    for (int y = 0; y < frame.height; ++y)
        std::fwrite(&frame.rgb[std::size_t(frame.height - 1 - y) * std::size_t(frame.width) * 3], 1,
                    std::size_t(frame.width) * 3, f);
    std::fclose(f);
}

void BothScreens::SetUp() {
    GLScreen::SetUp();
    // A failed ASSERT in the base SetUp only returns from that function, so it has to be checked
    // here.
    if (HasFatalFailure()) return;
    soft = std::make_unique<D3DRenderer>(std::make_unique<SoftMemoryOutput>(), 800, 600, 32, softLog);
    ASSERT_TRUE(soft->ready());
}

void BothScreens::TearDown() {
    soft.reset();
    GLScreen::TearDown();
}

// draw runs twice, OpenGL first, so it must load its textures and fonts from the renderer it is
// given.
void BothScreens::drawBoth(Rgb clear, const std::function<void(Renderer&)>& draw) {
    for (Renderer* r : {static_cast<Renderer*>(renderer.get()), static_cast<Renderer*>(soft.get())}) {
        r->setClearColour(std::uint8_t(clear.r), std::uint8_t(clear.g), std::uint8_t(clear.b));
        r->beginFrame();
        draw(*r);
    }
    // Both pictures are taken before either endFrame, so they hold what draw left in the open
    // frame.
    glPicture = grab();
    softPicture = softFrame(soft->device()->pixels(), 800, 600);
    renderer->endFrame();
    soft->endFrame();
}

void BothScreens::keepPictures(const std::string& name) const {
    writePpm(name + "-gl.ppm", glPicture);
    writePpm(name + "-soft.ppm", softPicture);
}
