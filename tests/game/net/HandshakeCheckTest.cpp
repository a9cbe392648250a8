/*
 * Checks the comparison of two handshakes, the host's and one's own, which yields one line for the
 * player about the first difference found. One test changes fields of a handshake made in memory.
 * The other writes the data files of an installation to a temporary directory, keeps the host's
 * handshake from the start, and reads the files again after each change.
 */
#include "game/net/HandshakeCheck.h"

#include <gtest/gtest.h>

#include "tests/support/TestPaths.h"

namespace {

// Each number differs from the others, apart from programVersion, which is the running one. Both
// sides of a comparison start from this, so a case differs just in what its change touches.
Handshake base() {
    Handshake h;
    h.programVersion = programVersion();
    h.recordingVersion = 2;
    h.mapName = "arena.vtm";
    h.mapSize = 100;
    h.mapHash = 10;
    h.weaponTable = 1;
    h.graphicsTable = 2;
    h.soundTable = 3;
    h.lowerAnimation = 4;
    h.upperAnimation = 5;
    h.botFiles = 6;
    return h;
}

// One case: what to change in the host's handshake and the line expected for it. An empty line
// stands for the program version message, which is put together in the loop.
struct Difference {
    const char* line;
    std::function<void(Handshake&)> change;
};

TEST(HandshakeCheck, NamesTheFirstThingThatDiffers) {
    const Difference cases[] = {
        {"", [](Handshake& h) { h.programVersion = "Vantors II 0.9"; }},
        {"The host records format version 3, this game version 2.",
         [](Handshake& h) { h.recordingVersion = 3; }},
        {"The host plays arena.vtm, which differs from yours.", [](Handshake& h) { h.mapHash = 11; }},
        {"The host plays arena.vtm, which differs from yours.", [](Handshake& h) { h.mapSize = 101; }},
        {"The host's weapon table differs from yours.", [](Handshake& h) { h.weaponTable = 0; }},
        {"The host's graphics table differs from yours.", [](Handshake& h) { h.graphicsTable = 0; }},
        {"The host's sound table differs from yours.", [](Handshake& h) { h.soundTable = 0; }},
        {"The host's lower-body animation file differs from yours.",
         [](Handshake& h) { h.lowerAnimation = 0; }},
        {"The host's upper-body animation file differs from yours.",
         [](Handshake& h) { h.upperAnimation = 0; }},
        {"The host's bot files differ from yours.", [](Handshake& h) { h.botFiles = 0; }},
        // A map and a table both differ: the map is named.
        {"The host plays arena.vtm, which differs from yours.",
         [](Handshake& h) {
             // The order of the checks decides which line appears, and the map is compared before
             // the sound table.
             h.mapHash = 1;
             h.soundTable = 9;
         }},
    };
    for (const Difference& c : cases) {
        Handshake host = base();
        c.change(host);
        // This line contains programVersion(), which is known only at run time, so it can't be a
        // literal in the table.
        const std::string line =
            *c.line ? c.line : "The host runs Vantors II 0.9, this is " + programVersion() + ".";
        // The host's handshake is the first argument. Swapping the two would turn "host version 3,
        // this game version 2" around.
        EXPECT_EQ(handshakeDifference(host, base()), line);
    }
    EXPECT_EQ(handshakeDifference(base(), base()), "");
}

TEST(HandshakeCheck, ReadsTheFilesOfAnInstallation) {
    TempDir dir;
    const std::string data = dir.file("Data");
    // The locator resolves against the directory above Data, so a relative path has to carry the
    // Data part itself to reach the files written below.
    const DataFileLocator locate = [&](const std::string& relative) { return dir.file(relative); };
    const char* files[] = {"Maps/arena.vtm",   "VTwep.wtb",    "VTgfx.gtb",         "VTsnd.stb",
                           "LDefault.vtv",     "UDefault.vtv", "BotFiles/Chat.cfg", "BotFiles/Response.cfg",
                           "BotFiles/Bots.cfg"};
    for (const char* f : files) ASSERT_TRUE(writeFile(data + "/" + f, std::string("bytes of ") + f));
    const Handshake host = handshakeOfFiles(locate, "arena.vtm");
    EXPECT_EQ(host.mapSize, std::string("bytes of Maps/arena.vtm").size());
    EXPECT_EQ(handshakeDifference(host, handshakeOfFiles(locate, "arena.vtm")), "");

    // One byte of the map changed.
    writeFile(data + "/Maps/arena.vtm", "bytes of Maps/arena.vtM");
    // The changed map is as long as the old one, so mapSize still agrees and the hash alone gives
    // the difference away.
    EXPECT_EQ(handshakeDifference(host, handshakeOfFiles(locate, "arena.vtm")),
              "The host plays arena.vtm, which differs from yours.");
    std::filesystem::remove(data + "/Maps/arena.vtm");
    EXPECT_EQ(handshakeDifference(host, handshakeOfFiles(locate, "arena.vtm")),
              "The host plays arena.vtm, which you do not have.");
    // The map is put back because a map difference is named first and would hide the one in the
    // bot files.
    writeFile(data + "/Maps/arena.vtm", "bytes of Maps/arena.vtm");

    // Bytes moved from one bot file to the next still differ.
    writeFile(data + "/BotFiles/Chat.cfg", "bytes of BotFiles/Chat.cfgb");
    // The b that ended up in Chat.cfg is missing here, so the two files joined together hold the
    // same bytes as before. A hash over the plain joined bytes would not notice.
    writeFile(data + "/BotFiles/Response.cfg", "ytes of BotFiles/Response.cfg");
    EXPECT_EQ(handshakeDifference(host, handshakeOfFiles(locate, "arena.vtm")),
              "The host's bot files differ from yours.");
}

}  // namespace
