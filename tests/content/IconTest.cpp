#include <gtest/gtest.h>

#include <QImage>
#include <cstring>

#include "content/icons/IconPainter.h"

namespace {

// The icons are read back by an independent PNG reader at every size the theme asks for; a
// 256-pixel icon's image data spans several stored deflate blocks.
TEST(Icons, PngsReadBackAsPaintedAtEverySize) {
    for (const char* program : {"vantors2", "VTMapEditor"})
        for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
            const std::vector<std::uint8_t> rgba = paintIcon(iconShapes(program), size);
            const std::string png = encodePng(rgba, size, size);
            QImage image;
            ASSERT_TRUE(
                image.loadFromData(reinterpret_cast<const uchar*>(png.data()), int(png.size()), "PNG"))
                << program << " " << size;
            ASSERT_EQ(image.width(), size);
            ASSERT_EQ(image.height(), size);
            image = image.convertToFormat(QImage::Format_RGBA8888);
            for (int y = 0; y < size; ++y)
                ASSERT_EQ(0, std::memcmp(image.constScanLine(y), &rgba[std::size_t(y) * size * 4],
                                         std::size_t(size) * 4))
                    << program << " " << size << " row " << y;
        }
}

// A rounded square: clear in the corners, opaque inside, and the two programs' icons differ.
TEST(Icons, RoundedSquaresOfTheirOwn) {
    const int size = 48;
    const auto game = paintIcon(iconShapes("vantors2"), size);
    const auto editor = paintIcon(iconShapes("VTMapEditor"), size);
    auto alpha = [&](const std::vector<std::uint8_t>& rgba, int x, int y) {
        return rgba[(y * size + x) * 4 + 3];
    };
    for (const auto* icon : {&game, &editor}) {
        EXPECT_EQ(alpha(*icon, 0, 0), 0);
        EXPECT_EQ(alpha(*icon, size - 1, size - 1), 0);
        EXPECT_EQ(alpha(*icon, size / 2, size / 2), 255);
    }
    EXPECT_NE(game, editor);
    EXPECT_TRUE(iconShapes("other").empty());
}

}  // namespace
