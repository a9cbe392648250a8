// The readable description of the game's pictures, with hostile commands: each paints what lies
// inside its sprite at once, or is refused with its line (a rectangle or line far off any
// picture once hung the reader).
#include "content/gfx/GfxSource.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

struct HostileCase {
    const char* command;
    const char* error;  // empty: reads, and paints the whole 4 x 4 sprite opaque white
};

class HostileGfxCommands : public testing::TestWithParam<HostileCase> {};

TEST_P(HostileGfxCommands, PaintInsideTheSpriteOrAreRefused) {
    std::istringstream in(std::string("image a.tga 8 8\nsprite s 4 4\n") + GetParam().command + "\n");
    std::vector<Picture> pictures;
    std::string error;
    const bool read = paintPictures(in, pictures, error);
    if (*GetParam().error != '\0') {
        EXPECT_FALSE(read);
        EXPECT_EQ(error, GetParam().error);
        return;
    }
    ASSERT_TRUE(read) << error;
    ASSERT_EQ(pictures.size(), 1u);
    const Picture& p = pictures[0];
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(p.pixels[std::size_t(y * 8 + x)].a, x < 4 && y < 4 ? 255 : 0) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileGfxCommands,
    testing::Values(HostileCase{"rect 0 0 2000000000 2000000000 FFFFFFFF", "3: bad rect"},
                    HostileCase{"rect -2147483648 0 4 4 FFFFFFFF", "3: bad rect"},
                    HostileCase{"rect 0 0 99999999999 4 FFFFFFFF", "3: bad rect"},
                    HostileCase{"rect -1 -1 9 9 FFFFFFFF", ""},
                    HostileCase{"rect -1000 -1000 1024 1024 FFFFFFFF", ""},
                    HostileCase{"line 0 0 2000000000 2000000000 FFFFFFFF", "3: bad line"},
                    HostileCase{"line -2147483648 0 0 0 FFFFFFFF", "3: bad line"}));

}  // namespace
