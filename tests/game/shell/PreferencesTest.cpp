#include "game/shell/MapList.h"
#include "game/shell/Preferences.h"

#include <gtest/gtest.h>

#include "tests/support/TestPaths.h"

namespace {

TEST(Preferences, WritesAndReadsTheThirtySixByteRecord) {
    TempDir dir;
    Preferences p;
    p.setName("Zed");
    p.graphicsQuality = 1;
    p.botChat = true;
    p.soundOn = false;
    ASSERT_TRUE(p.write(dir.file("Prefs.dat")));
    std::string bytes = readFile(dir.file("Prefs.dat"));
    ASSERT_EQ(bytes.size(), 36u);
    EXPECT_EQ(bytes.substr(0, 4), std::string("Zed\0", 4));
    EXPECT_EQ(bytes[24], 1);
    EXPECT_EQ(bytes.substr(28, 5), std::string("\0\0\1\1\0", 5));
    Preferences q;
    ASSERT_TRUE(q.read(dir.file("Prefs.dat")));
    EXPECT_EQ(q.name(), "Zed");
    EXPECT_EQ(q.graphicsQuality, 1);
    EXPECT_FALSE(q.soundOn);
    EXPECT_TRUE(q.botChat);
}

TEST(Preferences, ShortFileOverwritesOnlyItsBytesAndMissingFileKeepsDefaults) {
    TempDir dir;
    writeFile(dir.file("short.dat"), "Abc");
    Preferences p;
    ASSERT_TRUE(p.read(dir.file("short.dat")));
    EXPECT_EQ(p.name(), "Abcyer");  // "Player" with its first three bytes replaced
    EXPECT_EQ(p.graphicsQuality, 2);
    EXPECT_FALSE(p.read(dir.file("missing.dat")));
    // A name field with no NUL in its 24 bytes ends at the field.
    writeFile(dir.file("long.dat"), std::string(36, 'x'));
    ASSERT_TRUE(p.read(dir.file("long.dat")));
    EXPECT_EQ(p.name(), std::string(23, 'x'));
}

TEST(MapList, ReadsTitlesInNameOrder) {
    TempDir dir;
    auto map = [](const std::string& title) {
        std::string s(4, '\0');
        s[0] = char(title.size());
        return s + title + std::string(16, '\0');
    };
    writeFile(dir.file("b.vtm"), map("Second"));
    writeFile(dir.file("a.vtm"), map("First"));
    writeFile(dir.file("notes.txt"), map("Not a map"));
    std::string absurd("\xff\xff\xff\x7f", 4);
    writeFile(dir.file("c.vtm"), absurd);
    auto list = scanMapList(dir.path().string());
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].fileName, "a.vtm");
    EXPECT_EQ(list[0].title, "First");
    EXPECT_EQ(list[1].title, "Second");
    EXPECT_EQ(list[2].title, "");
    EXPECT_TRUE(scanMapList(dir.file("none")).empty());
}

}  // namespace
