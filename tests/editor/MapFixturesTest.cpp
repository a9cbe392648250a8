#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/editor/MapFixtures.h"
#include "tests/support/TestPaths.h"

namespace {

// The fixture maps are shared with the game's own reader; they must stay exactly what the
// editor writes for their source. VT_UPDATE_FIXTURES=1 rewrites them.
TEST(MapFixtureFiles, MatchWhatTheEditorWritesAndReadBackUnchanged) {
    const bool update = std::getenv("VT_UPDATE_FIXTURES") != nullptr;
    for (const MapFixture& fixture : mapFixtures()) {
        const std::string path = sourcePath("tests/fixtures/maps/" + fixture.name + ".vtm");
        const TVTMap map = fixture.build();
        if (update) {
            ASSERT_TRUE(map.SaveToFile(QString::fromStdString(path)));
        }
        const std::string onDisk = readFile(path);
        const QByteArray written = map.SaveToData();
        EXPECT_EQ(onDisk, written.toStdString()) << fixture.name;

        TVTMap back;
        ASSERT_TRUE(back.LoadFromFile(QString::fromStdString(path))) << fixture.name;
        EXPECT_EQ(back.SaveToData(), written) << fixture.name;
    }
}

}  // namespace
