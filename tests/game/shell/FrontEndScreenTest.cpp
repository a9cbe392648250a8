// The front end's pixels: each screen is reached with key presses through the application,
// drawn by the OpenGL back-end on a private X server and saved with the renderer's screenshot,
// then compared with a layout the test makes by drawing the same frame into a recording
// renderer. The comparison looks at where text and frames are and how bright they are, never
// at glyph shapes, so other fonts pass as long as the layout holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/platform/Window.h"
#include "game/platform/gl/GLRenderer.h"
#include "tests/game/shell/MenuApp.h"
#include "tests/support/RecordingRenderer.h"
#include "tests/support/XvfbEnvironment.h"

namespace {

const auto* const xvfb = testing::AddGlobalTestEnvironment(new XvfbEnvironment);

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kInk = 16;  // a pixel brighter than this in any channel has something drawn on it

using Call = RecordingRenderer::Call;
using Op = RecordingRenderer::Op;

// A screenshot: 800 x 600, read from the game's own TGA file.
struct Shot {
    std::vector<std::uint8_t> bgr;  // rows bottom first, as the file stores them

    bool load(const std::string& path) {
        std::string bytes = readFile(path);
        if (bytes.size() != 18 + std::size_t(kWidth) * kHeight * 3 || bytes[2] != 2 || bytes[16] != 24)
            return false;
        bgr.assign(bytes.begin() + 18, bytes.end());
        return true;
    }
    // The brightest channel of the pixel at logical (x, y), y downwards.
    int value(int x, int y) const {
        const std::size_t i = (std::size_t(kHeight - 1 - y) * kWidth + std::size_t(x)) * 3;
        return std::max({bgr[i], bgr[i + 1], bgr[i + 2]});
    }
};

// What a colour looks like drawn once over black.
int shade(Colour c) {
    return std::max({colourRed(c), colourGreen(c), colourBlue(c)}) * colourAlpha(c) / 255;
}

// The rows around a text's baseline where its ink lies: drawTextInRect puts the baseline on the
// rectangle's middle row, capitals stand up to about 12 rows above it, descenders a few below.
struct Band {
    int top, bottom, left, right;  // inclusive
};
Band textBand(const Call& c) {
    const int baseline = int(c.v[1] + c.v[3]) / 2;
    return {baseline - 14, baseline + 5, int(c.v[0]), int(c.v[2]) - 1};
}

class FrontEndScreens : public MenuApp {
protected:
    std::unique_ptr<Window> window;
    MemoryLog windowLog;

    void TearDown() override {
        MenuApp::TearDown();
        window.reset();
    }

    // The calls of the frame after the keys, drawn into a recording renderer that answers as
    // the OpenGL back-end does.
    std::vector<Call> layoutAfter(const std::function<void()>& keys) {
        RecordingRenderer* recording = nullptr;
        startWith([&](Log& log) {
            auto r = std::make_unique<RecordingRenderer>(log);
            r->openGL = true;
            recording = r.get();
            return r;
        });
        keys();
        recording->clear();
        app->frame();
        std::vector<Call> calls = recording->calls;
        stop();
        return calls;
    }

    // The same frame drawn by OpenGL and saved as the game saves its screenshots.
    Shot shotAfter(const std::function<void()>& keys) {
        Window::Options options;
        options.windowed = true;
        window = Window::create(options, windowLog);
        EXPECT_NE(window, nullptr);
        Shot shot;
        if (!window) return shot;
        startWith([&](Log& log) { return std::make_unique<GLRenderer>(window.get(), 800, 600, 32, log); });
        keys();
        app->renderer().saveScreenshot("screen.tga");  // taken at the end of the next frame
        app->frame();
        EXPECT_TRUE(shot.load(dir.file("screen.tga"))) << "no 800 x 600 screenshot";
        stop();
        return shot;
    }

