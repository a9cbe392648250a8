/*
 * Pins down how the preferences are stored on disk and how map files become a list of names and
 * titles. The preferences tests start from raw bytes or a filled object, pass them through read or
 * write, and compare the fields or the bytes themselves, so a change to the 36-byte layout shows
 * here. The map tests build small files that begin with a title header and check what scanMapList,
 * scanMapFolders and mapTitleFromBytes make of them. Tests that touch the disk each work in their
 * own TempDir, so they can run in any order.
 */
#include "game/shell/MapList.h"
#include "game/shell/Preferences.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <iterator>
#include <utility>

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
    // The explicit length keeps the embedded NUL; a string made from the bare literal would end
    // before it. The same holds for the five bytes compared from byte 28.
    EXPECT_EQ(bytes.substr(0, 4), std::string("Zed\0", 4));
    EXPECT_EQ(bytes[24], 1);
    EXPECT_EQ(bytes.substr(28, 5), std::string("\0\0\1\1\0", 5));
    // A new object starts with quality 2, so the 1 read back has to come from the file.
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
    // The file ends long before byte 24, where the quality is stored, so the default of 2 stays.
    EXPECT_EQ(p.graphicsQuality, 2);
    EXPECT_FALSE(p.read(dir.file("missing.dat")));
}

struct NameCase {
    std::string field;  // the file's first bytes
    std::string name;   // the name read
};

TEST(Preferences, NamesAreReadWithinTheirFieldAsPrintableTextOfFourteenCharacters) {
    TempDir dir;
    // Bytes outside printable ASCII are dropped and percent signs stay. The third literal is split
    // after \x01 because the hex escape would otherwise take the following "a" as one more digit.
    // The escape sequence case is only 5 bytes long: its NUL replaces the "e" of the default
    // "Player", which ends the name there.
    const NameCase cases[] = {
        {std::string(36, 'x'), std::string(14, 'x')},  // no NUL in the field: read to its end, then cut
        {std::string(24, 'y') + std::string(12, '\0'), std::string(14, 'y')},
        {std::string("Pl\x01"
                     "a%s%n\xff"
                     "y\x7f\0",
                     12) +
             std::string(24, '\0'),
         "Pla%s%ny"},
        {std::string("\x1b[2J\0", 5), "[2J"},
        {std::string(24, '\0'), ""},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(dir.file("Prefs.dat"), c.field);
        Preferences p;
        ASSERT_TRUE(p.read(dir.file("Prefs.dat")));
        EXPECT_EQ(p.name(), c.name);
        // Written back, the name always ends with its NUL inside the field.
        ASSERT_TRUE(p.write(dir.file("Prefs.dat")));
        std::string bytes = readFile(dir.file("Prefs.dat"));
        ASSERT_EQ(bytes.size(), 36u);
        EXPECT_EQ(bytes.substr(0, c.name.size() + 1), c.name + '\0');
    }
}

TEST(Preferences, GraphicsQualityOutsideItsRangeIsHeldToIt) {
    TempDir dir;
    for (auto [stored, read] : {std::pair{7, 2}, std::pair{-3, 0}, std::pair{1, 1}}) {
        // Two bytes of name and 22 of padding fill the 24-byte name field, so the next four bytes
        // are the quality.
        std::string bytes = std::string("A\0", 2) + std::string(22, '\0');
        // Low byte first: -3 is stored as fd ff ff ff. The unsigned cast makes the shift plain bit
        // movement for negative values too.
        for (int i = 0; i < 4; ++i) bytes += char((std::uint32_t(stored) >> (8 * i)) & 0xff);
        writeFile(dir.file("Prefs.dat"), bytes);
        Preferences p;
        ASSERT_TRUE(p.read(dir.file("Prefs.dat")));
        EXPECT_EQ(p.graphicsQuality, read) << stored;
    }
}

TEST(Preferences, AWriteCutShortByAFullDiskKeepsTheOldFile) {
    TempDir dir;
    Preferences old;
    old.setName("Old");
    ASSERT_TRUE(old.write(dir.file("Prefs.dat")));
    const std::string before = readFile(dir.file("Prefs.dat"));
    Preferences changed;
    changed.setName("New");
    // Ten bytes cannot hold the 36-byte record, so the write has to fail partway.
    EXPECT_FALSE(underFileSizeLimit(10, [&] { return changed.write(dir.file("Prefs.dat")); }));
    EXPECT_EQ(readFile(dir.file("Prefs.dat")), before);
    // The one entry left is Prefs.dat itself.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "no temporary left";
}

TEST(MapList, ReadsTitlesInNameOrder) {
    TempDir dir;
    // A map file's beginning: a 32-bit title length, low byte first, then the title. Only the low
    // byte is set, which is enough for titles up to 255 characters.
    auto map = [](const std::string& title) {
        std::string s(4, '\0');
        s[0] = char(title.size());
        return s + title + std::string(16, '\0');
    };
    writeFile(dir.file("b.vtm"), map("Second"));
    writeFile(dir.file("a.vtm"), map("First"));
    writeFile(dir.file("notes.txt"), map("Not a map"));
    // A length of 0x7fffffff with no title after it. The file is still listed, with an empty
    // title.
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

// The player's folder comes first: a map there hides the shipped one of the same name, and the
// list of both stays in name order.
TEST(MapList, FoldersMergeByNameTheFirstFolderWinning) {
    TempDir dir;
    auto map = [](const std::string& title) {
        std::string s(4, '\0');
        s[0] = char(title.size());
        return s + title + std::string(16, '\0');
    };
    writeFile(dir.file("player/arena.vtm"), map("Mine"));
    writeFile(dir.file("player/zulu.vtm"), map("Zulu"));
    writeFile(dir.file("shipped/arena.vtm"), map("Arena"));
    writeFile(dir.file("shipped/duel.vtm"), map("Duel Pit"));
    // A folder that does not exist adds nothing and does not stop the others from being read.
    auto list = scanMapFolders({dir.file("player"), dir.file("shipped"), dir.file("none")});
    std::vector<std::string> seen;
    // Joining name and title lets one comparison check both the order and which folder's arena.vtm
    // won.
    for (const MapListEntry& e : list) seen.push_back(e.fileName + "=" + e.title);
    EXPECT_EQ(seen, (std::vector<std::string>{"arena.vtm=Mine", "duel.vtm=Duel Pit", "zulu.vtm=Zulu"}));
}

TEST(MapList, TitlesFromAFilesFirstBytes) {
    auto bytes = [](std::int32_t length, const std::string& rest) {
        std::string s(4, '\0');
        for (int i = 0; i < 4; ++i) s[i] = char(std::uint32_t(length) >> (8 * i));
        return s + rest;
    };
    const std::string longest(255, 'x');
    const struct {
        std::string file;
        std::string title;
    } cases[] = {
        {"", ""},
        {std::string("\x05\0\0", 3), ""},                // the length cut short
        {bytes(5, "Arena and more"), "Arena"},           // the length counts
        {bytes(9, "Arena"), "Arena"},                    // a title cut short keeps what is there
        {bytes(9, std::string("Ar\0ena...", 9)), "Ar"},  // up to the first NUL
        {bytes(0, "Arena"), ""},
        {bytes(-5, "Arena"), ""},
        {bytes(255, longest), longest},
        {bytes(256, longest + "y"), ""},  // longer than a title may be
    };
    for (const auto& c : cases) {
        auto data = reinterpret_cast<const std::uint8_t*>(c.file.data());
        EXPECT_EQ(mapTitleFromBytes(data, c.file.size()), c.title) << c.file.size() << " bytes";
    }
}

}  // namespace
