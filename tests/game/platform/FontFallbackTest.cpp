// Fonts whose best match cannot be opened: a file broken (or gone) since fontconfig listed it.
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/platform/gl/GLFont.h"
#include "game/platform/sdl/FontRasteriser.h"
#include "tests/support/TestPaths.h"

namespace {

// The system's file of a family, found before the test's own font list replaces the system's.
std::string systemFile(const char* family) {
    const std::vector<FontFace> faces = findFontFaces(family, 16, 0);
    return faces.empty() ? std::string() : faces.front().file;
}

// Makes fontconfig's list hold copies of the given files, in that order, and then spoils the
// copies marked broken, as a font replaced by a bad download or cut short by a full disk is.
class FontList : public testing::Test {
protected:
    // Each test starts from the system's list again.
    void SetUp() override { ASSERT_TRUE(FcInitReinitialize()); }
    void TearDown() override { FcInitReinitialize(); }

    void use(const std::vector<std::pair<std::string, bool>>& files) {
        FcConfig* config = FcConfigCreate();
        ASSERT_NE(config, nullptr);
        std::vector<std::string> broken;
        int n = 0;
        for (const auto& [file, spoil] : files) {
            ASSERT_FALSE(file.empty());
            const std::string copy = dir.file(std::to_string(n++) + ".ttf");
            std::filesystem::copy_file(file, copy);
            ASSERT_TRUE(FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(copy.c_str())));
            if (spoil) broken.push_back(copy);
        }
        for (const std::string& copy : broken) ASSERT_TRUE(writeFile(copy, "no longer a font"));
        ASSERT_TRUE(FcConfigSetCurrent(config));
        FcConfigDestroy(config);
    }

    TempDir dir;
};

struct Maker {
    const char* name;
    // Makes the font; true when it can draw, with the advance of "W" and the file it opened.
    std::function<bool(int& advance, std::string& file, std::string& error)> make;
};

const Maker kMakers[] = {
    {"OpenGL font",
     [](int& advance, std::string& file, std::string& error) {
         std::unique_ptr<GLFont> font = GLFont::create("Liberation Sans", 16, 0, nullptr, error);
         advance = font->advance('W');
         file = font->file();
         return font->canDraw();
     }},
    {"Direct3D font",
     [](int& advance, std::string& file, std::string& error) {
         GlyphSet glyphs;
         const bool ok = rasteriseFont("Liberation Sans", 16, 0, glyphs, error);
         advance = glyphs.glyph('W')->advance;
         file.clear();
         return ok;
     }},
};

TEST_F(FontList, ABrokenMatchFallsBackToTheNextFontThatOpens) {
    const std::string sans = systemFile("Liberation Sans");
    const std::string other = systemFile("DejaVu Sans");
    ASSERT_NE(sans, other);
    use({{sans, true}, {other, false}});
    const std::vector<FontFace> faces = findFontFaces("Liberation Sans", 16, 0);
    ASSERT_EQ(faces.size(), 2u);
    EXPECT_EQ(faces[0].file, dir.file("0.ttf")) << "the broken file is still the best match";
    for (const Maker& maker : kMakers) {
        int advance = 0;
        std::string file, error;
        EXPECT_TRUE(maker.make(advance, file, error)) << maker.name << ": " << error;
        EXPECT_GT(advance, 0) << maker.name;
        if (maker.name == std::string("OpenGL font")) {
            EXPECT_EQ(file, dir.file("1.ttf"));
        }
    }
}

TEST_F(FontList, WhenNoFontOpensTheFontCannotDrawAndSaysWhy) {
    use({{systemFile("Liberation Sans"), true}, {systemFile("DejaVu Sans"), true}});
    for (const Maker& maker : kMakers) {
        int advance = 0;
        std::string file, error;
        EXPECT_FALSE(maker.make(advance, file, error)) << maker.name;
        EXPECT_EQ(advance, 0) << maker.name;
        EXPECT_EQ(error, "Unable to open any of the 2 font files for Liberation Sans") << maker.name;
    }
}

}  // namespace