    // Compares the picture with the layout: every frame line is there in its colour, every
    // visible text has ink centred in its rectangle on its baseline at about its brightness,
    // invisible text has none, and nothing is drawn anywhere else.
    void expectLayout(const Shot& shot, const std::vector<Call>& calls) {
        ASSERT_FALSE(shot.bgr.empty());
        std::vector<std::uint8_t> allowed(std::size_t(kWidth) * kHeight, 0);
        std::vector<std::uint8_t> onLine(std::size_t(kWidth) * kHeight, 0);
        auto mark = [](std::vector<std::uint8_t>& mask, int x, int y) {
            if (x >= 0 && x < kWidth && y >= 0 && y < kHeight)
                mask[std::size_t(y) * kWidth + std::size_t(x)] = 1;
        };
        // Text is not clipped: a long line may reach past its rectangle's sides.
        for (const Call& c : calls) {
            if (c.op != Op::TextInRect) continue;
            const Band band = textBand(c);
            for (int y = band.top; y <= band.bottom; ++y)
                for (int x = band.left - 150; x <= band.right + 150; ++x) mark(allowed, x, y);
        }
        int texts = 0;
        for (const Call& c : calls) {
            if (c.op != Op::Line) continue;
            const int x1 = int(std::min(c.v[0], c.v[2])), x2 = int(std::max(c.v[0], c.v[2]));
            const int y1 = int(std::min(c.v[1], c.v[3])), y2 = int(std::max(c.v[1], c.v[3]));
            for (int y = y1 - 1; y <= y2 + 1; ++y)
                for (int x = x1 - 1; x <= x2 + 1; ++x) mark(onLine, x, y);
            // Along the line, a pixel of its colour lies on it or next to it.
            const int steps = std::max(x2 - x1, y2 - y1) / 10;
            for (int s = 1; s < steps; ++s) {
                const int x = x1 + (x2 - x1) * s / steps, y = y1 + (y2 - y1) * s / steps;
                int best = 0;
                bool overText = false;
                for (int d = -1; d <= 1; ++d) {
                    const int px = x1 == x2 ? x + d : x, py = x1 == x2 ? y : y + d;
                    if (px < 0 || px >= kWidth || py < 0 || py >= kHeight) continue;
                    best = std::max(best, shot.value(px, py));
                    overText = overText || allowed[std::size_t(py) * kWidth + std::size_t(px)];
                }
                // Where a line crosses text the text shows through it and makes it brighter.
                const int expected = shade(c.colour);
                if (overText && best > expected) best = expected;
                EXPECT_NEAR(best, expected, 12) << "line " << c.v[0] << "," << c.v[1] << " - " << c.v[2]
                                                << "," << c.v[3] << " at " << x << "," << y;
            }
        }
        for (const Call& c : calls) {
            if (c.op != Op::TextInRect) continue;
            const Band band = textBand(c);
            int left = kWidth, right = -1, top = kHeight, bottom = -1, brightest = 0;
            for (int y = std::max(band.top, 0); y <= std::min(band.bottom, kHeight - 1); ++y)
                for (int x = std::max(band.left, 0); x <= std::min(band.right, kWidth - 1); ++x) {
                    if (onLine[std::size_t(y) * kWidth + std::size_t(x)] || shot.value(x, y) <= kInk)
                        continue;
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                    brightest = std::max(brightest, shot.value(x, y));
                }
            SCOPED_TRACE("text \"" + c.text + "\"");
            if (c.text.empty() || shade(c.colour) <= kInk) {
                EXPECT_EQ(right, -1) << "drawn where nothing should show, at " << left << "," << top;
                continue;
            }
            ++texts;
            ASSERT_GE(right, 0) << "no ink";
            const int baseline = int(c.v[1] + c.v[3]) / 2;
            EXPECT_NEAR((left + right) / 2.0, (c.v[0] + c.v[2]) / 2.0, 4.0) << "centred across its rectangle";
            EXPECT_GE(bottom, baseline - 3) << "standing on its baseline";
            EXPECT_LE(top, baseline - 6) << "standing on its baseline";
            EXPECT_NEAR(brightest, shade(c.colour), 30) << "its colour and alpha";
        }
        EXPECT_GT(texts, 0);
        int stray = 0, firstX = -1, firstY = -1;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const std::size_t i = std::size_t(y) * kWidth + std::size_t(x);
                if (shot.value(x, y) > kInk && !allowed[i] && !onLine[i] && stray++ == 0)
                    firstX = x, firstY = y;
            }
        EXPECT_EQ(stray, 0) << "pixels drawn outside the layout, the first at " << firstX << "," << firstY;
    }

