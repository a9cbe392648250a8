// The program's start when the files it reads are not what they should be: a pipe where a data
// file belongs, preferences it can neither read nor write, no font that opens. Each run is
// bounded, so a start that waits for a pipe's writer fails instead of hanging the test.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/TestPaths.h"
#include "tests/support/XvfbEnvironment.h"

namespace fs = std::filesystem;

namespace {

const auto* xvfb = testing::AddGlobalTestEnvironment(new XvfbEnvironment);

struct ProgramStart : testing::Test {
    TempDir dir;

    void SetUp() override { ASSERT_TRUE(copyGameInto(dir.path())); }

    // Runs the program with at most 30 seconds to finish; its exit status (124 when it had to
    // be stopped).
    int run(const std::string& args, const std::string& environment = "") {
        return runCommand("cd / && " + environment + " SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" +
                          dir.file("audio.raw") + "' timeout 30 '" + dir.file("vantors2") + "' " + args +
                          " >'" + dir.file("out.txt") + "' 2>&1");
    }

    bool logHas(const std::string& line) const {
        const std::string text = readFile(dir.file("Log.txt"));
        return text.find(line + "\n") != std::string::npos;
    }
};

// A match runs, so every file read at start and at the start of a match is opened.
const char* const kMatch = "--headless --fixed-step 1 --frames 400 --map arena --players 2";

struct PipeCase {
    const char* file;
    // Lines the log must hold, naming the file and the reason.
    std::vector<std::string> lines;
};

TEST_F(ProgramStart, APipeWhereADataFileBelongsIsRefusedWithoutWaiting) {
    const std::string notRegular = "not a regular file (a device, a pipe or a folder)";
    const PipeCase cases[] = {
        {"Data/Prefs.dat",
         {"Unable to read the preferences \"Data/Prefs.dat\": " + notRegular,
          "Unable to write the preferences \"Data/Prefs.dat\": " + notRegular}},
        {"Data/binds.cfg", {"Unable to read the key bindings \"Data/binds.cfg\": " + notRegular}},
        {"Data/VTwep.wtb", {}},
        {"Data/LDefault.vtv", {}},
        {"Data/UDefault.vtv", {}},
        {"Data/VTsnd.stb", {}},
        {"Data/VTgfx.gtb", {}},
    };
    for (const PipeCase& c : cases) {
        const std::string path = dir.file(c.file);
        const std::string saved = readFile(path);
        fs::remove(path);
        ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0) << c.file;
        EXPECT_EQ(run(kMatch), 0) << c.file << "\n" << readFile(dir.file("out.txt"));
        EXPECT_TRUE(fs::is_fifo(path)) << c.file << " is still the pipe";
        for (const std::string& line : c.lines) {
            EXPECT_TRUE(logHas(line)) << line << "\n" << readFile(dir.file("Log.txt"));
        }
        fs::remove(path);
        if (!saved.empty()) {
            ASSERT_TRUE(writeFile(path, saved));
        }
    }
}

// Without preferences (the first start) the defaults stand, the log says why, and the
// preferences are written at the end.
TEST_F(ProgramStart, MissingPreferencesAreLoggedWithTheReasonAndWrittenAtExit) {
    ASSERT_EQ(run("--headless --frames 5"), 0) << readFile(dir.file("out.txt"));
    EXPECT_TRUE(logHas("Unable to read the preferences \"Data/Prefs.dat\": No such file or directory"))
        << readFile(dir.file("Log.txt"));
    EXPECT_EQ(readFile(dir.file("Data/Prefs.dat")).size(), 36u);
}

// Fontconfig lists no font at all (the tests of the fonts themselves show broken ones skipped): rather than a
// window of menus without a word on them, the program says why and ends with an error.
TEST_F(ProgramStart, WithoutAUsableFontTheProgramSaysSoAndEndsWithStatus1) {
    ASSERT_TRUE(writeFile(dir.file("fonts/empty/none"), ""));
    ASSERT_TRUE(writeFile(dir.file("fonts/fonts.conf"),
                          "<?xml version=\"1.0\"?>\n<fontconfig><dir>" + dir.file("fonts/empty") +
                              "</dir><cachedir>" + dir.file("fonts/cache") + "</cachedir></fontconfig>\n"));
    const std::string noFonts = "FONTCONFIG_FILE='" + dir.file("fonts/fonts.conf") + "'";
    EXPECT_EQ(run("--windowed --frames 40", noFonts), 1) << readFile(dir.file("out.txt"));
    EXPECT_NE(readFile(dir.file("out.txt")).find("vantors2: No usable font\n"), std::string::npos)
        << readFile(dir.file("out.txt"));
    EXPECT_TRUE(logHas("No usable font")) << readFile(dir.file("Log.txt"));
    // The same fonts headless: nothing is drawn, so nothing is missing.
    EXPECT_EQ(run("--headless --frames 5", noFonts), 0) << readFile(dir.file("out.txt"));
    // With the system's fonts the same window runs.
    EXPECT_EQ(run("--windowed --frames 40"), 0) << readFile(dir.file("out.txt"));
    EXPECT_FALSE(logHas("No usable font"));
}

}  // namespace
