// The game itself started headless on every shipped map, from a copy of the runnable folder:
// the match starts, runs past the first spawn and finds every picture it asks for.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/wait.h>

#include "game/platform/TextFile.h"
#include "tests/support/TestPaths.h"

namespace fs = std::filesystem;

namespace {

TEST(ShippedMaps, AHeadlessMatchOnEveryMapStartsAndFindsEveryPictureItNeeds) {
    TempDir dir;
    const fs::path run = std::getenv("VT_RUN_DIR");
    fs::copy_file(run / "vantors2", dir.path() / "vantors2");
    fs::copy(run / "Data", dir.path() / "Data", fs::copy_options::recursive);
    fs::remove(dir.path() / "Data" / "Prefs.dat");
    auto maps = listFiles(dir.file("Data/Maps"), ".vtm");
    ASSERT_GE(maps.size(), 8u);
    for (const std::string& file : maps) {
        const std::string name = file.substr(0, file.size() - 4);
        const bool team = name == "towers" || name == "frontline";
        std::string command = "cd / && timeout 60 '" + dir.file("vantors2") +
                              "' --headless --fixed-step 1 --seed 5 --frames 500 --players 6 --map " + name +
                              (team ? " --team" : "") + " --report '" + dir.file("report.json") + "' >'" +
                              dir.file("out.txt") + "' 2>&1";
        int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << name << "\n"
                                                                   << readFile(dir.file("out.txt"));
        const std::string report = readFile(dir.file("report.json"));
        EXPECT_NE(report.find("\"map\": \"" + file + "\""), std::string::npos) << report;
        EXPECT_NE(report.find("\"frames\": 500"), std::string::npos) << report;
        const std::string log = readFile(dir.file("Log.txt"));
        EXPECT_NE(log.find("Loaded \"pwr_health\""), std::string::npos) << name;
        for (const char* fault : {"Couldn't find ", "Couldn't load "}) {
            auto at = log.find(fault);
            EXPECT_EQ(at, std::string::npos)
                << name << ": " << (at == std::string::npos ? "" : log.substr(at, log.find('\n', at) - at));
        }
    }
}

}  // namespace
