// Whole pictures of the game, the front end and matches of 1, 32 and 128 soldiers on two
// shipped maps, drawn by each back-end with a fixed seed and step and compared byte for byte
// with the pictures kept beside this file (opengl/, soft/). Any change of how a back-end draws
// must leave these pictures as they are; scripts/take-goldens.sh takes them anew.
//
// With VT_TAKE_GOLDENS=DIR in the environment the pictures are written to DIR/opengl and
// DIR/soft instead of compared.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "game/platform/Log.h"
#include "game/platform/Window.h"
#include "game/platform/d3d/D3DRenderer.h"
#include "game/platform/gl/GLRenderer.h"
#include "game/platform/soft/SoftMemoryOutput.h"
#include "tests/game/platform/golden/RgbPng.h"
#include "tests/support/ReferenceMatch.h"
#include "tests/support/XvfbEnvironment.h"

namespace {

namespace fs = std::filesystem;

// Mesa's software rasteriser on one thread, as the pictures were taken.
class OneRasteriserThread final : public testing::Environment {
public:
    void SetUp() override { setenv("LP_NUM_THREADS", "1", 1); }
};

const auto* const threads = testing::AddGlobalTestEnvironment(new OneRasteriserThread);
const auto* const xvfb = testing::AddGlobalTestEnvironment(new XvfbEnvironment);

constexpr unsigned kSeed = 1;

enum class BackEnd { OpenGL, Soft };

struct Scene {
    const char* name;
    const char* map;  // empty: the front end's main menu
    int players;
    std::vector<int> frames;  // the frames pictured, counted from 1
};

const Scene kScenes[] = {
    {"frontend", "", 0, {400}},
    {"arena_1", "arena.vtm", 1, {400, 2000}},
    {"arena_32", "arena.vtm", 32, {400, 2000}},
    {"arena_128", "arena.vtm", 128, {400, 2000}},
    {"skyline_1", "skyline.vtm", 1, {400, 2000}},
    {"skyline_32", "skyline.vtm", 32, {400, 2000}},
    {"skyline_128", "skyline.vtm", 128, {400, 2000}},
};

const char* folderOf(BackEnd backEnd) {
    return backEnd == BackEnd::OpenGL ? "opengl" : "soft";
}

std::string pictureName(const Scene& scene, int frame) {
    return std::string(scene.name) + "_f" + std::to_string(frame) + ".png";
}

// The game's own 800 x 600 screenshot (24-bit TGA, rows bottom first, BGR) as a picture.
bool readScreenshot(const fs::path& path, RgbPicture& picture) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    constexpr int w = 800, h = 600;
    if (bytes.size() != 18 + std::size_t(w) * h * 3) return false;
    picture.width = w;
    picture.height = h;
    picture.rgb.assign(std::size_t(w) * h * 3, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const char* src = bytes.data() + 18 + (std::size_t(h - 1 - y) * w + std::size_t(x)) * 3;
            std::uint8_t* dst = &picture.rgb[(std::size_t(y) * w + std::size_t(x)) * 3];
            dst[0] = std::uint8_t(src[2]);
            dst[1] = std::uint8_t(src[1]);
            dst[2] = std::uint8_t(src[0]);
        }
    return true;
}

RgbPicture softPicture(const SoftMemoryOutput& output) {
    RgbPicture picture;
    picture.width = output.frameWidth();
    picture.height = output.frameHeight();
    for (std::uint32_t argb : output.frame()) {
        picture.rgb.push_back(std::uint8_t(argb >> 16));
        picture.rgb.push_back(std::uint8_t(argb >> 8));
        picture.rgb.push_back(std::uint8_t(argb));
    }
    return picture;
}

// Where two pictures of the same size differ, in words for a failure message; empty when
// they are the same.
std::string describeDifference(const RgbPicture& expected, const RgbPicture& actual) {
    if (expected.width != actual.width || expected.height != actual.height)
        return "size " + std::to_string(actual.width) + " x " + std::to_string(actual.height) +
               ", expected " + std::to_string(expected.width) + " x " + std::to_string(expected.height);
    std::size_t pixels = 0;
    int largest = 0, firstX = -1, firstY = -1;
    for (std::size_t i = 0; i < expected.rgb.size(); i += 3) {
        int worst = 0;
        for (std::size_t c = 0; c < 3; ++c)
            worst = std::max(worst, std::abs(expected.rgb[i + c] - actual.rgb[i + c]));
        if (worst == 0) continue;
        if (pixels++ == 0) {
            firstX = int(i / 3 % std::size_t(expected.width));
            firstY = int(i / 3 / std::size_t(expected.width));
        }
        largest = std::max(largest, worst);
    }
    if (pixels == 0) return "";
    return std::to_string(pixels) + " pixels differ, by up to " + std::to_string(largest) +
           " in a channel; the first at (" + std::to_string(firstX) + ", " + std::to_string(firstY) + ")";
}

