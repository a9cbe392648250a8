#include "plugins/addtexture/GameTextureRule.h"

#include <gtest/gtest.h>

#include "editor/core/TgaUnit.h"
#include "game/platform/TgaImage.h"

namespace {

// The plug-in's restatement of the game's texture rule and the game's own TGA reader agree on
// every size: a picture the plug-in writes at a size it lets through is one the game loads,
// and one it refuses the game refuses too.
TEST(GameTextureRule, AgreesWithTheGamesReader) {
    const struct {
        int w, h;
        bool loads;
    } cases[] = {
        {2, 2, true},      {512, 512, true}, {2, 512, true},      {128, 64, true},    {1, 1, false},
        {1, 64, false},    {64, 1, false},   {1024, 1024, false}, {1024, 512, false}, {16384, 1, false},
        {600, 400, false}, {3, 4, false},    {512, 1024, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        EXPECT_EQ(GameTextureRefusal(c.w, c.h).isEmpty(), c.loads);
        TTga tga;
        tga.Colour = QImage(c.w, c.h, QImage::Format_RGB32);
        tga.Colour.fill(qRgb(1, 2, 3));
        tga.Alpha = QImage(c.w, c.h, QImage::Format_RGB32);
        tga.Alpha.fill(qRgb(255, 0, 0));
        const QByteArray file = tga.SaveTgaData();
        ASSERT_FALSE(file.isEmpty());
        TgaImage image;
        EXPECT_EQ(decodeTga(reinterpret_cast<const std::uint8_t*>(file.constData()), std::size_t(file.size()),
                            image) == kTgaOk,
                  c.loads);
    }
}

}  // namespace