    // The screen the keys lead to, as it is laid out: its title, the rows of its list with the
    // selected one in the middle (moved down 3 for OpenGL), and the frame marking the selection.
    struct Expected {
        int screen;
        std::vector<std::string> rows;
        int selected;
        std::vector<float> selectionFrame;
        std::vector<std::string> more;  // other texts in the centre row
    };

    void expectScreen(const std::function<void()>& keys, const Expected& expected) {
        std::vector<Call> layout = layoutAfter(keys);
        expectLaidOut(layout, expected);
        Shot shot = shotAfter(keys);
        EXPECT_EQ(app, nullptr);
        expectLayout(shot, layout);
    }

    static void expectLaidOut(const std::vector<Call>& layout, const Expected& e) {
        auto text = [&](const std::string& t) -> const Call* {
            for (const Call& c : layout)
                if (c.op == Op::TextInRect && c.text == t) return &c;
            return nullptr;
        };
        auto rect = [](const Call* c) { return std::vector<float>(c->v, c->v + 4); };
        auto frame = [&](const std::vector<float>& f) {
            for (const Call& c : layout)
                if (c.op == Op::Line && c.v[0] == f[0] && c.v[1] == f[1] && c.v[2] == f[2] && c.v[3] == f[1])
                    return true;
            return false;
        };
        const Call* title = text(FrontEnd::title(e.screen));
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(rect(title), (std::vector<float>{0, 8, 800, 60}));
        EXPECT_TRUE(frame({0, 1, 799, 60})) << "header";
        EXPECT_TRUE(frame({0, 540, 799, 599})) << "footer";
        EXPECT_TRUE(frame(e.selectionFrame)) << "selection";
        for (std::size_t i = 0; i < e.rows.size(); ++i) {
            const Call* row = text(e.rows[i]);
            ASSERT_NE(row, nullptr) << e.rows[i];
            const float centre = 300 - 20 * e.selected + 20 * float(i) + 3;
            EXPECT_EQ(rect(row), (std::vector<float>{300, centre - 10, 500, centre + 10})) << e.rows[i];
        }
        for (const std::string& t : e.more) {
            const Call* c = text(t);
            ASSERT_NE(c, nullptr) << t;
            EXPECT_EQ(c->v[1], 293) << t;
        }
    }
};

TEST_F(FrontEndScreens, MainMenu) {
    expectScreen(
        [this] { tap({KeyCode::DownArrow}); },
        {kMainMenu, {"FFA Game", "Team Game", "Map Editor", "Options", "Quit"}, 1, {290, 289, 510, 311}, {}});
}

TEST_F(FrontEndScreens, TeamMapSelectWithThePlayerColumnChosen) {
    writeMap("a.vtm", "Alpha Base");
    writeMap("b.vtm", "Bridges");
    writeMap("c.vtm", "Canyon");
    expectScreen(
        [this] {
            tap({KeyCode::DownArrow, KeyCode::Enter, KeyCode::LeftArrow, KeyCode::UpArrow});
        },
        {kMapSelectTeam,
         {"Alpha Base", "Bridges", "Canyon"},
         1,
         {40, 289, 260, 311},
         {"Maxclients: 6", "Fraglimit: 30"}});
}

TEST_F(FrontEndScreens, OptionsWithTheInvisibleGameModeRow) {
    expectScreen(
        [this] {
            tapTimes(KeyCode::DownArrow, 3);
            tap({KeyCode::Enter, KeyCode::DownArrow, KeyCode::DownArrow, KeyCode::DownArrow});
        },
        {kOptions,
         {"Player Name: Player", "Sound: On", "Graphics Quality: High", "Dynamic Effects Scaling: Off",
          "Botchat: Off", "Game Mode: Normal", "Controls"},
         3,
         {290, 289, 510, 311},
         {}});
}

TEST_F(FrontEndScreens, FarewellScreenWithTheWebAddressInRed) {
    auto keys = [this] {
        tapTimes(KeyCode::DownArrow, 4);
        tap({KeyCode::Enter});
    };
    std::vector<Call> layout = layoutAfter(keys);
    ASSERT_EQ(
        std::count_if(layout.begin(), layout.end(), [](const Call& c) { return c.op == Op::TextInRect; }), 5);
    Shot shot = shotAfter(keys);
    expectLayout(shot, layout);
}

}  // namespace