class GoldenPictures : public testing::TestWithParam<std::tuple<BackEnd, Scene>> {
protected:
    void TearDown() override { window_.reset(); }

    // The renderer of the back-end; for OpenGL on an 800 x 600 window, so a logical unit is a
    // pixel.
    std::unique_ptr<Renderer> makeRenderer(BackEnd backEnd) {
        if (backEnd == BackEnd::Soft) {
            auto memory = std::make_unique<SoftMemoryOutput>();
            output_ = memory.get();
            return std::make_unique<D3DRenderer>(std::move(memory), 800, 600, 16, log_);
        }
        Window::Options options;
        options.windowed = true;
        window_ = Window::create(options, log_);
        if (window_ == nullptr) return nullptr;
        auto gl = std::make_unique<GLRenderer>(window_.get(), 800, 600, 32, log_);
        gl_ = gl.get();
        return gl;
    }

    MemoryLog log_;
    std::unique_ptr<Window> window_;
    GLRenderer* gl_ = nullptr;
    SoftMemoryOutput* output_ = nullptr;
};

TEST_P(GoldenPictures, StayByteForByteTheSame) {
    const auto& [backEnd, scene] = GetParam();
    std::unique_ptr<Renderer> renderer = makeRenderer(backEnd);
    ASSERT_NE(renderer, nullptr) << (log_.lines.empty() ? "" : log_.lines.back());
    const char* take = std::getenv("VT_TAKE_GOLDENS");
    const fs::path goldens = take != nullptr ? fs::path(take) : fs::path(VT_GOLDEN_DIR);
    const fs::path folder = goldens / folderOf(backEnd);
    if (take != nullptr) fs::create_directories(folder);
    // The screenshot goes beside the test's other output (the match makes its own folder current).
    const fs::path shot = fs::path(VT_TEST_OUTPUT_DIR) / (std::string("golden-") + scene.name + ".tga");

    ReferenceMatch match(std::move(renderer), scene.players, scene.map, kSeed);
    ASSERT_TRUE(match.ready());
    int frame = 0;
    for (int wanted : scene.frames) {
        while (frame < wanted - 1) {
            match.frame();
            ++frame;
        }
        // The OpenGL screenshot asked for between frames is taken at the end of the next one.
        if (gl_ != nullptr) gl_->saveScreenshot(shot.string());
        match.frame();
        ++frame;
        RgbPicture actual;
        if (gl_ != nullptr) {
            ASSERT_TRUE(readScreenshot(shot, actual)) << "no screenshot at frame " << frame;
        } else {
            actual = softPicture(*output_);
        }
        const std::string name = pictureName(scene, frame);
        if (take != nullptr) {
            ASSERT_TRUE(writeRgbPng((folder / name).string(), actual)) << (folder / name);
            continue;
        }
        RgbPicture expected;
        std::string error;
        ASSERT_TRUE(readRgbPng((folder / name).string(), expected, error)) << error;
        const std::string difference = describeDifference(expected, actual);
        EXPECT_EQ(difference, "") << folderOf(backEnd) << "/" << name;
        if (!difference.empty()) {
            // Kept beside the test's other output for a look.
            const fs::path kept =
                fs::path(VT_TEST_OUTPUT_DIR) / (std::string(folderOf(backEnd)) + "-" + name);
            writeRgbPng(kept.string(), actual);
        }
    }
}

std::string sceneName(const testing::TestParamInfo<std::tuple<BackEnd, Scene>>& info) {
    return std::string(folderOf(std::get<0>(info.param))) + "_" + std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(BothBackEnds, GoldenPictures,
                         testing::Combine(testing::Values(BackEnd::OpenGL, BackEnd::Soft),
                                          testing::ValuesIn(kScenes)),
                         sceneName);

// The picture file the goldens are kept in gives back the same bytes, whatever the rows hold.
TEST(RgbPng, ReadsBackWhatItWrote) {
    RgbPicture picture;
    picture.width = 7;
    picture.height = 5;
    for (int i = 0; i < 7 * 5 * 3; ++i) picture.rgb.push_back(std::uint8_t(i * 37 + (i / 21) * 101));
    const fs::path path = fs::path(VT_TEST_OUTPUT_DIR) / "rgbpng-roundtrip.png";
    ASSERT_TRUE(writeRgbPng(path.string(), picture));
    RgbPicture back;
    std::string error;
    ASSERT_TRUE(readRgbPng(path.string(), back, error)) << error;
    EXPECT_EQ(back, picture);
    fs::remove(path);
}

}  // namespace
